/*
 * Builds the draw popup and runs a paid draw from button press to shown results. A press on a
 * GachaBtn passes its checks, pays the gems and asks GameLogic::Gacha for the items; Result then
 * opens the result window, and IeGachaResult spawns one pooled GachaResult per item, adds the exp
 * and either repeats in auto mode or unlocks the popup. The popup's start and end events lock and
 * release the buttons, while event_Gacha refreshes the level bars. Which page shows follows
 * GachaManager's selected draw type. Register has to run before anything is created from the
 * template names used here.
 */
#include "economy/PopUp_Full_Gacha.h"

// Sections: the count buttons, the result items, the level bars, the rates, the popup, the build

#include <cstdio>
#include <stdexcept>

#include "economy/Gacha.h"
#include "economy/GachaManager.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Routine.h"
#include "foundation/UiPooling.h"
#include "foundation/Admin.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GoodsManager.h"
#include "foundation/ImageSoManager.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/tables/CatTables.h"
#include "foundation/tables/GrowthTables.h"
#include "foundation/tables/ShopTables.h"
#include "foundation/tables/TableLanguage.h"
#include "foundation/tables/TableManager.h"
#include "growth/UpgradeManager.h"
#include "pets/PetManager.h"
#include "server/SaveManager.h"
#include "ui/BtnCloseSystem.h"
#include "ui/ColorManager.h"
#include "ui/FxUtility.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationUtil.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::PivotPreset;

namespace {
// Bounds CheckCount and sets how many buttons each page gets. The grid layouts in
// PopUp_Full_Gacha::Init are indexed by the same values, so a further count needs a further layout
// row there.
constexpr int kCounts = EnumCount<Dev::GachaCountType>();

// Throws std::invalid_argument for a value outside the enum, with `where` naming the caller. Code
// that runs after it can use the count as a table index without testing for negatives.
void CheckCount(Dev::GachaCountType count, const char* where) {
  const int value = static_cast<int>(count);
  if (value < 0 || value >= kCounts)
    throw std::invalid_argument(std::string(where) + ": gachaCountType " + std::to_string(value) + " is not a count");
}

// Null when there is no GoodsManager or its list is too short to hold the gem entry. The pointer
// goes into the manager's own list, so callers fetch it anew instead of keeping it.
GoodsData* Gems() {
  GoodsManager* goods = GoodsManager::Instance();
  const auto gem = static_cast<size_t>(Dev::RewardType::Gem);
  return goods && gem < goods->goodsDatas.size() ? &goods->goodsDatas[gem] : nullptr;
}

// The text is dropped silently when no toast handler has been set.
void Toast(const std::string& text) {
  if (DebugUtil::showToast) DebugUtil::showToast(text, 2);
}

// An empty lookup result falls back to the key itself, so a missing text shows up on screen as its
// key and not as a blank.
std::string KeyText(const char* key) {
  std::string text = LocalizationManager::Text(key);
  return text.empty() ? key : text;
}

// Null until the records exist. A negative kind turns into a huge size_t, so the single comparison
// rejects both ends of the range.
GachaData* RecordOf(Dev::GachaType kind) {
  GachaManager* gacha = GachaManager::Instance();
  const auto i = static_cast<size_t>(kind);
  return gacha && i < gacha->gachaDatas.size() ? &gacha->gachaDatas[i] : nullptr;
}

// Counts as level 0 while there is no record, which makes CatWeights choose the first sheet.
int CatLevel() {
  const GachaData* cats = RecordOf(Dev::GachaType::Pet);
  return cats ? cats->Lv() : 0;
}

// The cat grade weights at the current draw level (the last sheet past the end).
const Entity_GachaDataCat::Sheet* CatWeights() {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityGachaDataCat || tables->entityGachaDataCat->sheets.empty()) return nullptr;
  const auto& sheets = tables->entityGachaDataCat->sheets;
  // Clamped at both ends: with 10 sheets, level 3 takes sheet 3, level 12 takes sheet 9 and a
  // negative level takes sheet 0.
  return &sheets[std::min(static_cast<size_t>(std::max(CatLevel(), 0)), sheets.size() - 1)];
}

// The member pointer chooses which of the ImageSO lists is wanted, so one null check serves them
// all. A null result can go straight into Pick.
const SpriteList* Sprites(SpriteList ImageSO::*list) {
  const Admin* admin = Admin::Instance();
  return admin && admin->imageSoManager ? &(admin->imageSoManager->*list) : nullptr;
}

// A null list, an index out of range or an empty entry leaves the image as it was, so callers may
// pass drawn indexes unchecked.
void Pick(const SpriteList* list, int index, engine::Image* image) {
  if (list && image && index >= 0 && index < static_cast<int>(list->size()) && (*list)[static_cast<size_t>(index)])
    image->SetSprite((*list)[static_cast<size_t>(index)]->name);
}
}  // namespace

// ---- the count buttons

std::optional<GachaBtn::Price> GachaBtn::Row() const {
  // The count is checked first because the ReadRow overrides test only the upper end of the row
  // index. A missing row is logged once per button: this runs again on every goods update and
  // would otherwise flood the log.
  CheckCount(gachaCountType, "GachaBtn");
  std::optional<Price> price = ReadRow(static_cast<int>(gachaCountType));
  if (!price && !warnedRow_) {
    warnedRow_ = true;
    engine::Log::Error("GachaBtn: no draw row " + std::to_string(static_cast<int>(gachaCountType)) + " for " +
                       Dev::ToString(Kind()));
  }
  return price;
}

bool GachaBtn::GoodsCheck() const {
  const std::optional<Price> price = Row();
  const GoodsData* gems = Gems();
  // A price of zero or less counts as not affordable. With a price of 300, 300 gems pass and 299
  // do not.
  return price && gems && price->pay > 0 && gems->Value() >= BigDouble(price->pay);
}

void GachaBtn::SetBtnTmp() {
  const std::optional<Price> price = Row();
  if (engine::Button* button = thisBtn.get()) button->SetInteractable(price.has_value());  // a press cut short left it off
  // Without a row the button is already switched off, and its label keeps the text it had.
  if (!price) return;
  std::string builder;
  if (engine::Text* text = thisTmp.get())
    text->SetText(LocalizationUtil::GetGachaTypeDesc(builder, KeyText(LabelKey()), price->count, price->pay));
}

void GachaBtn::ButtonInit() {
  const ColorManager* colors = ColorManager::Instance();
  engine::Image* image = thisBtnImg.get();
  if (!image || !colors || colors->btnOnOffColorList.size() < 2) return;
  // Only the tint changes: entry 0 when the gems suffice, entry 1 when they do not. The button
  // stays pressable in both cases so that IeGacha can answer a press with the not-enough message.
  image->SetColor(colors->btnOnOffColorList[GoodsCheck() ? 0 : 1]);
}

// Everything subscribed here is undone in OnDisable, so opening the popup again does not stack
// listeners.
void GachaBtn::OnEnable() {
  SetBtnTmp();
  ButtonInit();
  if (EventManager* bus = EventManager::Instance())
    goodsSub_ = bus->event_GoodsUpdateEvent.AddListener(this, [this] { ButtonInit(); });
  // A button that already carries a persistent listener gets no second handler.
  if (engine::Button* button = thisBtn.get(); button && button->onClick.GetPersistentEventCount() == 0)
    button->onClick.AddListener([this] { Gacha(); });
  if (PopUp_Full_Gacha* owner = popup.get()) {
    // Start first, end second: OnDisable finds out which event a subscription belongs to from its
    // position in subs_, so this order must stay.
    subs_.push_back(owner->GachaStartEvent.AddListener(this, [this] {
      if (engine::Button* b = thisBtn.get()) b->SetInteractable(false);
    }));
    subs_.push_back(owner->GachaEndEvent.AddListener(this, [this] {
      // The end of a press does not switch on a button that has no table row.
      if (engine::Button* b = thisBtn.get()) b->SetInteractable(Row().has_value());
    }));
  }
}

void GachaBtn::OnDisable() {
  if (EventManager* bus = EventManager::Instance(); bus && goodsSub_) bus->event_GoodsUpdateEvent.RemoveListener(goodsSub_);
  goodsSub_ = {};
  if (engine::Button* button = thisBtn.get()) button->onClick.RemoveAllListeners();
  // Even positions go back to the start event and odd ones to the end event, matching the order in
  // OnEnable. With the popup gone, the handles are simply dropped.
  if (PopUp_Full_Gacha* owner = popup.get())
    for (size_t i = 0; i < subs_.size(); ++i)
      (i % 2 == 0 ? owner->GachaStartEvent : owner->GachaEndEvent).RemoveListener(subs_[i]);
  subs_.clear();
  // A press cut short never reaches the end of IeGachaResult, which normally lowers this flag.
  // Left raised, it would make Gacha refuse every later press.
  busy_ = false;
}

void GachaBtn::Gacha() {
  // Raised once a press is about to pay and lowered when its results are done, so a second press
  // in between cannot pay again. A refused press never raises it.
  if (busy_) return;
  StartCoroutine(IeGacha(), "IeGacha");
}

// Has no wait of its own: checks, payment and the request for the draw happen in one go. The rest
// of the press continues in Result, which Randomfloat calls with the drawn items.
engine::Routine GachaBtn::IeGacha() {
  const std::optional<Price> price = Row();
  PopUp_Full_Gacha* owner = popup.get();
  if (!price || !owner) co_return;
  // Both refusals, this one and the gem check below, stand before the payment because nothing
  // after it gives the gems back.
  if (RefusesBeforePaying()) co_return;
  if (!GoodsCheck()) {
    DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
    if (CountsRefusal()) MissionUtil::IncreaseMissionCount(Dev::MissionType::GachaDataCat_Count, 1);
    co_return;
  }
  busy_ = true;
  GoodsData* gems = Gems();
  // GoodsCheck has just shown that the gem entry exists and covers the price, and nothing waits in
  // between, so the pointer is not null and the value cannot drop below zero. 1000 gems at a price
  // of 300 leave 700.
  gems->SetValue(gems->Value() - BigDouble(price->pay));
  if (engine::GameObject* group = owner->gachaTypeGo.get()) group->SetActive(false);
  // Items of the previous press go back before new ones are placed under the same root. After an
  // auto repeat the root is already empty and this does nothing.
  owner->ReturnResults();
  // The stop button appears only when this press may repeat itself.
  if (engine::Button* stop = owner->autoStopBtn.get()) stop->gameObject()->SetActive(owner->autoGacha);
  // Reaches each enabled button of the popup, so no other count can be pressed while this draw
  // runs.
  owner->GachaStartEvent.Invoke();
  if (engine::Button* button = thisBtn.get()) button->SetInteractable(false);
  Randomfloat(price->count);
}

void GachaBtn::Result(std::vector<GachaDrawn> drawn) {
  PopUp_Full_Gacha* owner = popup.get();
  if (!owner) return;
  // Passing false shrinks the button group to nothing but keeps it active. This button lies in
  // that group and runs the result coroutine, so deactivating the group would trigger OnDisable in
  // the middle of the press.
  owner->SetGachaTypeGo(Kind(), false);
  if (engine::GameObject* window = owner->itemWindow.get()) window->SetActive(true);
  owner->Init(gachaCountType);
  StartCoroutine(IeGachaResult(std::move(drawn)), "IeGachaResult");
}

engine::Routine GachaBtn::IeGachaResult(std::vector<GachaDrawn> drawn) {
  PopUp_Full_Gacha* owner = popup.get();
  if (!owner) co_return;
  // Besides keeping the player in the window, a hidden close button under an open window is how
  // HandleMenuChange recognises a press that is still showing its results.
  if (engine::Button* close = owner->itemWindowCloseBtn.get()) close->gameObject()->SetActive(false);
  GachaData* record = RecordOf(Kind());
  for (size_t k = 0; k < drawn.size(); ++k) {
    // Staggers the items: with an interval of 0.1 seconds the first one waits 0.1 and the third
    // 0.3.
    const float delay = intervalTime * static_cast<float>(k + 1);
    // Copied into locals so the callback below captures values and does not depend on the loop or
    // on this button.
    const Dev::GachaCountType count = gachaCountType;
    const GachaDrawn item = drawn[k];
    ObjectCreator::CreateUiWithAction<GachaResult>(ItemTemplate(), owner->itemRoot.get(), engine::Vector3::zero(),
                                                   engine::Vector3::one(), [delay, count, item](GachaResult* shown) {
                                                     // Count and delay must be set before Show, because
                                                     // Show leads to Init, which checks the count and
                                                     // starts the coroutine that waits for delayTime.
                                                     shown->gachaCountType = count;
                                                     shown->delayTime = delay;
                                                     shown->Show(item);
                                                   });
    ++GachaManager::itemsDrawn;
    PerItem();
  }
  // Runs after the draw, so all items of one press were drawn with the weights of the level before
  // it, even when the press itself brings a level up.
  if (record) record->GainItems(static_cast<int>(drawn.size()));  // one exp an item, saved once
  // Must follow GainItems: the level bars refresh on this event and read the record's new exp and
  // level.
  if (EventManager* bus = EventManager::Instance()) bus->event_Gacha.Invoke();
  co_await engine::WaitForSeconds(WaitAfter());
  // Fetched again because the popup may have gone away during the wait.
  owner = popup.get();
  if (!owner) co_return;
  const std::optional<Price> price = Row();
  // Auto goes on while the switch is on, the row exists and the gems cover another press. When the
  // gems run out, the ordinary ending below is used and no alert appears.
  if (owner->autoGacha && price && GoodsCheck()) {
    owner->ReturnResults();
    // Has to be lowered before Gacha, which would otherwise return at once. GachaEndEvent is not
    // raised between repeats, so the buttons stay locked.
    busy_ = false;
    Gacha();
    co_return;
  }
  // The ordinary ending brings back the buttons, the close button and the auto switch. The result
  // window stays open with its items until the player closes it, which runs StartPooling.
  owner->SetGachaTypeGo(Kind(), true);
  if (engine::Button* close = owner->itemWindowCloseBtn.get()) close->gameObject()->SetActive(true);
  if (engine::Button* stop = owner->autoStopBtn.get()) stop->gameObject()->SetActive(false);
  if (engine::GameObject* group = owner->gachaTypeGo.get()) group->SetActive(true);
  // Lowered before the end event, so a button is not switched on again while its own press still
  // counts as running.
  busy_ = false;
  owner->GachaEndEvent.Invoke();
}

// Prices come from the first sheet at each draw level, whereas the grade weights come from the
// sheet CatWeights picks for the level.
std::optional<GachaBtn::Price> GachaBtn_Cat::ReadRow(int row) const {
  const TableManager* tables = TableManager::Instance();
  const auto* sheet = tables && tables->entityGachaDataCat && !tables->entityGachaDataCat->sheets.empty()
                          ? &tables->entityGachaDataCat->sheets[0]
                          : nullptr;
  if (!sheet || static_cast<size_t>(row) >= sheet->list.size()) return std::nullopt;
  const auto& r = sheet->list[static_cast<size_t>(row)];
  return Price{r.gachaNumber, r.pay};
}

void GachaBtn_Cat::Randomfloat(int count) {
  const auto* weights = CatWeights();
  // Without a weight table an empty list is passed on.
  GameLogic::Gacha::CatInit(count, weights ? weights->gachaProbability : std::vector<float>{},
                            [this](GameLogic::Gacha::CatQueue& queue) {
                              std::vector<GachaDrawn> drawn;
                              // Empties the queue from the front, so the items are shown in the
                              // order they were drawn. Each pair holds the grade first and the
                              // cat's index second.
                              for (; !queue.empty(); queue.pop()) drawn.push_back({queue.front().first, queue.front().second});
                              Result(std::move(drawn));
                            });
}

// Called once per item, so a press for ten cats raises each event ten times.
void GachaBtn_Cat::PerItem() const {
  if (EventManager* bus = EventManager::Instance()) {
    bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_GachaDataCat_Count);
    bus->DailyQuestEvent.Invoke(Dev::DailyQuestType::Daily_QuestGachaDataCat_Count);
  }
}

namespace {
std::vector<GachaDrawn> Types(GameLogic::Gacha::IndexQueue& queue) {
  std::vector<GachaDrawn> drawn;
  // Artifacts have no grade. The -1 fills the field, and the artifact items read only the index.
  for (; !queue.empty(); queue.pop()) drawn.push_back({-1, queue.front()});
  return drawn;
}
}  // namespace

std::optional<GachaBtn::Price> GachaBtn_Artifact::ReadRow(int row) const {
  const TableManager* tables = TableManager::Instance();
  const auto* sheet = tables && tables->gachaDataArtifacts && !tables->gachaDataArtifacts->sheets.empty()
                          ? &tables->gachaDataArtifacts->sheets[0]
                          : nullptr;
  // A row with no positive price is treated as missing, so the button is switched off as a whole
  // and not merely tinted as too expensive.
  if (!sheet || static_cast<size_t>(row) >= sheet->list.size() || sheet->list[static_cast<size_t>(row)].pay <= 0)
    return std::nullopt;
  const auto& r = sheet->list[static_cast<size_t>(row)];
  return Price{r.gachaNumber, r.pay};
}

// Stops the press with a message when CanDraw finds nothing left to draw, before any gems are
// taken.
bool GachaBtn_Artifact::RefusesBeforePaying() const {
  if (GameLogic::Gacha::CanDraw(Dev::GachaType::Artifact)) return false;
  Toast(KeyText("AllArtifactsLv110"));
  return true;
}

void GachaBtn_Artifact::Randomfloat(int count) {
  // The callback captures this local by reference, so ArtifactInit has to call it before
  // returning; storing it for later would leave a dangling reference.
  bool called = false;
  GameLogic::Gacha::ArtifactInit(count, [this, &called](GameLogic::Gacha::IndexQueue& queue) {
    called = true;
    Result(Types(queue));
  });
  // The mission moves by the whole count in one step, and only when the draw delivered its items.
  if (called) MissionUtil::IncreaseMissionCount(Dev::MissionType::GachaDataArtifacts_Count, count);
}

void GachaBtn_Artifact::PerItem() const {
  if (EventManager* bus = EventManager::Instance()) bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_GachaDataArtifacts_Count);
}

std::optional<GachaBtn::Price> GachaBtn_TranscendentArtifact::ReadRow(int row) const {
  const TableManager* tables = TableManager::Instance();
  const auto* table = tables ? tables->entityTranscendentGachaArtifacts.get() : nullptr;
  const auto* sheet = table && !table->sheets.empty() ? &table->sheets[0] : nullptr;
  if (!sheet || static_cast<size_t>(row) >= sheet->list.size()) return std::nullopt;
  const auto& r = sheet->list[static_cast<size_t>(row)];
  return Price{r.gachaNumber, static_cast<double>(r.pay)};
}

bool GachaBtn_TranscendentArtifact::RefusesBeforePaying() const {
  if (GameLogic::Gacha::CanDraw(Dev::GachaType::TranscendentArtifacts)) return false;
  Toast(KeyText("AllTranscendentArtifactsLv100"));
  return true;
}

void GachaBtn_TranscendentArtifact::Randomfloat(int count) {
  GameLogic::Gacha::TranscendentInit(count, [this](GameLogic::Gacha::IndexQueue& queue) { Result(Types(queue)); });
}

// Counts toward the same achievement as the ordinary artifacts.
void GachaBtn_TranscendentArtifact::PerItem() const {
  if (EventManager* bus = EventManager::Instance()) bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_GachaDataArtifacts_Count);
}

// ---- the result items

void GachaResult::Show(const GachaDrawn& drawn) {
  // Fill stores the drawn values and the overridden Init then displays them, so the order cannot
  // be swapped.
  Fill(drawn);
  Init();
}

// The part shared by all kinds. Each override calls it first, sets its own pictures and text and
// then starts IeDelay. Items are pooled, so everything an earlier use may have changed is set
// again here.
void GachaResult::Init() {
  CheckCount(gachaCountType, "GachaResult");
  if (engine::Text* text = thisTmp.get()) text->SetFontSize(40);
  if (engine::Image* bg = bgImg.get()) bg->SetColor(engine::Color::white());
  // An effect left over from the item's previous use goes back to its pool, or it would show on
  // the new item.
  if (engine::Transform* effects = fx.get(); effects && effects->childCount() > 0)
    if (Pooling* link = effects->GetChild(0)->gameObject()->GetComponent<Pooling>()) link->SetPooling();
  // Created on the first use only and kept for later ones; TweenStart restarts it each time.
  if (!_tween) _tween = FxUtility::PlayBounceTween(&transform(), canvasGroup.get(), [this] { Fx(); }, {});
  if (engine::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(1);
  // Scale zero keeps the item out of sight until its delay has passed. TweenStart then brings it
  // up.
  transform().SetLocalScale(engine::Vector3::zero());
  // Tells the popup's OnDisable that there is something to save.
  if (GachaManager* gacha = GachaManager::Instance()) gacha->hasDoneGacha = true;
}

// Without a tween the item jumps to full size, since it would otherwise stay at the zero scale
// Init gave it.
void GachaResult::TweenStart() {
  if (_tween) _tween->Restart();
  else transform().SetLocalScale(engine::Vector3::one());
}

engine::Routine GachaResult::IeDelay() {
  co_await engine::WaitForSeconds(delayTime);
  TweenStart();
}

void GachaResult_Pet::Fill(const GachaDrawn& drawn) {
  // An invalid grade is named E, while the raw number is still stored for the frame lookup. A
  // grade of -1 is therefore labelled E, and Pick leaves the frame picture unchanged.
  const auto grade = drawn.grade >= 0 && drawn.grade < EnumCount<Dev::PetGradeType>()
                         ? static_cast<Dev::PetGradeType>(drawn.grade)
                         : Dev::PetGradeType::E;
  gachaResultData = {drawn.grade, drawn.index, Dev::ToString(grade), grade};
}

void GachaResult_Pet::Init() {
  GachaResult::Init();
  if (engine::Text* text = thisTmp.get()) text->SetText(FormatHelper::FormatSpriteName(gachaResultData.gradeName));
  Pick(Sprites(&ImageSO::catSpr), gachaResultData.petIdx, portImg.get());
  Pick(Sprites(&ImageSO::catFrameSpr), gachaResultData.grade, frameGradeImage.get());
  StartCoroutine(IeDelay(), "IeDelay");
}

void GachaResult_Pet::Fx() {
  // Only grades above S get the extra effect. None is excluded by name, so its place in the enum
  // does not matter.
  if (gachaResultData.petGradeType <= Dev::PetGradeType::S || gachaResultData.petGradeType == Dev::PetGradeType::None)
    return;
  ObjectCreator::CreateUiWithAction<engine::GameObject>("GachaGradeFx", fx.get(), engine::Vector3::zero(),
                                                        engine::Vector3::one());
}

void GachaResult_Artifact::Fill(const GachaDrawn& drawn) { ArtifactsType = static_cast<Dev::ArtifactsType>(drawn.index); }

void GachaResult_Artifact::Init() {
  GachaResult::Init();
  // Cleared because an artifact has no grade to show.
  if (engine::Text* text = thisTmp.get()) text->SetText("");
  Pick(Sprites(&ImageSO::artifactSprs), static_cast<int>(ArtifactsType), portImg.get());
  StartCoroutine(IeDelay(), "IeDelay");
}

void GachaResult_TranscendentArtifact::Fill(const GachaDrawn& drawn) {
  artifactsType = static_cast<Dev::TranscendentArtifactsType>(drawn.index);
}

void GachaResult_TranscendentArtifact::Init() {
  GachaResult::Init();
  if (engine::Text* text = thisTmp.get()) text->SetText("");
  Pick(Sprites(&ImageSO::transcendentArtifactSprs), static_cast<int>(artifactsType), portImg.get());
  StartCoroutine(IeDelay(), "IeDelay");
}

// ---- the level bars

void GachaSlider::Start() { Init(); }

void GachaSlider::OnEnable() {
  if (EventManager* bus = EventManager::Instance()) gachaSub_ = bus->event_Gacha.AddListener(this, [this] { Init(); });
  // Added on each enable and removed on each disable, and skipped when the button already has a
  // persistent listener.
  if (engine::Button* button = rewardBtn.get(); button && button->onClick.GetPersistentEventCount() == 0)
    button->onClick.AddListener([this] { GetReward(); });
  // Exp or level may have changed while the bar was hidden and not listening.
  Init();
}

void GachaSlider::OnDisable() {
  if (EventManager* bus = EventManager::Instance(); bus && gachaSub_) bus->event_Gacha.RemoveListener(gachaSub_);
  gachaSub_ = {};
  if (engine::Button* button = rewardBtn.get()) button->onClick.RemoveAllListeners();
}

void GachaSlider::Init() {
  // Only cats and artifacts have a ladder, so a bar set to another kind is a setup error and
  // throws.
  if (gachaType != Dev::GachaType::Pet && gachaType != Dev::GachaType::Artifact)
    throw std::invalid_argument("GachaSlider: gachaType " + Dev::ToString(gachaType) + " has no level bar");
  const GachaData* record = RecordOf(gachaType);
  if (!record) return;
  if (engine::Text* text = gachaLvText.get()) text->SetText("Lv." + std::to_string(record->ShownLevel()));
  const int need = record->NextExp();
  // 30 exp of 120 fill a quarter of the bar. A need of zero shows a full bar and avoids the
  // division, and clamping keeps the value between 0 and 1.
  if (engine::Slider* bar = slider.get())
    bar->SetValue(need > 0 ? std::clamp(static_cast<float>(record->Exp()) / static_cast<float>(need), 0.0f, 1.0f) : 1.0f);
  if (engine::Text* text = labelText.get()) text->SetText(engine::Format("{0}/{1}", record->Exp(), need));
  // One lookup decides both whether the button can be pressed and what it says, so the two always
  // agree.
  const std::optional<Dev::PetGradeType> grade = record->NextLadderGrade();
  if (engine::Button* button = rewardBtn.get()) button->SetInteractable(grade.has_value());
  if (engine::Text* text = rewardTmp.get()) text->SetText(grade ? Dev::ToString(*grade) + "급 지급" : "");
}

void GachaSlider::GetReward() {
  if (GachaData* record = RecordOf(gachaType)) record->GetReward(gachaType);
  // Refreshed whether or not a reward was claimed, so the button moves on to the next waiting
  // grade or switches off.
  Init();
}

// ---- the rates

std::string GachaInfoPanel::RatesText(Dev::GachaType kind) {
  const bool korean = !TableLanguage::IsEnglish();
  std::string text;
  char percent[32];
  if (kind == Dev::GachaType::Pet) {
    text = korean ? "고양이 뽑기 확률\n<color=red>(등급레벨에 따라 변동)</color>\n"
                  : "Cat Draw Rates\n<color=red>(Varies by grade level)</color>\n";
    const auto* sheet = CatWeights();
    for (int i = 0; i < EnumCount<Dev::GradeType>(); ++i) {
      // A grade without a weight in the sheet, or a missing sheet, is listed at 0.000%. Weights
      // are fractions of one: 0.125 is shown as 12.500%.
      const double weight = sheet && static_cast<size_t>(i) < sheet->list.size()
                                ? sheet->list[static_cast<size_t>(i)].gachaProbability
                                : 0.0;
      std::snprintf(percent, sizeof percent, "%.3f", weight * 100);
      text += engine::Format("<align=\"left\">{0}Grade: <align=\"right\"><color=#00F52E>{1}%</color>\n",
                             Dev::ToString(static_cast<Dev::GradeType>(i)), std::string(percent));
    }
    return text;
  }
  // Artifacts: every one below its cap is equally likely; the others are never drawn.
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const TableManager* tables = TableManager::Instance();
  const bool artifact = kind == Dev::GachaType::Artifact;
  text = korean ? (artifact ? "유물 뽑기 확률\n" : "초월 유물 뽑기 확률\n")
                : (artifact ? "Artifact Draw Rates\n" : "Transcendent Artifact Draw Rates\n");
  std::vector<std::pair<std::string, bool>> names;  // name, drawable
  // Generic because the two artifact kinds have different record and table types. A record without
  // a table row is listed under its stat number, so it still appears.
  auto list = [&](const auto& records, const auto* table, int cap) {
    for (const auto& record : records) {
      const auto* row = table && !table->sheets.empty() ? table->sheets[0].TryGetParam(record.statType) : nullptr;
      names.emplace_back(row ? row->NameKor() : std::to_string(record.statType), record.Lv() < cap);
    }
  };
  if (upgrades && artifact) list(upgrades->ArtfactsDatas(), tables ? tables->entityArtifacts.get() : nullptr, GameLogic::Gacha::kArtifactCap);
  if (upgrades && !artifact)
    list(upgrades->TranscendentArtifactsDatas(), tables ? tables->entityTranscendentArtifacts.get() : nullptr,
         GameLogic::Gacha::kTranscendentArtifactCap);
  // The drawable ones are counted before any line is written, since each share depends on the
  // total. With five artifacts and one at its cap, four show 25.000% and the capped one 0.000%;
  // with all capped, each shows 0.000% and nothing is divided by zero.
  int drawable = 0;
  for (const auto& [name, open] : names) drawable += open ? 1 : 0;
  for (const auto& [name, open] : names) {
    std::snprintf(percent, sizeof percent, "%.3f", open && drawable > 0 ? 100.0 / drawable : 0.0);
    text += engine::Format("<align=\"left\">{0}: <align=\"right\"><color=#00F52E>{1}%</color>\n", name, std::string(percent));
  }
  return text;
}

void GachaInfoPanel::Open() {
  // The selected draw type replaces the one set when the panel was built, which remains only as
  // the fallback without a manager.
  if (GachaManager* gacha = GachaManager::Instance()) gachaType = gacha->gachaType;
  if (engine::Text* text = thisTmp.get()) text->SetText(RatesText(gachaType));
}

void GachaMenuTran::OnDisable() {
  // Runs whenever a page is hidden, so switching tabs triggers it as well as closing the popup.
  // Skipped until the PetManager is ready.
  if (PetManager* pets = PetManager::Instance(); pets && pets->isInit) pets->GetPetBuffValue();
}

// ---- the popup

void PopUp_Full_Gacha::Awake() {
  if (GachaManager* gacha = GachaManager::Instance()) gacha->popUp_Full_Gacha = this;
}

void PopUp_Full_Gacha::Start() {
  if (engine::GameObject* window = itemWindow.get()) window->SetActive(false);
  autoGacha = false;
  if (engine::GameObject* box = autoBtnCheckBox.get()) box->SetActive(false);
}

void PopUp_Full_Gacha::OnEnable() {
  // The selected type may have changed while the popup was closed and not listening, so the page
  // is chosen once directly before subscribing.
  HandleMenuChange();
  if (GachaManager* gacha = GachaManager::Instance()) menuSub_ = gacha->MenuChange.AddListener(this, [this] { HandleMenuChange(); });
  if (engine::Button* close = itemWindowCloseBtn.get()) close->onClick.AddListener([this] { StartPooling(); });
  if (engine::Button* button = autoBtn.get()) button->onClick.AddListener([this] { AutoBtnDown(); });
  if (engine::Button* button = autoStopBtn.get()) button->onClick.AddListener([this] { AutoStop(); });
  // Auto mode is not carried over from one opening to the next.
  autoGacha = false;
  if (engine::GameObject* box = autoBtnCheckBox.get()) box->SetActive(false);
}

void PopUp_Full_Gacha::OnDisable() {
  if (GachaManager* gacha = GachaManager::Instance(); gacha && menuSub_) gacha->MenuChange.RemoveListener(menuSub_);
  menuSub_ = {};
  // Closed during a press: the next opening starts idle, not on a result window without its close button.
  StartPooling();
  // The buttons and the auto switch are put back as the ordinary end of a press leaves them, since
  // a press cut short has skipped that part.
  if (engine::Button* close = itemWindowCloseBtn.get()) close->gameObject()->SetActive(true);
  if (engine::Button* stop = autoStopBtn.get()) stop->gameObject()->SetActive(false);
  if (engine::GameObject* group = gachaTypeGo.get()) group->SetActive(true);
  for (engine::Button* button : {itemWindowCloseBtn.get(), autoBtn.get(), autoStopBtn.get()})
    if (button) button->onClick.RemoveAllListeners();
  if (PetManager* pets = PetManager::Instance(); pets && pets->isInit) pets->GetPetBuffValue();
  GachaManager* gacha = GachaManager::Instance();
  // Saves at most once per closing, and only if a result was shown since the last one. Opening and
  // closing without a draw saves nothing.
  if (gacha && gacha->hasDoneGacha) {
    gacha->hasDoneGacha = false;
    if (SaveManager* saves = SaveManager::Instance()) saves->GameSaves();
  }
}

void PopUp_Full_Gacha::SetGachaTypeGo(Dev::GachaType kind, bool onOff) {
  // Indexed by the GachaType value, so the order here must match the enum.
  engine::GameObject* groups[] = {petsBtnsGo.get(), artifactBtnsGo.get(), transcendentartifactBtnsGo.get()};
  const int chosen = static_cast<int>(kind);
  if (chosen < 0 || chosen >= 3)
    throw std::invalid_argument("SetGachaTypeGo: gachaType " + std::to_string(chosen) + " is not a draw kind");
  for (int i = 0; i < 3; ++i) {
    if (!groups[i]) continue;
    if (i != chosen) {
      groups[i]->SetActive(false);
      continue;
    }
    groups[i]->SetActive(true);
    // A hidden group keeps its scale at zero but stays active, which lets the pressed button's
    // coroutine go on. The groups of the other kinds are really deactivated.
    groups[i]->transform().SetLocalScale(onOff ? engine::Vector3::one() : engine::Vector3::zero());
  }
}

// Fits the result grid to the number of items a press gives. It runs before the items are spawned,
// so they are laid out with the right cells from the start.
void PopUp_Full_Gacha::Init(Dev::GachaCountType count) {
  CheckCount(count, "PopUp_Full_Gacha");
  struct Layout {
    float cell, x, y;
    int columns;
  };
  // Cell size, horizontal gap, vertical gap and columns, one row per count. The last row is 13
  // cells of 60 with 12 gaps of 20, or 1020 wide, which fits the 1500 of the item root.
  static constexpr Layout kLayouts[] = {{95, 20, 20, 8}, {100, 40, 18, 6}, {80, 20, 15, 8}, {60, 20, 15, 13}};
  engine::GridLayoutGroup* grid = gridLayoutGroup.get();
  if (!grid) return;
  const Layout& l = kLayouts[static_cast<int>(count)];
  grid->cellSize = {l.cell, l.cell};
  grid->spacing = {l.x, l.y};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = l.columns;
}

void PopUp_Full_Gacha::ReturnResults() {
  engine::Transform* root = itemRoot.get();
  if (!root) return;
  std::vector<engine::GameObject*> shown;
  // The children are collected first because sending one back may take it out of the root, and
  // that would shift the indexes during the loop.
  for (int i = 0; i < root->childCount(); ++i) shown.push_back(root->GetChild(i)->gameObject());
  for (engine::GameObject* go : shown) {
    // Items without a pooling component have no pool to return to and are destroyed.
    if (Pooling* link = go->GetComponent<Pooling>()) link->SetPooling();
    else engine::GameObject::Destroy(go);
  }
}

// Serves both the result window's close button and the popup's OnDisable, so it has to work with
// the window already closed and the root empty.
void PopUp_Full_Gacha::StartPooling() {
  ReturnResults();
  autoGacha = false;
  if (engine::GameObject* box = autoBtnCheckBox.get()) box->SetActive(false);
  if (engine::GameObject* window = itemWindow.get()) window->SetActive(false);
}

void PopUp_Full_Gacha::AutoBtnDown() {
  autoGacha = !autoGacha;
  if (engine::GameObject* box = autoBtnCheckBox.get()) box->SetActive(autoGacha);
}

// A running press still finishes: IeGachaResult reads the flag only after its wait and then takes
// the ordinary ending in place of another round.
void PopUp_Full_Gacha::AutoStop() {
  autoGacha = false;
  if (engine::GameObject* box = autoBtnCheckBox.get()) box->SetActive(false);
}

void PopUp_Full_Gacha::HandleMenuChange() {
  const GachaManager* gacha = GachaManager::Instance();
  const Dev::GachaType shown = gacha ? gacha->gachaType : Dev::GachaType::Pet;
  // Exactly the pages of the selected kind are active. Without a manager, that is the cat page.
  for (const GachaMenuEntry& entry : menuEntries)
    if (engine::GameObject* page = entry.menuPage.get()) page->SetActive(entry.menuType == shown);
  // The shown page's buttons (a press on another page hid them), unless a press is showing its results.
  engine::GameObject* window = itemWindow.get();
  engine::Button* close = itemWindowCloseBtn.get();
  // An open window with its close button hidden means a press is still running, and showing the
  // group at full size would bring the buttons back too early. A closed window or a visible close
  // button lets the change through.
  if (!window || !window->activeSelf() || (close && close->gameObject()->activeSelf())) SetGachaTypeGo(shown, true);
}

GachaBtn* PopUp_Full_Gacha::Button(Dev::GachaType kind, Dev::GachaCountType count) const {
  for (const GachaMenuEntry& entry : menuEntries) {
    engine::GameObject* page = entry.menuPage.get();
    if (entry.menuType != kind || !page) continue;
    // The true argument includes inactive children, so buttons on pages that are not selected are
    // found as well. Null when no page or count matches.
    for (GachaBtn* button : page->GetComponentsInChildren<GachaBtn>(true))
      if (button->gachaCountType == count) return button;
  }
  return nullptr;
}

// ---- the build

namespace {
const engine::Color kSheet{0.06f, 0.07f, 0.12f, 0.97f};
const engine::Color kPage{0.12f, 0.12f, 0.2f, 1};
const engine::Color kButton{0.25f, 0.45f, 0.8f, 1};
const engine::Color kAccent{0.85f, 0.55f, 0.15f, 1};

struct KindSpec {
  Dev::GachaType kind;
  const char* ko;
  const char* en;
};
// The order sets the tab positions from left to right.
constexpr KindSpec kKinds[] = {{Dev::GachaType::Pet, "고양이", "Cats"},
                               {Dev::GachaType::Artifact, "유물", "Artifacts"},
                               {Dev::GachaType::TranscendentArtifacts, "초월 유물", "Transcendent"}};

// `target` is what the button closes. The listener is added once at build time as a persistent
// one, unlike those that the components add on enable and remove on disable.
engine::Button* CloseButton(engine::RectTransform* parent, engine::Transform* target) {
  auto* close = UiBuilder::Place("Btn_Close", parent, AnchorPreset::TopRight, PivotPreset::TopRight, {96, 96}, {-20, -16});
  UiBuilder::Panel(close, engine::Color{0.7f, 0.2f, 0.2f, 1});
  auto* button = close->gameObject()->AddComponent<engine::Button>();
  UiBuilder::Label(close, "X", 48);
  auto* closer = close->gameObject()->AddComponent<BtnCloseSystem>();
  closer->closeType = CloseType::Pooling;
  closer->targetTran = target;
  button->onClick.AddPersistentListener([closer] { closer->SetBtn(); });
  return button;
}

// The type parameter is the bar component, not engine::Slider. No gachaType is assigned here, so
// the component class has to bring its own.
template <class Slider>
void BuildSlider(engine::RectTransform* page) {
  auto* bar = UiBuilder::Place("GachaSlider", page, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1400, 120}, {0, -30});
  UiBuilder::Panel(bar, kPage)->SetRaycastTarget(false);
  auto* lvRect = UiBuilder::Place("Lv", bar, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {200, 100}, {10, 0});
  auto* fillRect = UiBuilder::Place("Bar", bar, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {760, 44}, {-90, 0});
  engine::Slider* slider = UiBuilder::Bar(fillRect, engine::Color{0.2f, 0.2f, 0.25f, 1}, engine::Color{0.3f, 0.8f, 0.4f, 1});
  engine::Text* label = UiBuilder::Label(fillRect, "0/0", 30, engine::TextAlign::Center, 0);
  engine::Text* reward = nullptr;
  engine::Button* rewardBtn = UiBuilder::Button(bar, "Btn_Reward", "", AnchorPreset::MiddleRight, {300, 96}, {-10, 0},
                                                kAccent, 0.3f, &reward);
  auto* component = bar->gameObject()->AddComponent<Slider>();
  component->slider = slider;
  component->labelText = label;
  component->gachaLvText = UiBuilder::Label(lvRect, "Lv.1", 44);
  component->rewardTmp = reward;
  component->rewardBtn = rewardBtn;
}

// Fills one page with a button per count and hands the row back through `group`, which
// SetGachaTypeGo later shows or shrinks.
template <class Btn>
void BuildButtons(engine::RectTransform* page, PopUp_Full_Gacha* popup, engine::GameObject** group) {
  auto* row = UiBuilder::Place("Buttons", page, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {1800, 220}, {0, 40});
  *group = row->gameObject();
  for (int c = 0; c < kCounts; ++c) {
    engine::Text* label = nullptr;
    const std::string name = "GachaBtn_" + std::to_string(c);
    // The offset centres four buttons: their middles lie at -660, -220, 220 and 660, leaving a gap
    // of 40 between buttons 400 wide.
    engine::Button* button = UiBuilder::Button(row, name, "", AnchorPreset::MiddleCenter, {400, 200},
                                               {(static_cast<float>(c) - 1.5f) * 440, 0}, kButton, 0.2f, &label);
    auto* btn = button->gameObject()->AddComponent<Btn>();
    btn->gachaCountType = static_cast<Dev::GachaCountType>(c);
    btn->thisBtn = button;
    btn->thisTmp = label;
    btn->thisBtnImg = button->gameObject()->GetComponent<engine::Image>();
    btn->popup = popup;
  }
}

void BuildRates(engine::RectTransform* page, Dev::GachaType kind) {
  auto* panel = UiBuilder::Place("GachaInfoPanel", page, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {900, 640}, {0, 40});
  UiBuilder::Panel(panel, engine::Color{0.05f, 0.05f, 0.08f, 0.98f});
  const bool active = panel->gameObject()->activeSelf();
  // Deactivated before the component is added, so it is not enabled without its text and the panel
  // stays closed until the rates button opens it.
  panel->gameObject()->SetActive(false);
  auto* info = panel->gameObject()->AddComponent<GachaInfoPanel>();
  info->gachaType = kind;
  info->thisTmp = UiBuilder::RichLabel(panel, "", 32, engine::TextAlign::Left, 24);
  engine::Button* close = UiBuilder::Button(panel, "Btn_Close", "X", AnchorPreset::TopRight, {80, 80}, {-10, -10},
                                            engine::Color{0.7f, 0.2f, 0.2f, 1}, 0.5f);
  engine::GameObject* panelGo = panel->gameObject();
  close->onClick.AddPersistentListener([panelGo] { panelGo->SetActive(false); });
  (void)active;
  engine::Button* open = UiBuilder::Button(page, "Btn_Rates", TableLanguage::IsEnglish() ? "Rates" : "확률",
                                           AnchorPreset::BottomLeft, {260, 90}, {100, 300}, kPage, 0.45f);
  open->onClick.AddPersistentListener([panelGo] { panelGo->SetActive(true); });
}

// The parts are created from back to front: background, frame, portrait, label, effect holder and
// flash. Changing the order changes what covers what.
void BuildResultItem(engine::GameObject& go, Dev::GachaType kind) {
  const bool cat = kind == Dev::GachaType::Pet;
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({100, 100});
  engine::Image* bg = UiBuilder::Panel(&rect, engine::Color::white());
  bg->SetRaycastTarget(false);
  auto place = [&](const char* name, float inset) {
    // The inset is the total taken off each dimension: 14 on an item of 100 leaves a portrait of
    // 86, with 7 free on each side.
    return UiBuilder::Place(name, &rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-inset, -inset}, {0, 0});
  };
  auto picture = [](engine::RectTransform* where) {
    engine::Image* image = UiBuilder::Panel(where, engine::Color::white());
    image->SetRaycastTarget(false);
    image->showLabel = false;
    return image;
  };
  // Only cats have a frame, as only they have a grade to choose it by.
  engine::Image* frame = cat ? picture(place("frame", 4)) : nullptr;
  engine::Image* portrait = picture(place("portrait", 14));
  auto* labelRect = UiBuilder::Place("grade", &rect, AnchorPreset::HorStretchBottom, PivotPreset::BottomCenter, {0, 40}, {0, 0});
  engine::Text* label = UiBuilder::RichLabel(labelRect, "", 40);
  auto* fxRect = UiBuilder::Place("fx", &rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  // The white flash over the item, faded out once it has bounced in.
  auto* flash = UiBuilder::Place("flash", &rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(flash, engine::Color::white())->SetRaycastTarget(false);
  auto* group = flash->gameObject()->AddComponent<engine::CanvasGroup>();
  ::AddUiPooling(go);
  // The kind decides the component class, and the shared references are then wired once through
  // the base pointer.
  GachaResult* item = nullptr;
  if (cat) {
    auto* pet = go.AddComponent<GachaResult_Pet>();
    pet->frameGradeImage = frame;
    item = pet;
  } else if (kind == Dev::GachaType::Artifact) {
    item = go.AddComponent<GachaResult_Artifact>();
  } else {
    item = go.AddComponent<GachaResult_TranscendentArtifact>();
  }
  item->bgImg = bg;
  item->portImg = portrait;
  item->thisTmp = label;
  item->canvasGroup = group;
  item->fx = &fxRect->transform();
}
}  // namespace

void PopUp_Full_Gacha::Build(engine::GameObject& go) {
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({1920, 1080});
  UiBuilder::Panel(&rect, kSheet);
  auto* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 110}, {0, -10});
  UiBuilder::Caption(title, "뽑기", "Draw", 56)->SetBold(true);
  CloseButton(&rect, &go.transform());
  // The popup is inactive while it is put together, so its components are not enabled before their
  // references are set. The earlier state is restored as the last step.
  const bool active = go.activeSelf();
  go.SetActive(false);
  auto* popup = go.AddComponent<PopUp_Full_Gacha>();

  // Tabs, then one page per kind.
  for (int k = 0; k < 3; ++k) {
    const KindSpec& spec = kKinds[k];
    // The three tabs are centred at -400, 0 and 400.
    engine::Button* tab = UiBuilder::Button(&rect, std::string("Tab_") + Dev::ToString(spec.kind),
                                            TableLanguage::IsEnglish() ? spec.en : spec.ko, AnchorPreset::TopCenter,
                                            {360, 90}, {(static_cast<float>(k) - 1) * 400, -130}, kPage, 0.45f);
    const Dev::GachaType kind = spec.kind;
    tab->onClick.AddPersistentListener([kind] {
      if (GachaManager* gacha = GachaManager::Instance()) {
        // Set before the event, because the listeners read the selected type from the manager.
        gacha->gachaType = kind;
        gacha->MenuChange.Invoke();
      }
    });
    auto* page = UiBuilder::Place(std::string("Page_") + Dev::ToString(spec.kind), &rect, AnchorPreset::StretchAll,
                                  PivotPreset::MiddleCenter, {-80, -260}, {0, -110});
    page->gameObject()->AddComponent<GachaMenuTran>();
    engine::GameObject* group = nullptr;
    if (spec.kind == Dev::GachaType::Pet) {
      BuildSlider<GachaSlider_Cat>(page);
      BuildButtons<GachaBtn_Cat>(page, popup, &group);
      popup->petsBtnsGo = group;
    } else if (spec.kind == Dev::GachaType::Artifact) {
      BuildSlider<GachaSlider_Artifact>(page);
      BuildButtons<GachaBtn_Artifact>(page, popup, &group);
      popup->artifactBtnsGo = group;
    } else {
      // No level bar on this page: GachaSlider::Init throws for the transcendent kind.
      BuildButtons<GachaBtn_TranscendentArtifact>(page, popup, &group);
      popup->transcendentartifactBtnsGo = group;
    }
    BuildRates(page, spec.kind);
    // HandleMenuChange switches pages through this list, and Button searches it, so a page left
    // out of it could be neither shown nor found.
    popup->menuEntries.push_back({spec.kind, page->gameObject()});
  }

  // The auto switch under the pages, the result window over them.
  auto* autoGroup = UiBuilder::Place("GachaTypeGo", &rect, AnchorPreset::BottomRight, PivotPreset::BottomRight, {300, 90}, {-100, 300});
  popup->gachaTypeGo = autoGroup->gameObject();
  popup->autoBtn = UiBuilder::Button(autoGroup, "Btn_Auto", TableLanguage::IsEnglish() ? "Auto" : "자동",
                                     AnchorPreset::MiddleCenter, {300, 90}, {0, 0}, kPage, 0.45f);
  auto* check = UiBuilder::Place("Check", autoGroup, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {50, 50}, {14, 0});
  UiBuilder::Panel(check, engine::Color{0.3f, 0.9f, 0.4f, 1})->SetRaycastTarget(false);
  popup->autoBtnCheckBox = check->gameObject();

  // Created after the pages and tabs so that it covers them while results are shown.
  auto* window = UiBuilder::Place("ItemWindow", &rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(window, engine::Color{0, 0, 0, 0.9f});
  popup->itemWindow = window->gameObject();
  auto* root = UiBuilder::Place("ItemRoot", window, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {1500, 760}, {0, 60});
  // Cell size, gaps and columns are left open here, since Init sets them on each press.
  auto* grid = root->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->childAlignment = engine::TextAnchor::MiddleCenter;
  popup->gridLayoutGroup = grid;
  popup->itemRoot = &root->transform();
  popup->itemWindowCloseBtn = UiBuilder::Button(window, "Btn_ResultClose", TableLanguage::IsEnglish() ? "OK" : "확인",
                                                AnchorPreset::BottonCenter, {360, 110}, {0, 40}, kButton, 0.45f);
  popup->autoStopBtn = UiBuilder::Button(window, "Btn_AutoStop", TableLanguage::IsEnglish() ? "Stop auto" : "자동 중지",
                                         AnchorPreset::BottomRight, {320, 110}, {-60, 40}, kAccent, 0.4f);
  // Hidden until IeGacha shows it for an auto press.
  popup->autoStopBtn->gameObject()->SetActive(false);
  window->gameObject()->SetActive(false);

  ::AddUiPooling(go);
  go.SetActive(active);
}

void PopUp_Full_Gacha::Register() {
  // Templates are found by name: "GachaGradeFx" has to match the string in GachaResult_Pet::Fx,
  // and the item names have to match what the buttons pass to ObjectCreator.
  PoolSoManager::RegisterUiTemplate(kTemplate, &PopUp_Full_Gacha::Build);
  PoolSoManager::RegisterUiTemplate("GachaResultItem_Cat", [](engine::GameObject& go) { BuildResultItem(go, Dev::GachaType::Pet); });
  PoolSoManager::RegisterUiTemplate("GachaResultItem_Artifact", [](engine::GameObject& go) { BuildResultItem(go, Dev::GachaType::Artifact); });
  PoolSoManager::RegisterUiTemplate("GachaResultItem_TranscendentArtifact",
                                    [](engine::GameObject& go) { BuildResultItem(go, Dev::GachaType::TranscendentArtifacts); });
  PoolSoManager::RegisterUiTemplate("GachaGradeFx", [](engine::GameObject& go) {
    auto& rect = static_cast<engine::RectTransform&>(go.transform());
    rect.SetSizeDelta({140, 140});
    UiBuilder::Panel(&rect, engine::Color{1, 0.85f, 0.3f, 0.6f})->SetRaycastTarget(false);
    auto* pooling = ::AddUiPooling(go);
    // The effect gets its own pooling mode and time, while the other templates here keep what
    // AddUiPooling gives them.
    pooling->poolingType = Pooling::PoolingType::Self;
    pooling->nextActTime = 1;
  });
}
