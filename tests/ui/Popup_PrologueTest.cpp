// The prologue types its text back in over ten seconds with its rich-text tags whole at every moment.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PopupTestScene.h"
#include "ui/LocalizationManager.h"
#include "ui/Popup_Prologue.h"

namespace {

// The story comes from its localization key; this one carries a sized part, so the typing meets a tag.
class PrologueTest : public PopupScene {
 protected:
  void SetUp() override {
    PopupScene::SetUp();
    auto texts = std::make_shared<LocalizationManager>();
    texts->AddEntry("Prologue_Text", "먼 옛날, 고양이들의 왕국에 어둠이 찾아왔습니다.\n<size=80%>Long ago.</size>", "");
    LocalizationManager::SetCurrent(texts);
  }
  void TearDown() override {
    LocalizationManager::SetCurrent(nullptr);
    PopupScene::TearDown();
  }
};

TEST_F(PrologueTest, TheTypedTextNeverShowsAHalfTag) {
  engine::GameObject* screen = Popup_Prologue::Build(canvases->canvas.get());
  auto* prologue = screen->GetComponent<Popup_Prologue>();
  ASSERT_NE(prologue, nullptr);
  rt_->Tick();
  bool sawTag = false;
  std::string last;
  for (int step = 0; step < 60; ++step) {
    Seconds(0.2);
    last = prologue->thisTmp->text();
    // Every '<' opens a tag that is closed in the shown text.
    for (size_t at = last.find('<'); at != std::string::npos; at = last.find('<', at + 1)) {
      ASSERT_NE(last.find('>', at), std::string::npos) << "a half tag at " << at << ": " << last.substr(at);
      sawTag = true;
    }
  }
  EXPECT_TRUE(sawTag);
  EXPECT_NE(last.find("</size>"), std::string::npos) << "typed to the end within ten seconds";
}

}  // namespace
