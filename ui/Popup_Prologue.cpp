#include "ui/Popup_Prologue.h"

#include "engine/tween/TweenShortcuts.h"
#include "ui/UiBuilder.h"

using namespace engine;

namespace {
constexpr const char* kPrologueText =
    "먼 옛날, 고양이들의 왕국에 어둠이 찾아왔습니다.\n"
    "몬스터들이 마을을 덮쳤고, 고양이 친구들은 흩어졌습니다.\n"
    "이제 당신이 검을 들고 친구들을 다시 모을 차례입니다.\n\n"
    "<size=80%>Long ago, darkness fell on the kingdom of cats. Monsters overran the villages and the cats were "
    "scattered. Now it is your turn to take up the sword and bring your friends back together.</size>";
}  // namespace

void Popup_Prologue::Start() {
  Text* label = thisTmp.get();
  if (!label) return;
  std::string text = label->text();
  label->SetText({});
  Ref<Text> target = label;
  DOText(*this, [target](const std::string& shown) {
    if (Text* t = target.get()) t->SetText(shown);
  }, std::move(text), kTypeSeconds);
}

GameObject* Popup_Prologue::Build(Transform* parent) {
  RectTransform* screen =
      UiBuilder::Place("Popup_Prologue", parent, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(screen, {0.02f, 0.02f, 0.05f, 0.96f});  // takes every tap behind the screen
  auto* prologue = screen->gameObject()->AddComponent<Popup_Prologue>();

  RectTransform* body =
      UiBuilder::Place("Body", screen, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {1400, 600}, {0, 60});
  prologue->thisTmp = UiBuilder::Label(body, kPrologueText, 44);

  RectTransform* close =
      UiBuilder::Place("CloseBtn", screen, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {360, 110}, {0, 80});
  UiBuilder::Panel(close, {0.85f, 0.55f, 0.2f, 1});
  auto* button = close->gameObject()->AddComponent<Button>();
  UiBuilder::Label(close, "<b>닫기 Close</b>", 40);
  Ref<GameObject> self = screen->gameObject();
  button->onClick.AddPersistentListener([self] {
    if (GameObject* go = self.get()) go->SetActive(false);
  });
  prologue->closeBtn = button;

  screen->gameObject()->SetActive(false);
  return screen->gameObject();
}
