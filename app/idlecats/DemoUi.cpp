/*
 * Builds the demo's canvas in code: a title bar, a wave gauge, a counting button, a drop-down and
 * a recycled stage list, plus the camera that views the field. Small helpers place a rectangle and
 * put a text or an image on it. The gauge image, the button label and the press count stay at file
 * level, because the button's listener and the functions called from outside need them after the
 * build has returned.
 */
#include "app/idlecats/DemoUi.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {
int presses = 0;
// Empty until BuildDemoUi has run, so both references are tested before use.
Ref<Image> gauge;
Ref<Text> buttonLabel;

// The object is created with a RectTransform as its transform, which is what makes the static_cast
// below valid.
RectTransform* Place(const char* name, Transform* parent, AnchorPreset anchor, PivotPreset pivot, Vector2 size,
                    Vector2 position) {
  GameObject* go = GameObject::Create<RectTransform>(name, parent);
  auto* rt = static_cast<RectTransform*>(&go->transform());
  rt->SetAnchor(anchor, position);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  return rt;
}

Text* Label(Transform* parent, const std::string& text, float size, TextAlign align = TextAlign::Left) {
  // On stretched anchors the size is a difference from the parent: {-24, -8} in the 420 by 120
  // button leaves a text area of 396 by 112.
  RectTransform* rt = Place("Label", parent, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-24, -8}, {0, 0});
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->SetFontSize(size);
  t->SetAlignment(align);
  t->SetVerticalAlignment(VerticalAlign::Middle);
  // The text lies over its parent, so it must not catch the pointer, or it would take presses
  // meant for the button beneath.
  t->SetRaycastTarget(false);
  t->SetText(text);
  return t;
}

Image* Panel(RectTransform* rt, Color color, const std::string& sprite = {}) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetColor(color);
  if (!sprite.empty()) img->SetSprite(sprite);
  return img;
}
}  // namespace

void BuildDemoUi() {
  presses = 0;
  UiSystem& ui = UiSystem::Get();
  // The field is seen from behind and above the middle of the walkers' path.
  ui.SetFieldCameraProvider([] {
    PerspectiveCamera cam;
    cam.position = {10, 4, -16};
    // Aims at x 10, halfway along the walkers' path from 0 to 20. The direction is {0, -3, 16}, a
    // downward tilt of about 11 degrees.
    cam.rotation = Quaternion::LookRotation(Vector3{10, 1, 0} - cam.position);
    cam.fieldOfView = 50;
    return std::optional<PerspectiveCamera>(cam);
  });

  GameObject* canvasGo = GameObject::Create<RectTransform>("DemoCanvas");
  canvasGo->AddComponent<Canvas>();
  Transform* canvas = &canvasGo->transform();

  // Title bar with rich text in both languages.
  RectTransform* top = Place("TopBar", canvas, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 150}, {0, 0});
  Panel(top, {0.05f, 0.06f, 0.1f, 0.85f});
  Label(top,
        "<b>Idle Cats</b> 데모  <color=#FFD700><sprite name=Coin> 1.23K 골드</color>\n"
        "<size=70%><color=#9FD8FF>고양이들이 스스로 싸웁니다.</color> Cats fight on their own.</size>",
        44);

  // Wave gauge under the title.
  RectTransform* gaugeBg = Place("GaugeBg", canvas, AnchorPreset::TopCenter, PivotPreset::TopCenter, {900, 28}, {0, -165});
  Panel(gaugeBg, {0.2f, 0.2f, 0.25f, 1});
  RectTransform* fill = Place("GaugeFill", gaugeBg, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  Image* g = Panel(fill, {0.35f, 0.85f, 0.4f, 1});
  // The fill amount works on a Filled image; the rectangle itself keeps the full size of its
  // background.
  g->SetType(ImageType::Filled);
  g->SetFillAmount(0);
  gauge = g;

  // A button that counts its presses.
  RectTransform* btn = Place("WaveButton", canvas, AnchorPreset::BottomRight, PivotPreset::BottomRight, {420, 120}, {-40, 40});
  Panel(btn, {0.85f, 0.45f, 0.2f, 1});
  btn->gameObject()->AddComponent<Button>()->onClick.AddPersistentListener([] {
    ++presses;
    // The label is assigned after this listener is added, and is looked up at press time through
    // the file-level reference.
    if (buttonLabel) buttonLabel->SetText("눌림 Pressed: " + std::to_string(presses));
  });
  buttonLabel = Label(btn, "<b>버튼 Button</b>", 40, TextAlign::Center);

  // A drop-down of quality presets.
  RectTransform* dd = Place("QualityDropdown", canvas, AnchorPreset::TopRight, PivotPreset::TopRight, {360, 70}, {-40, -190});
  Panel(dd, {0.22f, 0.24f, 0.32f, 1});
  auto* dropdown = dd->gameObject()->AddComponent<Dropdown>();
  dropdown->captionText = Label(dd, "", 32);
  dropdown->AddOptions({"퀄리티 셋팅", "Low", "Middle", "High"});

  // A scrolling list of stages, recycling its rows.
  RectTransform* view = Place("StageList", canvas, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {460, 560}, {40, -40});
  Panel(view, {0.08f, 0.09f, 0.13f, 0.9f});
  view->gameObject()->AddComponent<Mask>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->movementType = ScrollRect::MovementType::Clamped;
  constexpr int kStages = 50;
  constexpr float kRow = 90;
  // The content is as tall as all the rows together, 50 times 90 or 4500, while the view shows 560
  // of it, a little over six rows.
  RectTransform* content = Place("Content", view, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, kRow * kStages}, {0, 0});
  scroll->content = content;
  auto* list = view->gameObject()->AddComponent<RecyclingListView>();
  // Must equal the height the factory gives a row, so both use kRow.
  list->itemSize = kRow;
  // Makes a blank row without knowing its stage. The text is set in onUpdateItem, since a recycled
  // row comes to stand for other stages.
  list->itemFactory = [](Transform& parent) {
    RectTransform* row = Place("StageRow", &parent, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, kRow}, {0, 0});
    RectTransform* bg = Place("Bg", row, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-16, -10}, {0, 0});
    Panel(bg, {0.18f, 0.2f, 0.28f, 1});
    RectTransform* icon = Place("Icon", row, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {64, 64}, {18, 0});
    Panel(icon, Color::white(), "Stage_Icon")->showLabel = false;
    // The icon spans x 18 to 82, so starting the text at 100 keeps it clear.
    Label(row, "", 32)->rectTransform().SetOffsetMin({100, 4});
    return row->gameObject();
  };
  list->onUpdateItem.AddListener([](int index, GameObject* item) {
    // A row outside the list is hidden rather than given a text. Indexes start at 0, so index 49
    // reads as stage 50 and index 50 is hidden.
    bool shown = index >= 0 && index < kStages;
    item->SetActive(shown);
    if (!shown) return;
    if (Text* t = item->GetComponentInChildren<Text>())
      t->SetText("스테이지 " + std::to_string(index + 1) + " <color=#AAAAAA>Stage " + std::to_string(index + 1) + "</color>");
  });
  // Comes last, once the row size, the factory and the listener are in place for it to use.
  list->Setup();
}

// Takes the share of the rest that has passed, from 0 to 1, and does nothing while there is no
// gauge.
void UpdateDemoGauge(float fraction) {
  if (gauge) gauge->SetFillAmount(fraction);
}

int DemoButtonPresses() { return presses; }
