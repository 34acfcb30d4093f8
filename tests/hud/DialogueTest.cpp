// The hero's speech bubble, the cut-scene box and the update news on the booted game screen.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/ui/ShellTestScene.h"
#include "engine/assets/AssetSystem.h"
#include "foundation/OncePerBuild.h"
#include "foundation/tables/TableManager.h"
#include "stages/StageFlowManager.h"
#include "ui/SettingManager.h"
#include "ui/AlarmPopup.h"
#include "ui/CanvasSystem.h"
#include "ui/InfoPopup.h"
#include "hud/Ui_DialogueBox.h"
#include "engine/ui/RectTransformUtility.h"

namespace {

// Tests what speaks to the player on the game screen: the hero's bubble, the cut-scene box, the
// update news and the toasts. The bubble is steered through the dialogue setting, stage
// transitions and the language, and read through its box object and its text. The news tests first
// remove the manager that came with the boot and reset its once-per-build key, so that a manager
// made by the test starts from a known point. The last two tests check places: how far down
// messages reach, and in which order layers are drawn.
class DialogueTest : public ShellAssetScene {
 protected:
  static Ui_DialogueBox* Bubble() { return engine::FindObjectOfType<Ui_DialogueBox>(); }
  static bool Shown() { return Bubble()->dialogueBoxGo->activeSelf(); }
  static void Switch(bool on) {
    SettingData* dialogue = SettingManager::Instance()->Find(SettingType::Setting_Dialogue);
    // The setting can only be toggled here, so it is left alone when it already has the wanted
    // value; a second toggle would undo it.
    if (dialogue->IsSetting() != on) dialogue->ToggleSetting();
  }
  static void Transition(Dev::StageType type) {
    // Raises the transition event with hand-made data, so that listeners react without a stage
    // being played.
    StageData data(Dev::StageFlowType::RepeatStage);
    data.stageType = type;
    StageFlowManager::Instance()->InvokeStageTransition(data);
  }
};

TEST_F(DialogueTest, TheBubbleFollowsTheDialogueSwitchAndHidesInDungeons) {
  ASSERT_NE(Bubble(), nullptr);
  Seconds(0.5);
  ASSERT_TRUE(Shown());
  const std::string first = Bubble()->dialogueBoxText->text();
  EXPECT_FALSE(first.empty());

  Switch(false);
  EXPECT_FALSE(Shown()) << "hidden at once";
  Transition(Dev::StageType::Normal);
  EXPECT_FALSE(Shown()) << "a normal stage leaves it as it was with the switch off";
  Switch(true);
  Seconds(0.2);
  EXPECT_TRUE(Shown()) << "after the routine's waits";

  // The switch is on here, so it is the dungeon alone that hides the bubble, and returning to a
  // normal stage brings it back.
  Transition(Dev::StageType::DungeonGold);
  EXPECT_FALSE(Shown());
  Transition(Dev::StageType::Normal);
  EXPECT_TRUE(Shown());
}

TEST_F(DialogueTest, TheShownLineSaysItselfAgainInTheLanguageSwitchedTo) {
  ASSERT_NE(Bubble(), nullptr);
  Seconds(0.5);
  ASSERT_TRUE(Shown());
  const std::string korean = Bubble()->dialogueBoxText->text();
  SetLanguage(LanguageType::En);
  const std::string english = Bubble()->dialogueBoxText->text();
  EXPECT_NE(english, korean) << "the same row, not the next one, in English at once";
  const auto& rows = Bubble()->_entityDialogue->SheetAt(0)->list;
  // Finding both texts in one row proves that the line was translated in place; a different
  // English line alone could also come from the next row.
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
    return row.DialogueBoxKo == korean && row.DialogueBoxEn == english;
  }));
  SetLanguage(LanguageType::Ko);
  EXPECT_EQ(Bubble()->dialogueBoxText->text(), korean);
}

TEST_F(DialogueTest, AnEmptyDialogueSheetHidesTheBubble) {
  Ui_DialogueBox* bubble = Bubble();
  bubble->_entityDialogue = std::make_shared<Entity_Dialogue>();
  // One sheet with no rows: the first sheet exists, but there is no line to pick from it.
  bubble->_entityDialogue->sheets.emplace_back();
  Switch(false);
  Switch(true);  // the routine starts again with the empty sheet
  Seconds(6);
  EXPECT_FALSE(Shown());
}

// A cut-scene box steps through its group; past the last line (or with none) it goes away.
TEST_F(DialogueTest, ACutSceneBoxStepsThroughItsGroupAndGoesAwayAfterTheLastLine) {
  const auto& cut = TableManager::Instance()->entityDialogueCutscene;
  ASSERT_TRUE(cut);
  ASSERT_FALSE(cut->sheets.empty());
  ASSERT_FALSE(cut->sheets[0].list.empty());
  const int group = cut->sheets[0].list[0].group;
  // The line count comes from the table, and each line needs one click: with three lines the box
  // is up before clicks one to three and gone after the third. The group -12345 has no lines, so
  // its box must close in Init without a click.
  const size_t lines = cut->GetDialogueDataByGroup(group).size();
  struct Case {
    int group;
    size_t lines;
  };
  for (const Case& c : {Case{group, lines}, Case{-12345, 0}}) {
    SCOPED_TRACE(c.group);
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("DialogBox");
    // Kept inactive until the button, the text and the group number are in place, so that the box
    // does not start without them.
    go->SetActive(false);
    auto* button = go->AddComponent<engine::Button>();
    auto* box = go->AddComponent<DialogBox>();
    box->nextBtn = button;
    box->dialogText = go->AddComponent<engine::Text>();
    box->dialogNum = c.group;
    go->SetActive(true);
    box->Init();
    for (size_t i = 0; i < c.lines; ++i) {
      ASSERT_TRUE(go->activeSelf()) << i;
      EXPECT_EQ(box->dialogText->text(), box->dialogueDatas[i].text);
      button->onClick.Invoke();
    }
    EXPECT_FALSE(go->activeSelf());
  }
}

TEST_F(DialogueTest, TheUpdateNewsShowsOnceForAVersionThreeSecondsAfterTheStart) {
  // The boot's own manager could show the news by itself and upset the count, so it is removed,
  // and a frame is run, before the key is reset.
  for (NewManager* boot : engine::FindObjectsOfType<NewManager>()) engine::GameObject::Destroy(boot->gameObject());
  rt_->Tick();
  OncePerBuild::Reset(NewManager::key);
  auto news = [] { return engine::FindObjectsOfType<Popup_UpdateNews>().size(); };
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    const size_t before = news();
    engine::GameObject::Create("NewManager")->AddComponent<NewManager>();
    // 2.8 s is just short of the three-second delay and 3.3 s in total just past it, so news that
    // comes too early fails as well as news that comes too late.
    Seconds(2.8);
    EXPECT_EQ(news(), before);
    Seconds(0.5);
    // The first start must leave exactly one popup. At the second start the count stays what it
    // was, whether or not the first popup is still there.
    EXPECT_EQ(news(), start == 0 ? 1u : before) << "once per version";
  }
}

// What shows by itself in the first minutes (the news, a toast, an information line) stays in the band
// between the top HUD and the field: the middle of the battle stays in view.
TEST_F(DialogueTest, TheNewsAndTheToastsLeaveTheMiddleOfTheBattleInView) {
  for (NewManager* boot : engine::FindObjectsOfType<NewManager>()) engine::GameObject::Destroy(boot->gameObject());
  rt_->Tick();
  OncePerBuild::Reset(NewManager::key);
  engine::GameObject::Create("NewManager")->AddComponent<NewManager>();
  Seconds(3.5);
  const auto news = engine::FindObjectsOfType<Popup_UpdateNews>();
  ASSERT_EQ(news.size(), 1u);
  AlarmPopup::Show("셋팅된 프리셋이 없습니다. 추천고양이로 장착합니다.", AlarmPopupType::Temporary, 2);
  InfoPopup::Show("데이터 저장 중 오류가 발생했습니다.");
  Seconds(0.3);

  const engine::Component* shown[] = {news[0], AlarmPopup::_temporaryInstance.get(), InfoPopup::_instance.get()};
  for (const engine::Component* c : shown) {
    ASSERT_NE(c, nullptr);
    for (const auto* graphic : c->gameObject()->GetComponentsInChildren<engine::Graphic>()) {
      engine::Vector3 corners[4];
      graphic->rectTransform().GetWorldCorners(corners);
      // Corner 0 is the bottom left one, and screen y grows upwards, so this is the lowest edge of
      // the graphic. It must lie above 540, half of the 1080 high screen.
      const float bottom = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]).y;
      EXPECT_GT(bottom, 1080 * 0.5f) << graphic->gameObject()->name() << " reaches into the field";
    }
  }
}

// The canvas draws its children in order: the bubble comes before the boss time bar's layer, the stage
// banner and the toasts, so it never covers them.
TEST_F(DialogueTest, TheBubbleIsDrawnUnderTheBossTimeBarTheBannerAndTheToasts) {
  ASSERT_NE(Bubble(), nullptr);
  engine::Transform* canvas = CanvasSystem::Instance()->canvas.get();
  // Sibling indices can only be compared under one parent, so the bubble and each layer are first
  // shown to be direct children of the canvas.
  ASSERT_EQ(Bubble()->transform().parent(), canvas);
  const int bubble = Bubble()->transform().GetSiblingIndex();
  for (const char* over : {"StageGaugeTr", "StagePannel", "TopTextAnchor"}) {
    engine::Transform* layer = canvas->Find(over);
    ASSERT_NE(layer, nullptr) << over;
    ASSERT_EQ(layer->parent(), canvas) << over;
    EXPECT_LT(bubble, layer->GetSiblingIndex()) << over;
  }
}

}  // namespace
