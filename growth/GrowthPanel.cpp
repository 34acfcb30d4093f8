/*
 * Builds the hero's growth window in code: a header with three step buttons, a two-column grid of
 * stat rows and a close button. RegisterTemplate hands Build to the pool manager and fills the
 * image holder. Build creates the whole tree under the object it is given and calls BuildSlot once
 * for each stat. BuildSlot lays out a row and stores its parts in a StatUpgradeSlot; no level or
 * price is read here.
 */
#include "growth/GrowthPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/EnumNames.h"
#include "foundation/ImageSoManager.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "growth/StatUpgradeSlot.h"
#include "ui/BtnCloseSystem.h"
#include "ui/LocalizedText.h"
#include "ui/UiBuilder.h"
#include "ui/UtilityButtons.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;
using engine::Transform;

namespace {
constexpr Color kBack{0.09f, 0.1f, 0.16f, 0.97f};
constexpr Color kRow{0.17f, 0.2f, 0.3f, 1};
constexpr Color kFrame{0.28f, 0.24f, 0.16f, 1};
constexpr Color kBuy{0.2f, 0.62f, 0.3f, 1};
// Opaque, so the title, level and buy button under the lock do not show through.
constexpr Color kLock{0.07f, 0.07f, 0.1f, 1};
constexpr Color kStepOff{0.35f, 0.37f, 0.45f, 1};
constexpr Color kStepOn{0.95f, 0.72f, 0.2f, 1};
// Room for 14 rows. Stat 14 would land in a third column centred at x = 1128, outside the panel's
// half width of 776, so more stats need a larger kRows or kColumns.
constexpr int kColumns = 2, kRows = 7;
constexpr float kRowW = 740, kRowH = 104, kGap = 12;

engine::Text* Label(Transform* parent, const std::string& text, float size, engine::TextAlign align) {
  engine::Text* label = UiBuilder::Label(parent, text, size, align, 4);
  label->SetRichText(true);
  return label;
}

// White leaves the sprite's own colours unchanged, and with the raycast target off the picture
// does not take presses meant for what lies behind it.
engine::Image* Picture(RectTransform* rect, const std::string& sprite) {
  engine::Image* image = UiBuilder::Panel(rect, Color::white());
  image->SetSprite(sprite);
  image->showLabel = false;
  image->SetRaycastTarget(false);
  return image;
}

// The grid fills column by column: stat 9 gives column 1, row 2, so x = 0.5 x 752 = 376 and y =
// -150 - 2 x 116 = -382. Column 0 is centred at x = -376.
StatUpgradeSlot* BuildSlot(Transform* parent, int stat) {
  const int column = stat / kRows, row = stat % kRows;
  const float x = (static_cast<float>(column) - 0.5f) * (kRowW + kGap);
  const float y = -150 - static_cast<float>(row) * (kRowH + kGap);
  RectTransform* rect = UiBuilder::Place("StatUpgradeSlot_" + EnumToString(static_cast<Dev::EStatType>(stat)), parent,
                              AnchorPreset::TopCenter, PivotPreset::TopCenter, {kRowW, kRowH}, {x, y});
  UiBuilder::Panel(rect, kRow)->SetRaycastTarget(false);
  auto* slot = rect->gameObject()->AddComponent<StatUpgradeSlot>();
  slot->slotIdx = stat;

  // The 90-high frame leaves 7 above and below in the 104-high row, and the 78-wide picture inside
  // it leaves a border of 6.
  RectTransform* frame = UiBuilder::Place("Frame", rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {90, 90}, {8, 0});
  UiBuilder::Panel(frame, kFrame)->SetRaycastTarget(false);
  RectTransform* port = UiBuilder::Place("Port", frame, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {78, 78}, {0, 0});
  slot->portImg = Picture(port, GrowthPanel::PortraitName(stat));

  RectTransform* title = UiBuilder::Place("Title", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {300, 44}, {110, -6});
  slot->descTitleTmp = Label(title, "", 30, engine::TextAlign::Left);
  // The level starts where the title ends, at 110 + 300 = 410, and ends at 550, just short of the
  // buy button's left edge at 740 - 10 - 176 = 554. Widening either text means moving the other
  // parts.
  RectTransform* lv = UiBuilder::Place("Lv", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {140, 44}, {410, -6});
  slot->lvTmp = Label(lv, "", 28, engine::TextAlign::Left);
  slot->lvTmp->SetColor(Color{1, 0.85f, 0.4f, 1});
  RectTransform* desc = UiBuilder::Place("Desc", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {440, 48}, {110, 6});
  slot->descTmp = Label(desc, "", 26, engine::TextAlign::Left);

  RectTransform* buy = UiBuilder::Place("Btn_Upgrade", rect, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {176, 84}, {-10, 0});
  // This panel keeps its raycast target, unlike the row and the frame, because the hold button
  // needs the pointer.
  UiBuilder::Panel(buy, kBuy);
  slot->thisBtn = buy->gameObject()->AddComponent<UpgradeHoldButton>();
  slot->nextTmp = Label(buy, "", 26, engine::TextAlign::Center);

  // The lock covers all but the picture: the stat's name, what opens it and the quick open.
  RectTransform* lock = UiBuilder::Place("Lock", rect, AnchorPreset::VertStretchRight, PivotPreset::MiddleRight,
                              {kRowW - 104, 0}, {0, 0});
  // The cover is 636 wide and sits at the right, leaving 104 free for the frame, which ends at 8 +
  // 90 = 98. Its zero height, with the vertical stretch anchor, means the full height of the row.
  // It is created after the title, level and buy button, which it has to cover.
  UiBuilder::Panel(lock, kLock);  // catches the pointer over the locked row
  RectTransform* padlock = UiBuilder::Place("Padlock", lock, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {64, 64}, {6, 0});
  Picture(padlock, "Growth_Lock");
  RectTransform* lockName = UiBuilder::Place("LockTitle", lock, AnchorPreset::TopLeft, PivotPreset::TopLeft, {380, 40}, {76, -4});
  engine::Text* name = Label(lockName, "", 28, engine::TextAlign::Left);
  name->SetColor(Color{0.75f, 0.75f, 0.8f, 1});
  // The label starts without text; its words come from this key, which is made from the stat's
  // enum name, so renaming a stat changes the key too.
  name->gameObject()->AddComponent<LocalizedText>()->SetKey("Growth_" + EnumToString(static_cast<Dev::EStatType>(stat)));
  RectTransform* lockText = UiBuilder::Place("LockDesc", lock, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {400, 58}, {76, 4});
  slot->lockDescTmp = Label(lockText, "", 22, engine::TextAlign::Left);
  // Same size, anchor and offset as Btn_Upgrade, and the lock shares the row's right edge, so the
  // quick open lies exactly over the buy button.
  RectTransform* open = UiBuilder::Place("Btn_QuickOpen", lock, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {176, 84}, {-10, 0});
  UiBuilder::Panel(open, Color{0.55f, 0.3f, 0.75f, 1});
  slot->lockBtn = open->gameObject()->AddComponent<engine::Button>();
  engine::Text* openText = Label(open, "열기", 30, engine::TextAlign::Center);
  openText->gameObject()->AddComponent<LocalizedText>()->SetTexts("열기", "Open");
  slot->lockGo = lock->gameObject();
  return slot;
}
}  // namespace

// BuildSlot and RegisterTemplate both take the name from here; a picture name made elsewhere could
// stop matching the holder's entries.
std::string GrowthPanel::PortraitName(int stat) { return EnumToString(static_cast<Dev::EStatType>(stat)); }

void GrowthPanel::OnEnable() {
  // Applies the step choice to the buttons again at each opening; a reference that holds nothing
  // is skipped.
  for (auto& button : stepButtons)
    if (ValueChangerButton* b = button.get()) b->ChangeValue();
}

void GrowthPanel::Build(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  // Comes to 2 x 740 + 12 + 60 = 1552 wide and 150 + 7 x 116 + 30 = 992 high. The 150 is the
  // header's height and has to match the -150 at which BuildSlot starts the first row.
  rect.SetSizeDelta({kColumns * kRowW + kGap + 60, 150 + kRows * (kRowH + kGap) + 30});
  UiBuilder::Panel(&rect, kBack);
  auto* panel = go.AddComponent<GrowthPanel>();

  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {400, 100}, {30, -10});
  engine::Text* caption = Label(title, "성장", 52, engine::TextAlign::Left);
  caption->SetBold(true);
  caption->gameObject()->AddComponent<LocalizedText>()->SetTexts("성장", "Growth");

  const char* steps[] = {"x1", "x5", "x10"};
  // Paired with the captions by position: GrowthCost::DesiredSteps turns A, B and C into 1, 5 and
  // 10 steps, so a change there needs a new caption here.
  const Dev::UpgradeValueType values[] = {Dev::UpgradeValueType::A, Dev::UpgradeValueType::B, Dev::UpgradeValueType::C};
  for (int i = 0; i < 3; ++i) {
    // The buttons are centred at x = -40, 130 and 300; a pitch of 170 with a width of 150 leaves
    // gaps of 20.
    RectTransform* step = UiBuilder::Place(std::string("Btn_Step_") + steps[i], &rect, AnchorPreset::TopCenter,
                                PivotPreset::TopCenter, {150, 80}, {-40 + 170.0f * static_cast<float>(i), -20});
    engine::Image* face = UiBuilder::Panel(step, Color::white());
    auto* button = step->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);  // tinted by the shared step choice before the button first wakes
    Label(step, steps[i], 36, engine::TextAlign::Center)->SetColor(Color{0.1f, 0.1f, 0.12f, 1});
    auto* changer = step->gameObject()->AddComponent<ValueChangerButton>();
    changer->valueType = values[i];
    changer->thisBtn = button;
    changer->onColor = kStepOn;
    changer->offColor = kStepOff;
    panel->stepButtons.push_back(changer);
  }

  // The bound is one below the enum's count, and RegisterTemplate uses the same one, so row s and
  // picture s belong to the same stat.
  for (int s = 0; s < EnumCount<Dev::EStatType>() - 1; ++s) panel->slots.push_back(BuildSlot(&rect, s));

  RectTransform* close = UiBuilder::Place("Btn_Close", &rect, AnchorPreset::TopRight, PivotPreset::TopRight, {90, 90}, {-14, -14});
  UiBuilder::Panel(close, Color{0.7f, 0.2f, 0.2f, 1});
  auto* closeButton = close->gameObject()->AddComponent<engine::Button>();
  Label(close, "X", 48, engine::TextAlign::Center);
  auto* closer = close->gameObject()->AddComponent<BtnCloseSystem>();
  closer->closeType = CloseType::Pooling;
  // The target is the panel's root, not the button's own object, so the whole window closes.
  closer->targetTran = &go.transform();
  // The raw pointer is captured without a check; closer sits on the same object as the button that
  // calls it.
  closeButton->onClick.AddPersistentListener([closer] { closer->SetBtn(); });
  panel->closeBtn = closeButton;
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;  // closes with every popup
}

// The pictures are added only while the holder's list is empty, so a second call adds no
// duplicates and a list filled beforehand is kept. Without a holder only the template is
// registered.
void GrowthPanel::RegisterTemplate() {
  PoolSoManager::RegisterUiTemplate(kTemplate, Build);
  // The rows' pictures, by stat, in the image holder the slots read.
  if (ImageSoManager* images = ImageSoManager::Load(ImageSoManager::kPath); images && images->upgradeSprs.empty())
    for (int s = 0; s < EnumCount<Dev::EStatType>() - 1; ++s) images->upgradeSprs.push_back(Sprite{PortraitName(s)});
}
