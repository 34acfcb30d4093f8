/*
 * Shows the reward earned while away, first as a badge and then as a full popup. Tapping the badge
 * passes its offer to the popup, whose first Init draws the items, stores the offer as opened and
 * pays experience and cat kills; a later Init of that stored offer only shows the kept items. The
 * goods wait for one of three claims: plain, for gems, or after an ad with a wheel multiplier. The
 * three meet in OnRewardReceived, which grants the goods, drops the stored offer and returns the
 * popup to its pool.
 */
#include "rewards/Popup_idle_reward.h"

#include <cmath>
#include <cstdio>

#include "combat/StatData.h"
#include "economy/AdmobManager.h"
#include "economy/Gacha.h"
#include "economy/Roulettes.h"
#include "economy/ShopManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/DataSoManager.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "pets/PetManager.h"
#include "rewards/ItemResult.h"
#include "rewards/PoolReturn.h"
#include "rewards/RebuildItemResults.h"
#include "rewards/RewardDropData.h"
#include "stages/StageManager.h"
#include "ui/AlarmPopup.h"
#include "ui/CanvasSystem.h"
#include "ui/UiBuilder.h"

namespace {
// Null without the data holder; callers then work without the stat bonuses.
const StatData* Stats() {
  DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath);
  return holder ? &*holder->StatData : nullptr;
}

// Row of the current normal stage, or of stage 1 while there is no StageManager. Null without the
// stage table, so callers test it before use.
const Entity_Stage::Param* NormalStageRow() {
  const TableManager* tables = TableManager::Instance();
  StageManager* stages = StageManager::Instance();
  if (!tables || !tables->entityStage) return nullptr;
  return tables->entityStage->TryRow(0, stages ? stages->GetStage(Dev::StageType::Normal) : 1);
}

// Doubles experience and cat kills below. Gold does not use it; IdleGold asks for the shop's gold
// buff instead.
bool DoubleBooster() {
  const ShopManager* shop = ShopManager::Instance();
  return shop && shop->HasDoubleBooster();
}

// The %g format drops trailing zeros, so 1 gives "1" and 1.5 gives "1.5".
std::string ScaleText(float scale) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(scale));
  return text;
}
}  // namespace

// ---- the badge

void Popup_idle_reward::Show(const IdleRewardState::Offer& offer) {
  // Instance is cleared only on destruction, so it may still point to a badge lying inactive in
  // its pool. Only an active one is updated in place.
  if (Popup_idle_reward* live = Instance.get(); live && live->gameObject()->activeInHierarchy()) {
    live->Init(offer);
    return;
  }
  CanvasSystem* canvases = CanvasSystem::Instance();
  // The badge goes to its own spot on the canvas system if there is one, otherwise to the main
  // canvas.
  engine::Transform* spot = canvases && canvases->Idle_reward_gold_Pos ? canvases->Idle_reward_gold_Pos.get()
                            : canvases ? canvases->canvas.get() : nullptr;
  // The offer is on, and kept, whether or not there is a screen to show it on.
  IdleRewardState::_isIdleReward = true;
  IdleRewardState::Keep(offer);
  ObjectCreator::CreateUiWithAction<Popup_idle_reward>(kTemplate, spot, engine::Vector3::zero(), engine::Vector3::one(),
                                                       [&offer](Popup_idle_reward* badge) {
                                                         badge->gameObject()->SetActive(true);
                                                         badge->Init(offer);
                                                       });
}

void Popup_idle_reward::Init(const IdleRewardState::Offer& value) {
  offer = value;
  // The grade is the index of the chest to show: grade 1 lights the second chest and hides the
  // others. A grade outside the list shows none.
  for (size_t i = 0; i < gradeRewardGo.size(); ++i)
    if (engine::GameObject* chest = gradeRewardGo[i].get()) chest->SetActive(static_cast<int>(i) == offer.grade);
  if (time) time->SetText(offer.time);
}

void Popup_idle_reward::OnEnable() {
  Instance = this;
  if (button && button->onClick.listenerCount() == 0) button->onClick.AddListener([this] { OnReward(); });
}

void Popup_idle_reward::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// Opening the popup is more than a display step, as its Init pays experience and cat kills for an
// offer not opened before. The badge goes back to its pool afterwards, so the popup is set up from
// a copy of the offer.
void Popup_idle_reward::OnReward() {
  CanvasSystem* canvases = CanvasSystem::Instance();
  const IdleRewardState::Offer shown = offer;
  ObjectCreator::CreateUiWithAction<Popup_full_idleReward>(
      Popup_full_idleReward::kTemplate, canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(),
      engine::Vector3::one(), [&shown](Popup_full_idleReward* popup) {
        popup->gameObject()->SetActive(true);
        popup->Init(shown);
      });
  ReturnToPool(*this, pooling.get());
}

// ---- the full popup

BigDouble Popup_full_idleReward::IdleGold(int kills) {
  const Entity_Stage::Param* row = NormalStageRow();
  if (!row) return BigDouble(0);
  BigDouble perMonster = BigDouble(row->mobGold);
  if (const StatData* stats = Stats()) {
    perMonster *= BigDouble(1) + stats->goldObtainStruct.GetGoldObtain() / BigDouble(100);
    perMonster *= BigDouble(1) + BigDouble(stats->idleGoldObtainStruct.GetGoldObtain()) / BigDouble(100);
  }
  const ShopManager* shop = ShopManager::Instance();
  const double count = shop && shop->IsGoldBuffActive() ? 2.0 * kills : kills;
  return perMonster * BigDouble(count);
}

// Turns the offer's row numbers into items, with the gold for the kills added last. It does more
// than build a list: a cat row makes a draw that grants the cat at once, so running it twice for
// one offer would grant cats twice. Init keeps the result for that reason.
std::vector<ItemResultDataPtr> Popup_full_idleReward::BuildList(const std::vector<int>& rows, int kills) {
  std::vector<ItemResultDataPtr> list;
  const TableManager* tables = TableManager::Instance();
  const Entity_Stage::Param* stage = NormalStageRow();
  const int sheet = stage ? stage->luckBoxNum : 0;
  const StatData* stats = Stats();
  const BigDouble obtain = stats ? stats->idleRewardObtainStruct.GetIdleRewardObtain() : BigDouble(0);
  for (int index : rows) {
    const Entity_Luck::Param* row = tables && tables->entityLuck ? tables->entityLuck->TryRow(sheet, index) : nullptr;
    if (!row || row->luckReward.empty()) continue;  // a row outside the sheet is skipped
    const auto type = static_cast<Dev::RewardType>(row->luckReward.front().type);
    if (type == Dev::RewardType::CatItem) {
      // A draw that yields no cat adds nothing to the list.
      if (std::optional<ItemResultData> cat = GameLogic::Gacha::LuckyBoxCatInit(sheet))
        list.push_back(std::make_shared<ItemResultData>(*cat));
      continue;
    }
    BigDouble value(row->luckReward.front().count);
    // A count of 200 with a bonus of 25 becomes 250. Cats have left the loop before this, and the
    // gold below carries its own bonuses instead.
    if (obtain > BigDouble(0)) value *= BigDouble(1) + obtain / BigDouble(100);
    list.push_back(std::make_shared<ItemResultData>(type, value));
  }
  list.push_back(std::make_shared<ItemResultData>(Dev::RewardType::Gold, IdleGold(kills)));
  return RebuildItemResults::ReturnItems(list, 1);
}

// Pays the experience for the kills and returns the amount. With mobExp 5, a ratio of 20, the
// double booster and 80 counted kills, it is 2 x 5 x 1.2 x 80 = 960. A missing stage row makes it
// 0, and missing stats leave out the ratio.
float Popup_full_idleReward::GrantIdleExp(int kills) {
  double n = kills;
  // From 10 kills on, a random 60 to 100 percent of them count, so 100 kills are paid as 60 to
  // 100. Fewer than 10 count in full.
  if (kills >= 10) n = std::nearbyint(kills * static_cast<double>(engine::Random::Global().Range(0.6f, 1.0f)));
  const Entity_Stage::Param* row = NormalStageRow();
  const StatData* stats = Stats();
  const double ratio = stats ? stats->expData.NormalExpRatio() : 0;
  const auto exp = static_cast<float>((DoubleBooster() ? 2 : 1) * (row ? row->mobExp : 0) * (1 + ratio / 100) * n);
  if (EventManager* bus = EventManager::Instance()) bus->expEvent.Invoke(exp);
  AlarmPopup::Show("방치 exp : " + FormatHelper::Format(BigDouble(exp), 2, true) + " 추가", AlarmPopupType::Temporary, 2);
  return exp;
}

// Deals the kills out one by one to randomly chosen pet groups; the first pet of a group receives
// the whole share. Ten kills over three groups may fall as 4, 3 and 3, credited as 8, 6 and 6 with
// the double booster. The early return also covers an empty group list, which would leave nothing
// to pick from.
void Popup_full_idleReward::GrantIdleCatKills(int kills) {
  PetManager* pets = PetManager::Instance();
  if (!pets || pets->petGroups.empty() || kills <= 0) return;
  std::vector<int> shares(pets->petGroups.size(), 0);
  // The drawn number indexes shares directly, so it has to stay below the number of groups.
  for (int i = 0; i < kills; ++i) ++shares[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(shares.size())))];
  const int factor = DoubleBooster() ? 2 : 1;
  // A group without pets is passed over, and its share is not dealt out again.
  for (size_t g = 0; g < shares.size(); ++g)
    if (shares[g] > 0 && !pets->petGroups[g].petItem.empty()) pets->petGroups[g].petItem.front().AddKillCount(shares[g] * factor);
}

// Maximum time and lucky box ratio go through %g, so 8 shows as "8" and 12.5 as "12.5"; the two
// time bonuses use the game's number format.
std::string Popup_full_idleReward::DetailsText(const IdleRewardData& d) {
  auto percent = [](double v) { return FormatHelper::Format(BigDouble(v), 2, true); };
  auto number = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return std::string(text);
  };
  return "마지막접속:" + d.lastRewardDate + "\n" + "유물시간:+" + percent(d.artifactTimeRatio) + "%\n" +
         "초월유물시간:+" + percent(d.t_artifactsIdleRewardTimeRatio) + "%\n" + "최대시간:" + number(d.maxtime) + "\n" +
         "방치시간:" + d.afktime + "\n" + "방치 몬스터킬수:" + std::to_string(d.killsPerMonster) + "\n" +
         "럭키박스:" + number(d.luckyBoxRatio) + "%";
}

// Fills the popup from a fresh or an already opened offer. Only the fresh one draws items and
// pays; the opened one is rebuilt from its stored items, so showing it again neither changes the
// list nor grants anything.
void Popup_full_idleReward::Init(const IdleRewardState::Offer& offer) {
  offer_ = offer;
  idleRewardData = offer.data;
  if (timeTmp) timeTmp->SetText(offer.time);
  // The popup comes from a pool and may still hold views of an earlier offer.
  ClearItems();
  itemResultDatas.clear();
  if (offer.opened) {
    for (const ItemResultData& item : offer.items) itemResultDatas.push_back(std::make_shared<ItemResultData>(item));
  } else {
    itemResultDatas = BuildList(offer.rows, offer.kills);
    // Paid on opening, whatever the claim: kept as paid, so a restart does not pay them twice.
    offer_.opened = true;
    offer_.items.clear();
    // The items are stored by value, so the kept offer does not share objects with the list on
    // screen.
    for (const ItemResultDataPtr& item : itemResultDatas) offer_.items.push_back(*item);
    IdleRewardState::Keep(offer_);
    // Paid only after the offer is stored as opened: if the game stops in between, the next Init
    // takes the opened branch and does not pay these again.
    GrantIdleExp(offer.kills);
    GrantIdleCatKills(offer.kills);
  }
  for (const ItemResultDataPtr& item : itemResultDatas) {
    // Cats have their own template and their own view list; ClearItems empties both lists.
    const bool cat = item->rewardType == Dev::RewardType::CatItem;
    ObjectCreator::CreateUiWithAction<ItemResult>(
        cat ? ItemResult_Cat::kTemplate : ItemResult::kTemplate, contentsTran.get(), engine::Vector3::zero(),
        engine::Vector3::one() * 0.8f, [&](ItemResult* view) {
          view->gameObject()->SetActive(true);
          view->Init(item);
          (cat ? _catItemResults : _itemResults).push_back(view);
        });
  }
  if (idleGoldObtainTmp) idleGoldObtainTmp->SetText(DetailsText(idleRewardData));
}

// The listeners are cleared before they are added, as a pooled popup is enabled many times and one
// tap would otherwise claim more than once.
void Popup_full_idleReward::OnEnable() {
  if (getReward) {
    getReward->onClick.RemoveAllListeners();
    getReward->onClick.AddListener([this] { GetReward(); });
  }
  if (getGemReward) {
    getGemReward->onClick.RemoveAllListeners();
    getGemReward->onClick.AddListener([this] { GetGemReward(); });
  }
  if (getAdsReward) {
    getAdsReward->onClick.RemoveAllListeners();
    getAdsReward->onClick.AddListener([this] { GetAdsReward(); });
  }
  // The popup may have been put away during an ad, so the mark is reset here; left set, it would
  // block the ad button on the next use.
  adBusy_ = false;
}

void Popup_full_idleReward::OnDisable() {
  if (getReward) getReward->onClick.RemoveAllListeners();
  if (getGemReward) getGemReward->onClick.RemoveAllListeners();
  if (getAdsReward) getAdsReward->onClick.RemoveAllListeners();
}

void Popup_full_idleReward::GetReward() { OnRewardReceived(1); }

// Nothing happens when the wallet is short: the popup stays open and the other claims remain. The
// index is checked before the balance is read, and the price is taken before the goods are
// granted.
void Popup_full_idleReward::GetGemReward() {
  GoodsManager* goods = GoodsManager::Instance();
  const auto gem = static_cast<size_t>(Dev::RewardType::Gem);
  if (!goods || gem >= goods->goodsDatas.size() || goods->GetGoodsValue(Dev::RewardType::Gem) < BigDouble(kGemPrice))
    return;
  GoodsData& wallet = goods->goodsDatas[gem];
  wallet.SetValue(wallet.Value() - BigDouble(kGemPrice));
  OnRewardReceived(kGemScale);
}

void Popup_full_idleReward::GetAdsReward() {
  // One ad at a time: the mark stays set through ad and wheel, and is cleared when the ad earns
  // nothing or the reward is received.
  if (adBusy_) return;
  adBusy_ = true;
  StartCoroutine(IeGetAdsReward());
}

// Owners of the ad remover go straight to the wheel. Others must watch the ad to the point where
// it is earned; if it is not, the button is freed and the offer stays open.
engine::Routine Popup_full_idleReward::IeGetAdsReward() {
  engine::Ref<Popup_full_idleReward> self(this);
  const ShopManager* shop = ShopManager::Instance();
  if (!shop || !shop->HasAdRemover()) {
    // The flag is shared with the callback, which can then still write to it if this routine has
    // ended.
    auto earned = std::make_shared<bool>(false);
    engine::Routine view = AdUtil::ViewRewardedAdOrSay([earned](bool e) { *earned = e; });
    co_await std::move(view);
    if (!*earned) {
      if (Popup_full_idleReward* popup = self.get()) popup->adBusy_ = false;
      co_return;
    }
  }
  // The popup may have gone during the ad, so it is looked up again before its members are
  // touched.
  Popup_full_idleReward* popup = self.get();
  if (!popup) co_return;
  CanvasSystem* canvases = CanvasSystem::Instance();
  ObjectCreator::CreateUiWithAction<PopUp_Full_adRulette>(
      PopUp_Full_adRulette::kTemplate, canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(),
      engine::Vector3::one(), [popup, self](PopUp_Full_adRulette* wheel) {
        popup->popupAdRulette = wheel;
        wheel->gameObject()->SetActive(true);
        // The wheel lands on its multiplier and closes itself; the goods are granted scaled by it.
        wheel->SetRewardCallback([self](float multiplier) {
          if (Popup_full_idleReward* shown = self.get()) shown->OnRewardReceived(multiplier);
        });
        wheel->Init();
      });
}

// Common end of the three claims. The scale applies to goods alone: at 1.5, a list of 1000 gold
// and a cat grants 1500 gold, and the cat stays as drawn.
void Popup_full_idleReward::OnRewardReceived(float rewardScale) {
  // Cats were granted by their draw when the popup opened; the claim credits the goods.
  std::vector<ItemResultDataPtr> goods;
  for (const ItemResultDataPtr& item : itemResultDatas)
    if (item->rewardType != Dev::RewardType::CatItem) goods.push_back(item);
  RewardDropData(goods, RewardPopupType::Popup_Reward, rewardScale);
  engine::Log::Info("idle reward: away " + idleRewardData.afktime + ", kills " + std::to_string(offer_.kills) +
                    ", claim x" + ScaleText(rewardScale));
  ++IdleRewardManager::claims;
  IdleRewardManager::claimedKills += offer_.kills;
  // Only whole minutes are counted, so 90.7 adds 90.
  IdleRewardManager::claimedMinutes += static_cast<int>(std::floor(offer_.minutes));
  ClearItems();
  popupAdRulette = nullptr;
  adBusy_ = false;
  // The stored offer is dropped after the grant; left in place, it could be shown and claimed
  // again.
  IdleRewardState::Forget();
  IdleRewardState::_isIdleReward = false;
  ReturnToPool(*this, pooling.get());
}

// Sends the item views back to their pools and forgets them. Emptying the lists matters because a
// pooled view may be in use elsewhere by the next call. Views that no longer exist are skipped.
void Popup_full_idleReward::ClearItems() {
  for (auto* list : {&_itemResults, &_catItemResults}) {
    for (engine::Ref<ItemResult>& view : *list)
      if (ItemResult* shown = view.get()) shown->Pooling();
    list->clear();
  }
}

// ---- templates

void Popup_idle_reward::Build(engine::GameObject& go) {
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({200, 200});
  auto* badge = go.AddComponent<Popup_idle_reward>();
  // The nearly clear image covers the whole badge and gives the button a surface to be tapped on.
  go.AddComponent<engine::Image>()->SetColor(engine::Color{0, 0, 0, 0.01f});
  badge->button = go.AddComponent<engine::Button>();
  const engine::Color chests[] = {{0.7f, 0.5f, 0.3f, 1}, {0.75f, 0.75f, 0.8f, 1}, {1, 0.8f, 0.2f, 1}};
  for (int i = 0; i < 3; ++i) {
    engine::RectTransform* chest = UiBuilder::Place("Chest" + std::to_string(i), &rect, engine::AnchorPreset::MiddleCenter,
                                                    engine::PivotPreset::MiddleCenter, {150, 120}, {0, 20});
    engine::Image* picture = UiBuilder::Panel(chest, chests[i]);
    picture->SetSprite("IdleChest" + std::to_string(i));
    // The chest pictures let taps through to that image.
    picture->SetRaycastTarget(false);
    // The order of adding is the grade order that Init relies on, here grades 0 to 2.
    badge->gradeRewardGo.push_back(chest->gameObject());
  }
  engine::RectTransform* label = UiBuilder::Place("Time", &rect, engine::AnchorPreset::BottonCenter,
                                                  engine::PivotPreset::BottomCenter, {260, 50}, {0, -30});
  badge->time = UiBuilder::RichLabel(label, "", 26);
  auto* pooling = ::AddUiPooling(go);
  badge->pooling = pooling;
}

void Popup_full_idleReward::Build(engine::GameObject& go) {
  using engine::AnchorPreset;
  using engine::PivotPreset;
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({1100, 900});
  UiBuilder::Panel(&rect, engine::Color{0.1f, 0.11f, 0.17f, 0.97f});
  auto* popup = go.AddComponent<Popup_full_idleReward>();
  engine::RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 90}, {0, 0});
  UiBuilder::Caption(title, "방치 보상", "Idle reward", 46)->SetBold(true);
  // The sections are stacked from the top edge: title to 90, time to 150, items from 160 to 540,
  // details from 545 to 785. Changing one height means moving those below it.
  engine::RectTransform* time = UiBuilder::Place("Time", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 60}, {0, -90});
  popup->timeTmp = UiBuilder::RichLabel(time, "", 36);
  engine::RectTransform* content = UiBuilder::Place("Contents", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1040, 380}, {0, -160});
  auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {180, 180};
  grid->spacing = {8, 8};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  // Five columns take 5 x 180 plus 4 x 8 = 932 of the 1040 width, and two rows take 368 of the 380
  // height.
  grid->constraintCount = 5;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  popup->contentsTran = content;
  engine::RectTransform* details = UiBuilder::Place("Details", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1000, 240}, {0, -545});
  popup->idleGoldObtainTmp = UiBuilder::RichLabel(details, "", 24, engine::TextAlign::Left);
  const engine::Color blue{0.22f, 0.38f, 0.72f, 1};
  // The button's own label stays empty because the caption on top carries both languages. At 320
  // wide and 340 apart, the three buttons keep a gap of 20.
  auto button = [&](const char* name, const char* ko, const char* en, float x, engine::Color color) {
    engine::Button* b = UiBuilder::Button(&rect, name, "", AnchorPreset::BottonCenter, {320, 100}, {x, 70}, color, 0.4f);
    UiBuilder::Caption(&b->transform(), ko, en, 34)->SetBold(true);
    return b;
  };
  popup->getReward = button("Btn_GetReward", "받기", "Claim", -340, blue);
  // Price and factor are fixed text here, so a change to kGemPrice or kGemScale needs this caption
  // changed too.
  popup->getGemReward = button("Btn_GetGemReward", "보석 100 x1.5", "100 gems x1.5", 0, engine::Color{0.55f, 0.25f, 0.7f, 1});
  popup->getAdsReward = button("Btn_GetAdsReward", "광고 보상", "Ad reward", 340, engine::Color{0.25f, 0.6f, 0.35f, 1});
  auto* pooling = ::AddUiPooling(go);
  popup->pooling = pooling;
}
