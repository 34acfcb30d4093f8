#pragma once
// The field models: one template per model key the tables name (monster kinds and bosses of the stage
// table, cats by their `hash`, the hero's costumes and swords), each a picture on a sprite with an animator
// holding "Movement", "Attack", "Skill" and "Death". Keys may share a picture.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"

struct CombatModel {
  enum class Kind { Monster, Boss, Cat, Hero, Sword };
  std::string key;      // template name and asset address
  std::string picture;  // sprite name (content/art/<picture>.png)
  Kind kind;
  bool areaAttack = false;  // a cat species that fires a volley
};

class CombatModels {
 public:
  static const std::vector<CombatModel>& All();           // every model key with its picture
  static const CombatModel* Find(std::string_view key);   // none for a key without a model
  static void Register();                                  // registers a template per model key and effect
  static std::vector<std::string> EffectKeys();            // the field effects' keys
  // The motion states every model carries, with the parameters the actors set ("Speed", "Skill", "Attack",
  // "Angel"); "Death" does not loop and lasts kDeathLength. The field effects are registered with them.
  static std::shared_ptr<const engine::AnimatorController> Controller();
  static constexpr float kDeathLength = 0.6f;
  // Keys of the field effects the actors' settings name (each registered with the models).
  static constexpr const char* kHeroAtkFx = "fx_Master_atk";
  static constexpr const char* kHitFx = "fx_Master_hit";
  static constexpr const char* kCatAtkFx = "fx_Cat_atk";
  static constexpr const char* kCatProjectileFx = "fx_Cat_projectile";
};
