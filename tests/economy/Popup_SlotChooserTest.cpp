// The slot machine's draw-count chooser: a count's button sets the machine's count and takes the colour.

#include <gtest/gtest.h>

#include "tests/ui/PopupTestScene.h"
#include "economy/SlotMachineManager.h"
#include "economy/Popup_SlotChooser.h"

namespace {

// Adds nothing to the popup scene; it only gives these tests their own suite name.
class SlotChooserTest : public PopupScene {};

TEST_F(SlotChooserTest, ChoosingFiveColoursTheFourthButtonAndSetsTheMachinesCount) {
  auto* slots = engine::GameObject::Create("SlotMachineManager")->AddComponent<SlotMachineManager>();
  // Set before the popup is activated, because the popup takes its starting count from the machine
  // at that moment.
  slots->spawnGachaNum = 2;
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Popup_SlotChooser", canvases->canvas.get());
  // Kept inactive while it is put together, so that its start-up code runs only once the buttons
  // and the check mark are in place.
  go->SetActive(false);
  auto* chooser = go->AddComponent<Popup_SlotChooser>();
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* b = engine::GameObject::Create<engine::RectTransform>("Count", &go->transform());
    static_cast<engine::RectTransform&>(b->transform()).SetSizeDelta({100, 80});
    // Buttons 100 wide stand 150 apart, from -300 to 300, so none covers another and a click can
    // only meet one.
    static_cast<engine::RectTransform&>(b->transform()).SetAnchoredPosition({-300.0f + 150.0f * static_cast<float>(i), 0});
    b->AddComponent<engine::Image>();
    chooser->countSelectBtns.push_back(b->AddComponent<engine::Button>());
  }
  engine::GameObject* check = engine::GameObject::Create("Check", &go->transform());
  chooser->autoCheckImg = check;
  go->SetActive(true);
  EXPECT_EQ(chooser->count, 2);
  EXPECT_EQ(chooser->countSelectBtns[1]->colors.normalColor, chooser->selectedColor) << "the machine's count at start";

  ASSERT_TRUE(engine::EventSystem::Click(*chooser->countSelectBtns[3]));
  EXPECT_EQ(slots->spawnGachaNum, 5);
  EXPECT_EQ(chooser->count, 5);
  // Goes over all five buttons, so the one coloured at the start must have gone back to the
  // default.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(chooser->countSelectBtns[static_cast<size_t>(i)]->colors.normalColor,
              i == 3 ? chooser->selectedColor : chooser->defaultColor)
        << i;

  chooser->AutoSetting();
  EXPECT_TRUE(slots->isSlotMachineLoop);
  EXPECT_TRUE(check->activeSelf());
  // A second call switches the loop off again, so the check mark follows the state both ways.
  chooser->AutoSetting();
  EXPECT_FALSE(check->activeSelf());
}

}  // namespace
