#pragma once
// Dialogue pieces: the hero's speech bubble (a random line every five seconds on normal stages while the
// dialogue switch is on), the cut-scene box that steps through one group's lines with its picture, and the
// update news shown once per app version. An empty dialogue sheet hides the bubble; a cut-scene group
// without lines returns its box at once.
//
// Sections: the speech bubble, the cut-scene box, the update news

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"
#include "foundation/StageData.h"
#include "foundation/tables/StageTables.h"
#include "foundation/SettingType.h"
#include "ui/LocalizationManager.h"

class Pooling;

// ---- the speech bubble
class Ui_DialogueBox : public engine::Component {
 public:
  static constexpr float kLineSeconds = 5;

  std::shared_ptr<Entity_Dialogue> _entityDialogue;  // none: loaded by the bubble routine
  engine::Ref<engine::Text> dialogueBoxText;
  engine::Ref<engine::RectTransform> dialogueBoxRect;
  engine::Vector3 offset{0, 50, 0};
  engine::Ref<engine::GameObject> dialogueBoxGo;

  void Start() override;      // listens and starts the bubble routine
  void OnDestroy() override;
  void OnStageTransition(const StageData& data);
  void OnSetting(SettingType type, bool on);

  static void Build(engine::Transform* canvas);  // the bubble on the battle view

 private:
  engine::Routine IeBubble();
  bool ShowLine();   // a random row's text in the current language; false for an empty sheet
  void ShowText();   // the shown row's text in the current language (again after a language switch)
  engine::Coroutine bubble_;
  EventSubscription transition_, setting_;
  const Entity_Dialogue::Param* shown_ = nullptr;  // the row the bubble says; rows live as long as the sheet
  std::weak_ptr<LocalizationManager> heard_;       // the store whose language switches the bubble follows
};

// ---- the cut-scene box
class DialogBox : public engine::Component {
 public:
  int dialogNum = 0;
  std::vector<DialogueData> dialogueDatas;
  engine::Ref<engine::Image> images;
  engine::Ref<engine::Button> nextBtn;
  engine::Ref<::Pooling> pooling;
  engine::Ref<engine::Text> dialogText;
  int num = 0;

  void Awake() override;  // next advances, unless the template bound the button
  void Init();            // the group's lines from line 0, with line 0's picture
  void Dialog();          // the current line; past the last (or with no lines) the box goes back

 private:
  engine::Routine IeImage(std::string name);
};

// ---- the update news
class NewManager : public engine::Component {
 public:
  static constexpr const char* key = "UpdateNews";
  static constexpr const char* kTemplate = "Popup_UpdateNews";
  void Start() override { StartCoroutine(IeNews()); }
  static void BuildNews(engine::GameObject& go);  // the news popup's template

 private:
  engine::Routine IeNews();
};

class Popup_UpdateNews : public engine::Component {};
