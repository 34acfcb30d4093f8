// The text field: focus by click, typed UTF-8 with composed Hangul, Backspace by code point, the limit,
// the input method's marked text, and the scripted keyboard.

#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

struct FieldWorld : engine::testing::UiWorld {
  FieldWorld() {
    RectTransform* rect = Make("Field", nullptr, {.size = {400, 80}, .position = {0, 0}});
    field = rect->gameObject()->AddComponent<InputField>();
    RectTransform* label = Make("Text", rect, {.size = {380, 70}, .position = {0, 0}}, false);
    field->textComponent = label->gameObject()->AddComponent<Text>();
    field->onValueChanged.AddListener([this](const std::string&) { ++changes; });
  }
  InputField* field;
  int changes = 0;
};

class InputFieldTest : public ::testing::Test, public FieldWorld {};

TEST_F(InputFieldTest, TypedTextReachesOnlyTheFieldAClickFocused) {
  EventSystem::TypeText("lost");
  EXPECT_EQ(field->text(), "");
  EventSystem::Click(*field);
  ASSERT_TRUE(field->isFocused());
  EventSystem::TypeText("냥");
  EventSystem::TypeText("Cat");
  EXPECT_EQ(field->text(), "냥Cat");
  EXPECT_EQ(field->textComponent->text(), "냥Cat");
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended = t; });
  EventSystem::PressKey(kReturnKey);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "냥Cat");
}

TEST_F(InputFieldTest, TextIsComposedCutAndErasedByCodePoint) {
  struct Case {
    const char* typed;
    size_t limit;
    int backspaces;
    const char* expected;
  } cases[] = {
      {"\u1100\u1161", 0, 0, "가"},              // conjoining letters compose
      {"\u1100\u1161\u11A8", 0, 0, "각"},        // with a tail
      {"가나다", 0, 1, "가나"},                   // one syllable, three bytes, one Backspace
      {"a😺b", 0, 2, "a"},                        // a four-byte character goes whole
      {"가나다라마바사아자", 8, 0, "가나다라마바사아"},  // the limit counts characters
      {"ok\xff", 0, 0, ""},                       // invalid UTF-8 is dropped whole
      {"", 0, 3, ""},                             // Backspace on nothing
  };
  for (const auto& c : cases) {
    field->SetText("");
    field->characterLimit = c.limit;
    EventSystem::Click(*field);
    EventSystem::TypeText(c.typed);
    for (int i = 0; i < c.backspaces; ++i) EventSystem::PressKey(kBackspaceKey);
    EXPECT_EQ(field->text(), c.expected) << c.typed;
  }
}

TEST_F(InputFieldTest, MarkedTextShowsWithoutJoiningTheText) {
  EventSystem::Click(*field);
  EventSystem::TypeText("고");
  field->SetComposition("\u110B\u1163");  // "야" while composing
  EXPECT_EQ(field->text(), "고");
  EXPECT_EQ(field->textComponent->text(), "고야");
  EventSystem::PressKey(kBackspaceKey);  // takes the marked text first
  EXPECT_EQ(field->textComponent->text(), "고");
  int before = changes;
  field->SetComposition("양");
  EventSystem::TypeText("양");  // the input method commits
  EXPECT_EQ(field->text(), "고양");
  EXPECT_EQ(changes, before + 1);
}

TEST_F(InputFieldTest, AHiddenFieldLosesTheFocus) {
  EventSystem::Click(*field);
  field->gameObject()->SetActive(false);
  EXPECT_EQ(InputField::focused(), nullptr);
  EventSystem::TypeText("x");
  EXPECT_EQ(field->text(), "");
}

}  // namespace
