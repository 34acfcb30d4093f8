#pragma once
// The pool holder: the names of the templates the pools may instantiate, in three lists (general and
// screen objects, effects, the hero), and a name-keyed dictionary of each built by Initialization. A
// template is a name registered in engine::TemplateRegistry by the feature that builds it.

#include <map>
#include <string>
#include <vector>

class PoolSO {
 public:
  virtual ~PoolSO() = default;

  std::vector<std::string> gameObjects;              // general and screen-object templates
  std::map<std::string, std::string> objectsDic;     // name to template
  std::vector<std::string> fxGameObjects;            // effect templates
  std::map<std::string, std::string> fxObjectsDic;
  std::vector<std::string> PlayerGameObjects;        // hero templates
  std::map<std::string, std::string> PlayerObjectsDic;
  std::string pet;                                   // the cat field-actor template (not read by the pools)

  // Builds the three dictionaries from the lists. Names are unique within a list: a duplicate is an
  // authoring error that stops the filling there with std::invalid_argument naming it.
  virtual void Initialization();
};
