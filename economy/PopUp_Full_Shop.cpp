/*
 * Builds the shop popup in code and keeps the page in front matched to the tab held by
 * ShopManager. Build lays out one page, one scrolling grid and one tab button per Shop_Menu value,
 * then fills the grids with cards from the shop table. At run time OnEnable and Open both go
 * through Init, which selects a tab and ends in ShowPage. ShowPage reads the choice back from
 * ShopManager, so the manager's shopMenu is the shared state. Pages, tab names and contents are
 * all indexed by the numeric value of Shop_Menu.
 */
#include "economy/PopUp_Full_Shop.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/UiPooling.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableLanguage.h"
#include "foundation/tables/TableManager.h"
#include "ui/MenuOpener.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::PivotPreset;

namespace {
constexpr engine::Color kSheet{0.06f, 0.07f, 0.12f, 0.97f};
constexpr engine::Color kPage{0.09f, 0.1f, 0.16f, 1};
constexpr engine::Color kTab{0.2f, 0.26f, 0.42f, 1};
constexpr int kColumns = 4;
constexpr float kGap = 20;

struct TabName {
  const char* ko;
  const char* en;
};
// Indexed by the Shop_Menu value in Build, so the order must follow the enum and a new menu value
// needs an entry here.
constexpr TabName kTabNames[] = {{"패키지", "Packages"}, {"보석", "Gems"}, {"티켓", "Tickets"}, {"코인", "Coins"}, {"패스", "Passes"}};

// The tab a sheet fills: by its name, else by its place.
Shop_Menu MenuOf(const std::string& sheetName, size_t index) {
  // A name that parses wins over position. Otherwise, with five menus, the sheet at index 2 goes
  // to tab 2 and one at index 7 is clamped to tab 4, so extra sheets share the last tab.
  if (auto menu = EnumParse<Shop_Menu>(sheetName, true)) return *menu;
  return static_cast<Shop_Menu>(std::min<size_t>(index, EnumCount<Shop_Menu>() - 1));
}
}  // namespace

void PopUp_Full_Shop::OnEnable() {
  ShopManager* shop = ShopManager::Instance();
  if (!shop) return;  // a template built outside the game
  // Subscribes once per manager: reopening under the same manager adds no second listener, while a
  // new manager's id replaces the subscription. OnDisable leaves it in place, so a hidden popup
  // still follows menu changes.
  if (shop->id() != followed_) {
    followed_ = shop->id();
    menuEvent_ = shop->menuChange.AddListener(this, [this] { ShowPage(); });
  }
  Init(shop->shopMenu);
}

void PopUp_Full_Shop::OnDisable() {}

void PopUp_Full_Shop::Init(Shop_Menu menuType) {
  for (const auto& tab : btnSetAsLastSibling)
    if (BtnSetAsLastSibling_Shop_Active* button = tab.get(); button && button->MenuType() == menuType) button->OnSelected();
  // Marks the chosen tab itself: on the first opening the tabs have not listened yet.
  for (const auto& tab : btnSetAsLastSibling)
    if (BtnSetAsLastSibling_Shop_Active* button = tab.get()) button->GetBtn();
  ShowPage();
}

// Pages are never deactivated here, only reordered among their siblings, the last being drawn on
// top. Without a manager the Package page is chosen; an index beyond the built pages changes
// nothing.
void PopUp_Full_Shop::ShowPage() {
  const ShopManager* shop = ShopManager::Instance();
  const size_t index = static_cast<size_t>(shop ? shop->shopMenu : Shop_Menu::Package);
  if (index < pages.size())
    if (engine::Transform* page = pages[index].get()) page->SetAsLastSibling();
}

// Linear search in build order; null when no card carries the product.
Slot_shop* PopUp_Full_Shop::Slot(ShopProductType product) const {
  for (const auto& ref : slots)
    if (Slot_shop* slot = ref.get(); slot && slot->shopProductType == product) return slot;
  return nullptr;
}

PopUp_Full_Shop* PopUp_Full_Shop::Open(Shop_Menu menuType) {
  engine::GameObject* go = MenuOpener::CreateMenu(kTemplate);
  PopUp_Full_Shop* popup = go ? go->GetComponent<PopUp_Full_Shop>() : nullptr;
  // Runs after the menu exists, so the requested tab overrides the one OnEnable took from the
  // manager.
  if (popup) popup->Init(menuType);
  return popup;
}

void PopUp_Full_Shop::Build(engine::GameObject& go) {
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({1920, 1080});
  UiBuilder::Panel(&rect, kSheet);
  auto* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 110}, {0, -10});
  UiBuilder::Caption(title, "상점", "Shop", 56)->SetBold(true);
  const bool active = go.activeSelf();
  // Kept inactive while building, so OnEnable does not run before the pages and tabs it walks
  // through exist. The previous state is restored at the end.
  go.SetActive(false);
  auto* popup = go.AddComponent<PopUp_Full_Shop>();
  const bool en = TableLanguage::IsEnglish();

  // The pages first, so the tabs above them stay on top.
  auto* pagesRect = UiBuilder::Place("Pages", &rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-80, -270}, {0, -115});
  const int tabs = EnumCount<Shop_Menu>();
  std::vector<engine::RectTransform*> contents;
  for (int t = 0; t < tabs; ++t) {
    const auto menu = static_cast<Shop_Menu>(t);
    auto* page = UiBuilder::Place("Page_" + EnumToString(menu), pagesRect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                  {0, 0}, {0, 0});
    UiBuilder::Panel(page, kPage);
    page->gameObject()->AddComponent<engine::Mask>();
    auto* scroll = page->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    auto* content = UiBuilder::Place("Content", page, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 0}, {0, -kGap});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {Slot_shop::kWidth, Slot_shop::kHeight};
    grid->spacing = {kGap, kGap};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kColumns;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    scroll->content = content;
    // Pushed in enum order, because ShowPage and the tabs look pages up by menu value.
    popup->pages.emplace_back(&page->transform());
    contents.push_back(content);
  }

  // One card a row, on its sheet's tab.
  std::vector<int> counts(static_cast<size_t>(tabs), 0);
  // Without the shop table the pages and tabs are still built, just with no cards.
  const TableManager* tables = TableManager::Instance();
  if (tables && tables->entityShop) {
    const auto& sheets = tables->entityShop->sheets;
    for (size_t s = 0; s < sheets.size(); ++s) {
      const size_t tab = static_cast<size_t>(MenuOf(sheets[s].name, s));
      for (const auto& row : sheets[s].list) {
        auto* card = UiBuilder::Place("Slot_" + row.productId, contents[tab], AnchorPreset::TopLeft, PivotPreset::TopLeft,
                                      {Slot_shop::kWidth, Slot_shop::kHeight}, {0, 0});
        Slot_shop::Build(*card->gameObject());
        auto* slot = card->gameObject()->GetComponent<Slot_shop>();
        slot->productId = row.productId;
        // An id outside the enum still gets a card, titled with the row's own name.
        if (auto product = EnumParse<ShopProductType>(row.productId)) slot->shopProductType = *product;
        else if (engine::Text* name = slot->titleTmp.get()) name->SetText(row.Kname());
        popup->slots.emplace_back(slot);
        // Counted per tab rather than per sheet, since several sheets can land on the same tab.
        ++counts[tab];
      }
    }
  }
  for (int t = 0; t < tabs; ++t) {
    // Rounds up to whole rows: 9 cards in 4 columns give 2.25, so 3 rows. The float cast matters,
    // as integer division would drop the partial row and cut the scroll height short.
    const float lines = std::ceil(static_cast<float>(counts[static_cast<size_t>(t)]) / kColumns);
    contents[static_cast<size_t>(t)]->SetSizeDelta({0, lines * (Slot_shop::kHeight + kGap) + kGap});
  }

  // The tabs over the pages, then the close button over everything.
  for (int t = 0; t < tabs; ++t) {
    const auto menu = static_cast<Shop_Menu>(t);
    // Centres the row of tabs: with five, the x offsets are -700, -350, 0, 350 and 700, leaving 30
    // between tabs 320 wide.
    engine::Button* tab = UiBuilder::Button(&rect, "Tab_" + EnumToString(menu), en ? kTabNames[t].en : kTabNames[t].ko,
                                            AnchorPreset::TopCenter, {320, 84},
                                            {(static_cast<float>(t) - (tabs - 1) / 2.0f) * 350, -140}, kTab, 0.45f);
    auto* mark = UiBuilder::Place("Selected", &tab->transform(), AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter,
                                  {0, 8}, {0, 0});
    // The mark lies over the tab's bottom edge, so it must not catch clicks meant for the button.
    UiBuilder::Panel(mark, engine::Color{0.95f, 0.8f, 0.3f, 1})->SetRaycastTarget(false);
    auto* button = tab->gameObject()->AddComponent<BtnSetAsLastSibling_Shop_Active>();
    button->shopMenuType = menu;
    button->thisBtn = tab;
    button->activeMenuGo = mark->gameObject();
    button->targetTran = popup->pages[static_cast<size_t>(t)].get();
    popup->btnSetAsLastSibling.emplace_back(button);
  }
  UiBuilder::CloseButton(&rect, go);
  ::AddUiPooling(go);
  go.SetActive(active);
}

// Open requests the menu by this same kTemplate name.
void PopUp_Full_Shop::Register() { PoolSoManager::RegisterUiTemplate(kTemplate, &PopUp_Full_Shop::Build); }
