/*
 * Builds the main game screen in code and finds its menu buttons again by name. GameScreen::Build
 * places the HUD pieces and the menus under one root, while the settings popup has its own
 * builder, registered with PoolSoManager as a template. The table in MenuEntries is the shared
 * source: BuildMenus turns its rows into buttons through MenuButton and AddOpener, and
 * MenuButtonName, ButtonNames and FindMenuButton read the same rows. Several builders switch an
 * object off, fill in its components and switch it on again, so that these wake with their fields
 * set.
 */
#include "hud/GameScreen.h"

#include <unordered_map>

#include "hud/RewardDesc.h"

#include "ui/GameScreenHooks.h"

// Sections: the menu values, building blocks, HUD, menu bar, settings popup

#include <algorithm>
#include <iterator>

#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/Canvas.h"
#include "economy/Popup_Ad.h"
#include "engine/ui/Dropdown.h"
#include "foundation/Admin.h"
#include "foundation/ImageSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/PoolSoManager.h"
#include "ui/BtnCloseSystem.h"
#include "ui/CanvasSystem.h"
#include "ui/ClickEffectSpawner.h"
#include "hud/GlobalConfigLocker.h"
#include "hud/HudReceivers.h"
#include "ui/LocalizationSetting.h"
#include "ui/LocalizedText.h"
#include "hud/MenuOpeners.h"
#include "hud/RedDotListener.h"
#include "server/GameSave.h"
#include "server/Popup_Account.h"
#include "ui/Slot_Setting.h"
#include "ui/Popup_SleepMode.h"
#include "ui/QualitySetting.h"
#include "hud/OneTimeTutorial.h"
#include "ui/GoldFx.h"
#include "ui/TmpSystem.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::GameObject;
using engine::PivotPreset;
using engine::RectTransform;
using engine::Transform;
using Kind = GameScreen::MenuEntry::Kind;

// ---- the menu values

const std::vector<GameScreen::MenuEntry>& GameScreen::MenuEntries() {
  // Position in the table decides where a button stands: rows 0 to 7 fill the bottom bar, 8 to 11
  // the side menu and the rest the ad group, so inserting a row shifts the later buttons. A row
  // holds object name, Korean and English caption, menu name, opening level, isOpenBtn, red dot
  // type and opener kind. Object names double as search keys and have to stay unique on the
  // screen.
  static const std::vector<MenuEntry> entries = {
      {"Btn_Upgrade", "성장", "Growth", "PopUp_Full_Upgrade", 0, false, RedDotType::Upgrade, Kind::RedDot},
      {"Btn_Pet", "고양이", "Cats", "PopUp_Full_PetMain", 0, false, RedDotType::Pet, Kind::RedDot},
      {"Btn_Gacha", "뽑기", "Draw", "PopUp_Full_GachaMain", 0, false, RedDotType::Gacha, Kind::Gacha},
      {"Btn_Dungeon", "던전", "Dungeon", "openBtn_DungeonCandyBtn", 0, true, RedDotType::Dungeon, Kind::RedDot},
      {"Btn_Shop", "상점", "Shop", "PopUp_Full_Shop", 0, false, RedDotType::None, Kind::Plain},
      {"Btn_Artifacts", "유물", "Artifacts", "openBtn_ArtifactsBtn", 0, true, RedDotType::Artfacts, Kind::RedDot},
      {"Btn_Scout", "수색대", "Scout", "openBtn_ScoutBtn", 0, true, RedDotType::Scout, Kind::RedDot},
      {"Btn_Evolution", "진화", "Evolution", "openBtn_evolutionBtn", 0, true, RedDotType::UpgradeGroup_Evolve,
       Kind::RedDot},
      {"Btn_Archivement", "업적", "Achievements", "popup_full_achievementMain", 5, false, RedDotType::Archivement,
       Kind::RedDot},
      {"Btn_Post", "우편", "Mail", "PopUp_FullPost", 3, false, RedDotType::Inventory, Kind::Post},
      {"Btn_Chat", "채팅", "Chat", "Popup_Chat", 0, false, RedDotType::Chat, Kind::Chat},
      {"Btn_Setting", "설정", "Settings", kSettingPopup, 0, false, RedDotType::None, Kind::Plain},
      {"Btn_Buff", "버프", "Buffs", "Popup_full_Buff", 0, false, RedDotType::None, Kind::Plain},
      {"Btn_Ad", "광고", "Ads", "Popup_Ad", 0, false, RedDotType::None, Kind::Plain},
      {"Btn_DailyQuest", "일일", "Daily", "Popup_full_DailyQuest", 0, false, RedDotType::DailyQuest, Kind::RedDot},
      {"Btn_Pass", "패스", "Pass", "popup_full_PassAchievement", 0, false, RedDotType::PassArchivement, Kind::RedDot},
      {"Btn_Attendance", "출석", "Attendance", "Popup_Attendance", 0, false, RedDotType::None, Kind::Plain},
      {"Btn_Chapter", "챕터", "Chapters", "PopUp_Full_Chapter", 0, false, RedDotType::ChapterReward, Kind::RedDot},
      {"Btn_Equip", "장비", "Equipment", "PopUP_ItemMain", 0, false, RedDotType::SlotUpgrade, Kind::RedDot},
      {"Btn_Roulette", "룰렛", "Roulette", "Popup_full_Roulette", 0, false, RedDotType::Rulette, Kind::RedDot},
  };
  return entries;
}

// ---- building blocks

namespace {
constexpr Color kPanel{0.08f, 0.09f, 0.14f, 0.82f};
constexpr Color kButton{0.22f, 0.38f, 0.72f, 1};
constexpr Color kSideButton{0.16f, 0.2f, 0.3f, 0.92f};
constexpr Color kBadge{0.9f, 0.12f, 0.12f, 1};
constexpr Color kText{1, 1, 1, 1};

// Shows the Korean text at once and hands both languages to LocalizedText on the same object. The
// label is returned so that a caller can style it further, as the settings title does with bold.
engine::Text* Caption(Transform* parent, const std::string& ko, const std::string& en, float size,
                      engine::TextAlign align = engine::TextAlign::Center, float margin = 8) {
  engine::Text* label = UiBuilder::Label(parent, ko, size, align, margin);
  label->SetColor(kText);
  label->gameObject()->AddComponent<LocalizedText>()->SetTexts(ko, en);
  return label;
}

// A small red dot in the button's upper-right corner.
GameObject* Badge(Transform* button) {
  // The dot is 30 wide and its centre sits 12 inside the corner, so it hangs 3 over the button's
  // top and right edges. Raycasts are off to let a tap on the dot reach the button.
  RectTransform* dot = UiBuilder::Place("RedDot", button, AnchorPreset::TopRight, PivotPreset::MiddleCenter, {30, 30}, {-12, -12});
  UiBuilder::Panel(dot, kBadge)->SetRaycastTarget(false);
  return dot->gameObject();
}

// The opener of one entry, with the values the editor would have set.
MenuOpener* AddOpener(GameObject& go, const GameScreen::MenuEntry& entry, GameObject* badge) {
  // The kind picks the opener class, then the shared fields are filled in once for all of them. A
  // new Kind needs a case here, or opener is still null when menuName is assigned. The button must
  // already be on go, since menuBtn is looked up and not created.
  MenuOpener* opener = nullptr;
  switch (entry.kind) {
    case Kind::Plain: opener = go.AddComponent<MenuOpener>(); break;
    case Kind::Chat: opener = go.AddComponent<MenuOpener_Chat>(); break;
    case Kind::Post: opener = go.AddComponent<MenuOpener_Post>(); break;
    case Kind::Gacha: opener = go.AddComponent<MenuOpener_GachaMain>(); break;
    case Kind::RedDot: {
      // Only this kind hands the dot to its opener. Post, Chat and Gacha entries have a dot too,
      // but here it is wired just to the RedDotListener that MenuButton adds.
      auto* badged = go.AddComponent<MenuOpener_RedDot>();
      badged->redDotType = entry.redDotType;
      badged->redDotGo = badge;
      opener = badged;
      break;
    }
  }
  opener->menuName = entry.menuName;
  opener->openLv = entry.openLv;
  opener->isOpenBtn = entry.isOpenBtn;
  opener->menuBtn = go.GetComponent<engine::Button>();
  opener->beforeCloseUi = true;
  return opener;
}

GameObject* MenuButton(Transform* parent, const GameScreen::MenuEntry& entry, engine::Vector2 size,
                       engine::Vector2 position, Color color, AnchorPreset anchor) {
  RectTransform* rect = UiBuilder::Place(entry.objectName.c_str(), parent, anchor, PivotPreset::MiddleCenter, size, position);
  GameObject& go = *rect->gameObject();
  go.SetActive(false);  // every value is set before the opener first wakes
  UiBuilder::Panel(rect, color);
  go.AddComponent<engine::Button>();
  // The size follows the length of the English caption, also when Korean is shown: Attendance with
  // 10 letters gets 25, Equipment with 9 keeps 34.
  Caption(rect, entry.ko, entry.en, entry.en.size() > 9 ? 25 : 34);
  GameObject* badge = nullptr;
  if (entry.redDotType != RedDotType::None) {
    badge = Badge(rect);
    // The badge follows the registry; the opener's own badge road (the bus event) shares the same dot.
    auto* listener = go.AddComponent<RedDotListener>();
    listener->redDotType = entry.redDotType;
    listener->redDotGo = badge;
  }
  AddOpener(go, entry, badge);
  go.SetActive(true);
  return &go;
}

// ---- HUD

void BuildTopLeft(Transform* screen) {
  RectTransform* hud = UiBuilder::Place("HUD_Top_Left", screen, AnchorPreset::TopLeft, PivotPreset::TopLeft, {520, 150}, {20, -20});
  GameObject& go = *hud->gameObject();
  go.SetActive(false);
  UiBuilder::Panel(hud, kPanel)->SetRaycastTarget(false);
  RectTransform* portrait = UiBuilder::Place("portImg", hud, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {126, 126}, {12, 0});
  engine::Image* portImg = UiBuilder::Panel(portrait, Color::white());
  portImg->SetRaycastTarget(false);
  portImg->showLabel = false;
  portImg->SetSprite(HUD_Top_Left::PortraitName(Dev::CharacterCostume::cha_costume_1000));
  RectTransform* lvRect = UiBuilder::Place("lvTmp", hud, AnchorPreset::TopLeft, PivotPreset::TopLeft, {360, 64}, {150, -10});
  engine::Text* lvTmp = UiBuilder::Label(lvRect, "Lv.1", 44, engine::TextAlign::Left, 0);
  lvTmp->SetBold(true);
  RectTransform* nameRect = UiBuilder::Place("nameTmp", hud, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {360, 60}, {150, 12});
  engine::Text* nameTmp = UiBuilder::Label(nameRect, "", 34, engine::TextAlign::Left, 0);
  auto* receiver = go.AddComponent<HUD_Top_Left>();
  receiver->lvTmp = lvTmp;
  receiver->nameTmp = nameTmp;
  receiver->portImg = portImg;
  go.SetActive(true);
}

// The hero's HP gauge under the top-left HUD: the hero finds its three pieces by name and feeds them.
void BuildHpGauge(Transform* screen) {
  // The top-left HUD spans 20 to 170 below the screen's top edge, so the gauge starts 10 under it,
  // ends at 224 and leaves 12 to the ad buttons at 236. Changing one height means moving the
  // others.
  RectTransform* gauge = UiBuilder::Place("HpGauge", screen, AnchorPreset::TopLeft, PivotPreset::TopLeft, {520, 44},
                                          {20, -180});
  GameObject& go = *gauge->gameObject();
  go.SetActive(false);  // the registry keys are set before the pieces first wake
  engine::Image* back = UiBuilder::Panel(gauge, Color{0.5f, 0.5f, 0.5f, 1});
  back->SetRaycastTarget(false);
  // The keys on the backing, the fill and the label are what the hero searches by, so renaming one
  // here cuts that piece off from its updates.
  back->gameObject()->AddComponent<ImgSystem>()->imgName = "HpGageImgBg";
  RectTransform* fillRect = UiBuilder::Place("HpFill", gauge, AnchorPreset::StretchAll, PivotPreset::MiddleLeft, {-6, -6}, {0, 0});
  engine::Image* fill = UiBuilder::Panel(fillRect, Color{0.85f, 0.2f, 0.2f, 1});
  fill->SetRaycastTarget(false);
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillAmount(1);
  fill->gameObject()->AddComponent<ImgSystem>()->imgName = "HpFillBar";
  RectTransform* labelRect = UiBuilder::Place("HpLabel", gauge, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  engine::Text* label = UiBuilder::Label(labelRect, "", 28, engine::TextAlign::Center, 4);
  label->SetColor(kText);
  label->gameObject()->AddComponent<TmpSystem>()->tmpStr = "HpGageTmp";
  go.SetActive(true);
}

void BuildGoods(Transform* screen) {
  RectTransform* bar = UiBuilder::Place("GoodsBar", screen, AnchorPreset::TopRight, PivotPreset::TopRight, {630, 80}, {-20, -20});
  const Dev::RewardType kinds[] = {Dev::RewardType::Gold, Dev::RewardType::Gem, Dev::RewardType::Candy};
  // Slots are 200 wide at a step of 215, so they start at 0, 215 and 430 and the last one ends at
  // 630, the width of the bar. A fourth kind would need a wider bar.
  float x = 0;
  for (Dev::RewardType kind : kinds) {
    RectTransform* slot = UiBuilder::Place(("Goods_" + EnumToString(kind)).c_str(), bar, AnchorPreset::MiddleLeft,
                                PivotPreset::MiddleLeft, {200, 70}, {x, 0});
    GameObject& go = *slot->gameObject();
    go.SetActive(false);
    UiBuilder::Panel(slot, kPanel);
    engine::Text* label = UiBuilder::Label(slot, "", 34, engine::TextAlign::Left, 12);
    auto* receiver = go.AddComponent<GoodsInfoReceiver>();
    receiver->rewardType = kind;
    receiver->thisTmp = label;
    auto* desc = go.AddComponent<RewardDesc>();  // a tap shows what the goods are
    desc->thisBtn = go.AddComponent<engine::Button>();
    desc->goodsInfoReceiver = receiver;
    if (kind == Dev::RewardType::Gold) {
      // The coin bursts of kills fly into this label's inline coin.
      label->gameObject()->AddComponent<TmpSystem>()->tmpStr = GoldFx::kGoldLabelKey;
      if (CanvasSystem* canvases = CanvasSystem::Instance()) canvases->goldUiPos = slot;
    }
    go.SetActive(true);
    x += 215;
  }
}

void BuildBottom(Transform* screen) {
  // A width of 0 with a stretching anchor means the full width of the screen. The strip is 26
  // high, and the menu bar placed at 30 clears it by 4.
  RectTransform* hud = UiBuilder::Place("HUD_Bottom", screen, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 26},
                             {0, 0});
  GameObject& go = *hud->gameObject();
  go.SetActive(false);
  engine::Image* back = UiBuilder::Panel(hud, HUD_Bottom::kRestColor);
  back->SetRaycastTarget(false);
  RectTransform* fillRect = UiBuilder::Place("expBarImg", hud, AnchorPreset::StretchAll, PivotPreset::MiddleLeft, {-6, -6}, {0, 0});
  engine::Image* fill = UiBuilder::Panel(fillRect, Color{0.35f, 0.85f, 0.35f, 1});
  fill->SetRaycastTarget(false);
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  auto* exp = go.AddComponent<HUD_Bottom>();
  exp->expBarBgImg = back;
  exp->expBarImg = fill;
  go.SetActive(true);

  RectTransform* dps = UiBuilder::Place("Btn_DpsViewer", screen, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {150, 80}, {20, 150});
  UiBuilder::Panel(dps, kSideButton);
  auto* button = dps->gameObject()->AddComponent<engine::Button>();
  Caption(dps, "DPS", "DPS", 32);
  // The callback keeps a raw pointer to the strip's component, so the strip has to live as long as
  // this button; both hang under the same screen.
  button->onClick.AddPersistentListener([exp] { exp->OnDpsViewer(); });

  // The sleep button: the idle overlay with power saving on.
  RectTransform* sleep = UiBuilder::Place("Btn_SleepMode", screen, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {150, 80},
                               {20, 250});
  UiBuilder::Panel(sleep, kSideButton);
  GameObject& sleepGo = *sleep->gameObject();
  sleepGo.SetActive(false);
  auto* sleepButton = sleepGo.AddComponent<engine::Button>();
  Caption(sleep, "대기", "Sleep", 32);
  sleepGo.AddComponent<SleepMode>()->sleepModeBtn = sleepButton;
  sleepGo.SetActive(true);
}

// ---- menu bar

void BuildMenus(Transform* screen) {
  RectTransform* bar = UiBuilder::Place("MenuBar", screen, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {1500, 118},
                             {0, 30});
  UiBuilder::Panel(bar, kPanel)->SetRaycastTarget(false);
  RectTransform* side = UiBuilder::Place("SideMenu", screen, AnchorPreset::MiddleRight, PivotPreset::MiddleRight, {200, 560}, {-20, -10});
  // The ad buttons stand under the portrait's HP gauge, the buffs' badges beside the stage display.
  RectTransform* ads = UiBuilder::Place("AdMenu", screen, AnchorPreset::TopLeft, PivotPreset::TopLeft, {330, 80}, {20, -236});
  RectTransform* badges = UiBuilder::Place("BuffBadges", screen, AnchorPreset::TopCenter, PivotPreset::TopRight, {470, 56},
                                           {-330, -24});
  BuildBuffBadges(badges);
  const auto& entries = GameScreen::MenuEntries();
  // These counts split the table by index. Raising barCount moves entries from the side menu into
  // the bar, shifts the later groups along and narrows the bar's step, which is worked out from
  // it.
  const int barCount = 8, sideCount = 4;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const auto& entry = entries[static_cast<size_t>(i)];
    if (i >= barCount + sideCount) {
      // Four a row under the HP gauge, so a later button never slides under the stage display or down onto
      // the class button.
      const int k = i - barCount - sideCount;
      // Positions are button centres, so 80 and -40 put the first one flush with the group's
      // corner. Btn_Roulette is index 19: k is 7, column 3, row 1, centre (590, -130). Steps of
      // 170 and 90 leave gaps of 10 both ways. The group's own 330 by 80 does not limit the
      // buttons, which run on past it.
      MenuButton(ads, entry, {160, 80}, {80 + 170.0f * static_cast<float>(k % 4), -40 - 90.0f * static_cast<float>(k / 4)},
                 kSideButton, AnchorPreset::TopLeft);
    } else if (i < barCount) {
      // Splits the 1500 wide bar into 8 cells of 187.5 and takes the middle of each: -656.25 for
      // index 0 and 656.25 for index 7. Buttons are 176 wide, leaving 11.5 between them.
      const float x = -1500.0f / 2 + 1500.0f / barCount * (static_cast<float>(i) + 0.5f);
      MenuButton(bar, entry, {176, 96}, {x, 0}, kButton, AnchorPreset::MiddleCenter);
    } else {
      // Centres run 210, 70, -70, -210 from top to bottom, four steps of 140 in the 560 high menu;
      // a fifth would fall outside it.
      const float y = 210 - 140.0f * static_cast<float>(i - barCount);
      MenuButton(side, entry, {196, 116}, {0, y}, kSideButton, AnchorPreset::MiddleCenter);
    }
  }
}

// ---- settings popup

void BuildSettingPopup(GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({880, 1000});
  UiBuilder::Panel(&rect, Color{0.1f, 0.11f, 0.17f, 0.96f});
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  Caption(title, "설정", "Settings", 48)->SetBold(true);
  // Row i starts 104 + 94 * i below the top and is 80 high, with a gap of 14. The dropdowns and
  // the language row use the fixed places 7 and 8, so there is room for seven switches; an eighth
  // SettingType would land on the dropdowns.
  for (int i = 0; i < EnumCount<SettingType>(); ++i) {
    const auto type = static_cast<SettingType>(i);
    // The chat switch's row shows no text of its own: the account button stands on it (its switch still flips).
    const bool account = type == SettingType::Setting_Chat;
    RectTransform* row = UiBuilder::Place(account ? "Btn_Account" : ("Slot_" + EnumToString(type)).c_str(), &rect,
                                          AnchorPreset::TopCenter, PivotPreset::TopCenter, {760, 80},
                                          {0, -104 - 94.0f * static_cast<float>(i)});
    UiBuilder::Panel(row, Color{0.2f, 0.26f, 0.4f, 1});
    auto* button = row->gameObject()->AddComponent<engine::Button>();
    if (account) {  // opens the account popup (linking, logout, deletion)
      Caption(row, "계정", "Account", 38);
      button->onClick.AddPersistentListener([] { MenuOpener::CreateMenu(Popup_Account::kTemplate); });
    }
    engine::Text* label = UiBuilder::Label(row, "", 38);
    auto* slot = row->gameObject()->AddComponent<Slot_Setting>();
    slot->settingType = type;
    slot->thisBtn = button;
    slot->nameTmp = label;
  }
  // The quality and frame-rate lists, side by side under the switches.
  const QualitySetting::SettingType kinds[] = {QualitySetting::SettingType::Quality, QualitySetting::SettingType::Frame};
  // Two lists of 370 centred at -195 and 195 leave 20 between them and together span -380 to 380,
  // the same width as the 760 rows above.
  for (int i = 0; i < 2; ++i) {
    RectTransform* list = UiBuilder::Place(i == 0 ? "Dropdown_Quality" : "Dropdown_Frame", &rect, AnchorPreset::TopCenter,
                                PivotPreset::TopCenter, {370, 80}, {-195 + 390.0f * static_cast<float>(i), -104 - 94.0f * 7});
    GameObject& listGo = *list->gameObject();
    listGo.SetActive(false);
    UiBuilder::Panel(list, Color{0.2f, 0.26f, 0.4f, 1});
    auto* dropdown = listGo.AddComponent<engine::Dropdown>();
    dropdown->captionText = UiBuilder::Label(list, "", 34);
    auto* setting = listGo.AddComponent<QualitySetting>();
    setting->settingType = kinds[i];
    setting->_dropdown = dropdown;
    listGo.SetActive(true);
    dropdown->RefreshShownValue();  // the title until a choice is made
  }
  // The language row opens the picker; its caption names the language in use.
  RectTransform* language = UiBuilder::Place("Slot_Language", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter,
                                             {760, 80}, {0, -104 - 94.0f * 8});
  UiBuilder::Panel(language, Color{0.2f, 0.26f, 0.4f, 1});
  auto* languageButton = language->gameObject()->AddComponent<engine::Button>();
  UiBuilder::Localize(UiBuilder::Label(language, "", 38), "SettingRow_Language");
  auto* picker = language->gameObject()->AddComponent<LocalizationSetting>();
  // picker sits on the same object as the button, so the raw pointer in the callback lasts as long
  // as the button does. The save and close callbacks below rely on the same arrangement.
  languageButton->onClick.AddPersistentListener([picker] { picker->Localization(); });
  // Saves the game to the server now, as the autosave does.
  RectTransform* save = UiBuilder::Place("Btn_GameSave", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {200, 84}, {12, -10});
  UiBuilder::Panel(save, Color{0.2f, 0.45f, 0.3f, 1});
  auto* saveButton = save->gameObject()->AddComponent<engine::Button>();
  Caption(save, "게임 저장", "Save", 36);
  auto* saver = save->gameObject()->AddComponent<GameSave>();
  saveButton->onClick.AddPersistentListener([saver] { saver->GameSaves(); });
  RectTransform* close = UiBuilder::Place("Btn_Close", &rect, AnchorPreset::TopRight, PivotPreset::TopRight, {84, 84}, {-12, -10});
  UiBuilder::Panel(close, Color{0.7f, 0.2f, 0.2f, 1});
  auto* closeButton = close->gameObject()->AddComponent<engine::Button>();
  UiBuilder::Label(close, "X", 44);
  auto* closer = close->gameObject()->AddComponent<BtnCloseSystem>();
  // Closing goes by way of the pool, which is why the popup's root gets a Pooling component below.
  // The target is named outright because the closer sits on the X button and not on the popup
  // itself.
  closer->closeType = CloseType::Pooling;
  closer->targetTran = &go.transform();
  closeButton->onClick.AddPersistentListener([closer] { closer->SetBtn(); });
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;  // closes with every popup
}
}  // namespace

// canvas must not be null and has to be the transform of the object that holds the Canvas, since
// the tap effect looks it up there. The portraits are added only while their list is empty, so
// building the screen again does not double them, and they go in by ascending enum value, so a
// costume's value is also its index.
engine::GameObject* GameScreen::Build(Transform* canvas) {
  RectTransform* screen = UiBuilder::Place("GameScreen", canvas, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  // The portrait pictures the HUD looks up by costume name.
  if (Admin* admin = Admin::Instance(); admin && admin->imageSoManager && admin->imageSoManager->charCostumePrSpr.empty())
    for (int i = 0; i < EnumCount<Dev::CharacterCostume>(); ++i)
      admin->imageSoManager->charCostumePrSpr.push_back(
          Sprite{HUD_Top_Left::PortraitName(static_cast<Dev::CharacterCostume>(i))});
  MenuOpener::ForgetMissingScreens();
  BuildTopLeft(screen);
  BuildHpGauge(screen);
  BuildGoods(screen);
  BuildBottom(screen);
  BuildMenus(screen);
  // The first mission's tutorial, offered by the mission chain (off until then).
  GameObject* tutorial = GameObject::Create(kFirstMissionTutorial, screen);
  tutorial->SetActive(false);
  auto* offer = tutorial->AddComponent<Popup_Tutorial>();
  offer->tutorialType = TutorialType::TutorialFirstMission;
  // Disabled before the object is switched on, so activation alone does not enable the tutorial.
  offer->SetEnabled(false);
  tutorial->SetActive(true);
  // A star where the player taps.
  auto* taps = screen->gameObject()->AddComponent<ClickEffectSpawner>();
  taps->effectPrefab = ClickEffectSpawner::kGameEffect;
  taps->canvas = canvas->gameObject()->GetComponent<engine::Canvas>();
  return screen->gameObject();
}

// The key is the same constant that the Btn_Setting row carries as its menu name, so button and
// template cannot drift apart.
void GameScreen::RegisterTemplates() { PoolSoManager::RegisterUiTemplate(kSettingPopup, BuildSettingPopup); }

namespace {
// The screen's buttons outside the menu entries; the rank button is the rankings' own, on the same screen.
constexpr const char* kOtherButtons[] = {"Btn_SleepMode", "Btn_DpsViewer", "Btn_Rank"};
}  // namespace

// Accepts five spellings of an entry: Btn_Pet, Pet, PopUp_Full_PetMain, Cats and 고양이 all give
// Btn_Pet. Matching is exact, including case, and the first row that fits wins, so a new row's
// names should not repeat those of an earlier one. An unknown name gives an empty string.
std::string GameScreen::MenuButtonName(const std::string& name) {
  for (const MenuEntry& entry : MenuEntries())
    if (entry.objectName == name || entry.menuName == name || entry.ko == name || entry.en == name ||
        entry.objectName == "Btn_" + name)
      return entry.objectName;
  for (const char* other : kOtherButtons)
    if (name == other || "Btn_" + name == other) return other;
  return {};
}

// Table order first, then the other buttons. The list comes from constants and not from the scene,
// so it can name a button that is not there at the moment.
std::vector<std::string> GameScreen::ButtonNames() {
  std::vector<std::string> names;
  for (const MenuEntry& entry : MenuEntries()) names.push_back(entry.objectName);
  names.insert(names.end(), std::begin(kOtherButtons), std::end(kOtherButtons));
  return names;
}

engine::GameObject* GameScreen::FindMenuButton(const std::string& name) {
  // The headless player asks for its buttons every frame: the last one found is kept by handle and given
  // again while it is still that button, live and shown (what the scene search would find first, as the
  // screen's button names are its own).
  struct Kept {
    std::string button;
    engine::Ref<engine::GameObject> go;
  };
  // Keyed by the name as asked, so Pet and Cats hold separate entries for one button. The map
  // lives as long as the program and can outlast a screen, hence handles and not raw pointers.
  static std::unordered_map<std::string, Kept> found;
  // An entry is added only on the first request, so the walk through the names happens once per
  // spelling. An unknown name is remembered too, as an empty string, and returns null without a
  // scene search from then on.
  auto [it, added] = found.try_emplace(name);
  Kept& kept = it->second;
  if (added) kept.button = MenuButtonName(name);
  if (kept.button.empty()) return nullptr;
  // The name is compared as well because an object can be renamed while its handle stays good. Any
  // failed test falls through to a new search.
  if (engine::GameObject* go = kept.go.get(); go && go->activeInHierarchy() && !go->isDestroying() && go->name() == kept.button)
    return go;
  engine::GameObject* go = engine::GameObject::Find(kept.button);
  // A failed search stores null, so the next call searches again and can find a button created
  // since.
  kept.go = go;
  return go;
}

// ---- what the subsystems ask of the game screen: its menu buttons by name
namespace {
// The comma expression sets the hook as a side effect of initialising this constant, whose value
// is not used. That happens during static initialisation, so static initialisers elsewhere cannot
// count on the hook being set yet.
[[maybe_unused]] const bool kServesSubsystems = (GameScreenHooks::findMenuButton = &GameScreen::FindMenuButton, true);
}  // namespace
