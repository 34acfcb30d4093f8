/*
 * Builds the shell's popups, toasts and sleep rows in code and hands each builder, under a name,
 * to PoolSoManager. A builder is given an object, sizes it, adds its graphics and child labels,
 * then adds the behaviour component and fills in that component's references. Register only passes
 * the builders on. The objects must carry a RectTransform, because the helpers cast to it
 * unchecked.
 */
#include "ui/UiTemplates.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Pooling.h"
#include "foundation/PoolSoManager.h"
#include "ui/AlarmPopup.h"
#include "ui/BlackoutPanel.h"
#include "ui/InfoPopup.h"
#include "ui/ItemSleepResult.h"
#include "ui/LocalizationSelect.h"
#include "ui/Popup_SleepMode.h"
#include "ui/UiBuilder.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// The cast is unchecked, so it holds only for objects made with a RectTransform. Children here are
// created that way, and the object passed to a builder must be too.
RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

// Local to this file: it shares its name with the shell's global RegisterUi() but takes a template
// name and its builder.
void RegisterUi(const std::string& name, std::function<void(GameObject&)> build) {
  PoolSoManager::RegisterUiTemplate(name, std::move(build));
}

// Unlike UiBuilder::Label, the box has a fixed size instead of filling its parent, and no text is
// set. The raycast setting is left alone, so a caller whose label must let pointers through turns
// it off itself.
engine::Text* Label(GameObject& parent, const char* name, engine::Vector2 size, float fontSize) {
  GameObject* go = GameObject::Create<RectTransform>(name, &parent.transform());
  Rect(*go).SetSizeDelta(size);
  auto* text = go->AddComponent<engine::Text>();
  text->SetFontSize(fontSize);
  text->SetAlignment(engine::TextAlign::Center);
  text->SetColor(engine::Color{1, 1, 1, 1});
  return text;
}

// A strip as wide as its text (the toast fits it to each text), below the top HUD.
void BuildAlarmPopup(GameObject& go) {
  Rect(go).SetSizeDelta({400, AlarmPopup::kHeight});
  auto* back = go.AddComponent<engine::Image>();
  back->SetColor(engine::Color{0, 0, 0, 0.7f});
  back->SetRaycastTarget(false);
  auto* toast = go.AddComponent<AlarmPopup>();
  // The zero size is only a start: once the anchors stretch, the size delta counts relative to the
  // parent. With -24 the text is 376 wide in a 400 strip and follows the strip when it is
  // refitted.
  toast->descTmp = Label(go, "descTmp", {0, 0}, 30);
  Rect(*toast->descTmp->gameObject()).SetAnchor(engine::AnchorPreset::StretchAll);
  Rect(*toast->descTmp->gameObject()).SetSizeDelta({-24, 0});
  toast->descTmp->SetRaycastTarget(false);
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingType = Pooling::PoolingType::ReceiveType;  // the toast returns itself after its close step
  toast->pooling = pooling;
}

// Stretched anchors with a zero size delta make the panel exactly as large as its parent, whatever
// the resolution. Its colour starts at alpha 0, so a new panel darkens nothing.
void BuildBlackoutPanel(GameObject& go) {
  Rect(go).SetAnchor(engine::AnchorPreset::StretchAll);
  Rect(go).SetSizeDelta({0, 0});
  go.AddComponent<engine::Image>()->SetColor(engine::Color{0, 0, 0, 0});  // clear, but hit by every pointer
  go.AddComponent<BlackoutPanel>();
}

// A strip as wide as its text (InfoPopup fits it); it never takes the pointer from what is under it.
void BuildInfoPopup(GameObject& go) {
  Rect(go).SetSizeDelta({400, InfoPopup::kHeight});
  auto* back = go.AddComponent<engine::Image>();
  back->SetColor(engine::Color{0.1f, 0.1f, 0.15f, 0.85f});
  back->SetRaycastTarget(false);
  auto* popup = go.AddComponent<InfoPopup>();
  popup->descTmp = Label(go, "descTmp", {0, 0}, 34);
  Rect(*popup->descTmp->gameObject()).SetAnchor(engine::AnchorPreset::StretchAll);
  Rect(*popup->descTmp->gameObject()).SetSizeDelta({-24, 0});
  // Rich text lets a message carry tags, which the plain toast label above does not ask for.
  popup->descTmp->SetRichText(true);
  popup->descTmp->SetRaycastTarget(false);
}

// The caption is fixed text, not a localization key, so each language is named in its own script
// whatever the current one is. The callers' x of -180 and 180 puts the centres 360 apart, leaving
// a gap of 60 between buttons 300 wide.
engine::Button* LanguageButton(GameObject& parent, const char* name, const char* caption, float x) {
  GameObject* go = GameObject::Create<RectTransform>(name, &parent.transform());
  Rect(*go).SetSizeDelta({300, 120});
  Rect(*go).SetAnchoredPosition({x, -40});
  go->AddComponent<engine::Image>()->SetColor(engine::Color{0.25f, 0.45f, 0.8f, 1});
  auto* button = go->AddComponent<engine::Button>();
  Label(*go, "Caption", {280, 100}, 40)->SetText(caption);
  return button;
}

void BuildLocalizationSelect(GameObject& go) {
  Rect(go).SetSizeDelta({800, 400});
  go.AddComponent<engine::Image>()->SetColor(engine::Color{0.12f, 0.12f, 0.18f, 0.95f});
  UiBuilder::Localize(Label(go, "Title", {760, 100}, 44), "Language_Title");
  // The title is looked up again by the name given to Label just above, so the two strings must
  // change together.
  Rect(*go.transform().Find("Title")->gameObject()).SetAnchoredPosition({0, 120});
  auto* select = go.AddComponent<LocalizationSelect>();
  select->KoBtn = LanguageButton(go, "KoBtn", "한국어", -180);
  select->EnBtn = LanguageButton(go, "EnBtn", "English", 180);
  // Both handlers hold a plain pointer to the select component; the buttons are children of the
  // object that carries it.
  select->KoBtn.get()->onClick.AddPersistentListener([select] { select->OnClickKo(); });
  select->EnBtn.get()->onClick.AddPersistentListener([select] { select->OnClickEn(); });
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;  // closes with every popup
  select->_pooling = pooling;
}

// One row of the sleep screen: a goods icon and its total beside it.
void BuildItemSleepResult(GameObject& go) {
  Rect(go).SetSizeDelta({300, 90});
  go.AddComponent<engine::Image>()->SetColor(engine::Color{0.12f, 0.14f, 0.24f, 0.95f});
  GameObject* icon = GameObject::Create<RectTransform>("itemImg", &go.transform());
  // Icon and total are placed by their centres: at -100 and 40 they are 140 apart, and their half
  // widths of 35 and 95 leave a gap of 10 between them.
  Rect(*icon).SetSizeDelta({70, 70});
  Rect(*icon).SetAnchoredPosition({-100, 0});
  auto* image = icon->AddComponent<engine::Image>();
  image->showLabel = false;
  image->SetRaycastTarget(false);
  engine::Text* total = Label(go, "itemTmp", {190, 80}, 40);
  Rect(*total->gameObject()).SetAnchoredPosition({40, 0});
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  // The object is switched off while the row component is added, so its enable hooks wait until
  // the image, text and pooling references are set. Switching it on earlier would let them run
  // with empty references.
  go.SetActive(false);
  auto* row = go.AddComponent<ItemSleepResult>();
  row->itemImg = image;
  row->itemTmp = total;
  row->pooling = pooling;
  go.SetActive(true);
}

}  // namespace

// The names are the keys the templates are registered under. The sleep screen's two names come
// from constants on their own classes, and Popup_SleepMode also supplies its own builder.
void UiTemplates::Register() {
  RegisterUi("AlarmPopup", BuildAlarmPopup);
  RegisterUi("BlackoutPanel", BuildBlackoutPanel);
  RegisterUi("InfoPopup", BuildInfoPopup);
  RegisterUi("LocalizationSelect", BuildLocalizationSelect);
  RegisterUi(ItemSleepResult::kTemplate, BuildItemSleepResult);
  RegisterUi(Popup_SleepMode::kTemplate, Popup_SleepMode::Build);
}
