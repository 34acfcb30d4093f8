#pragma once
// The chapter screen: a chapter tab and a level tab, each a bounded list of its ladder's rows, the chapter
// tab with the filter that hides claimed chapters, and a close button. Built in code.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "rewards/ChapterManager.h"

class ItemControllerLimited;
class Pooling;

// Shows and hides the claimed chapter rows; its picture is on exactly while they are hidden.
class ChapterFilterButton : public engine::Component {
 public:
  engine::Ref<engine::Button> filterButton;
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::Image> buttonImage;

  void Start() override;  // wires the button, shows the flag
  void Toggle();
  void Refresh();         // the picture follows the flag
};

class PopUp_Full_Chapter : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PopUp_Full_Chapter";
  engine::Ref<engine::Button> chapterTabBtn, levelTabBtn, closeBtn;
  engine::Ref<engine::GameObject> chapterPage, levelPage;
  engine::Ref<ItemControllerLimited> chapterList, levelList;
  engine::Ref<::Pooling> pooling;

  void OnEnable() override;  // the chapter tab, both lists sized to their ladders
  void ShowTab(ChapterManager::Ladder ladder);
  ChapterManager::Ladder Shown() const { return shown_; }
  ItemControllerLimited* List(ChapterManager::Ladder ladder) const;
  static void Build(engine::GameObject& go);

 private:
  ChapterManager::Ladder shown_ = ChapterManager::Ladder::Chapter;
  bool wired_ = false;
};
