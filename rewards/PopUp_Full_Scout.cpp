/*
 * Shows the scout maps and their finds, and drives the claim-all button and the pass countdown.
 * Each slot finds its map in ScoutManager by index, listens to that map's events while enabled,
 * and repaints from the map's current state instead of keeping copies. The screen itself decides
 * its button's look when it opens and leaves the claiming to the manager. Build creates five slots
 * and the controls around them. The slots' subscriptions must be dropped on disabling, which
 * OnEnable also does first.
 */
#include "rewards/PopUp_Full_Scout.h"

#include <cmath>

#include "engine/base/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "growth/UpgradeButtonLook.h"
#include "foundation/CachedYields.h"
#include "foundation/FormatHelper.h"
#include "foundation/GameMath.h"
#include "foundation/LanguageLink.h"
#include "foundation/MissionUtil.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "rewards/PoolReturn.h"
#include "rewards/ScoutManager.h"
#include "ui/LocalizationManager.h"
#include "ui/UiBuilder.h"

namespace {
// Null while the tables are not loaded or the index has no row, so callers check before reading.
const Entity_Scout::Param* Row(int idx) {
  const TableManager* tables = TableManager::Instance();
  return tables && tables->entityScout ? tables->entityScout->TryRow(0, idx) : nullptr;
}
}  // namespace

// ---- a map's slot

ScoutMap* ScoutMapSlot::Map() const {
  ScoutManager* manager = ScoutManager::Instance();
  // The sign is tested before the cast: -1 as a size_t would become a huge number.
  if (!manager || slotIdx < 0 || static_cast<size_t>(slotIdx) >= manager->scoutMaps.size()) return nullptr;
  return manager->scoutMaps[static_cast<size_t>(slotIdx)].get();
}

std::string ScoutMapSlot::TimeText(float seconds) {
  // Written as a negated comparison so that a NaN gives an empty text too, as zero and negative
  // times do. Fractions are cut, so 59.9 is formatted as 59 seconds.
  if (!(seconds > 0)) return "";
  return GameMath::ConvertSecondsToTimeFormat(std::floor(seconds));
}

void ScoutMapSlot::OnEnable() {
  // Drops earlier subscriptions first, so enabling twice cannot make one event run its handler
  // twice.
  OnDisable();
  // A rise cut short by disabling may have left its text showing.
  if (rewardFxTmp) rewardFxTmp->gameObject()->SetActive(false);
  if (const Entity_Scout::Param* row = Row(slotIdx); row && nameTmp) nameTmp->SetText(row->kname);
  if (ScoutMap* map = Map()) {
    subscriptions_.push_back(map->timeTextEvent.AddListener(this, [this](std::string text, bool show) { SetRewardFx(text, show); }));
    subscriptions_.push_back(map->Complete.AddListener(this, [this] { OnComplete(); }));
    subscriptions_.push_back(map->Start.AddListener(this, [this] { OnStart(); }));
  }
  if (ScoutManager* manager = ScoutManager::Instance())
    subscriptions_.push_back(manager->OnScoutPassChanged.AddListener(this, [this](bool on) { PassCheck(on); }));
  // Painted after subscribing, to catch up with whatever the map did while this slot was not
  // listening.
  Refresh();
}

void ScoutMapSlot::OnDisable() {
  ScoutMap* map = Map();
  ScoutManager* manager = ScoutManager::Instance();
  // The list does not record which event a subscription came from, so each one is offered to all
  // of them.
  for (const EventSubscription& sub : subscriptions_) {
    if (map) {
      map->timeTextEvent.RemoveListener(sub);
      map->Complete.RemoveListener(sub);
      map->Start.RemoveListener(sub);
    }
    if (manager) manager->OnScoutPassChanged.RemoveListener(sub);
  }
  subscriptions_.clear();
  // The rise and the sparkles would otherwise keep running on a slot that is no longer shown.
  if (rise_.IsActive()) rise_.Kill();
  FxUtility::StopFx(completePs.get(), _tweenComplete);
}

void ScoutMapSlot::Refresh() {
  ScoutMap* map = Map();
  const Entity_Scout::Param* row = Row(slotIdx);
  // A missing map counts as locked, which is why the code past the locked branch can use the map
  // without another check.
  const bool open = map && map->IsOpen();
  if (lockGo) lockGo->SetActive(!open);
  if (sliderGo) sliderGo->SetActive(open);
  if (!open) {
    if (rewardTmp) rewardTmp->SetText("");
    const TableManager* tables = TableManager::Instance();
    // The lock text falls back in steps: the stage's shown name, then the bare stage index if that
    // stage has no row, then 0 if the scout row itself is missing.
    const Entity_Stage::Param* stage = row && tables && tables->entityStage ? tables->entityStage->TryRow(0, row->openStageIndex) : nullptr;
    // A stage's `explain` is its number as shown ("6-50"), not a text key.
    const std::string name = stage ? stage->explain : std::to_string(row ? row->openStageIndex : 0);
    if (lockTmp) lockTmp->SetText(name + (LanguageLink::IsEnglish() ? " open" : " 오픈"));
    return;
  }
  const float max = map->maxTime;
  // With 30 seconds of 120 on the map's clock the bar stands at 0.25. Testing max avoids a
  // division by zero, and setting without notice keeps the slider's change handlers quiet.
  if (slider) slider->SetValueWithoutNotify(map->scoutTime > 0 && max > 0 ? map->scoutTime / max : 0);
  std::string counts;
  // Walks the reward types of the table row, not the finds, so a type with nothing found yet still
  // shows as 0 and the order stays fixed.
  for (int type : row ? row->scoutRewards.RewardTypes : std::vector<int>{}) {
    const auto kind = static_cast<Dev::RewardType>(type);
    // Looked up with find because indexing would insert a zero entry, and the emptiness test below
    // would then take it for a find.
    auto it = map->savedRewards.find(kind);
    counts += FormatHelper::FormatSpriteName(Dev::ToString(kind)) + std::to_string(it == map->savedRewards.end() ? 0 : it->second) + "  ";
  }
  if (rewardTmp) rewardTmp->SetText(counts);
  if (timeTmp) timeTmp->SetText(TimeText(map->scoutTime));
  // A scout may have finished while the slot was disabled and its Complete event gone unheard, so
  // the state itself is tested here.
  if (map->scoutTime <= 0 && !map->savedRewards.empty()) OnComplete();
  const ScoutManager* manager = ScoutManager::Instance();
  PassCheck(manager && manager->hasPass);
}

void ScoutMapSlot::SetRewardFx(const std::string& text, bool show) {
  if (engine::Text* fx = rewardFxTmp.get()) {
    // The ticks between finds clear the text, but not a find's text still floating.
    if (show || !rise_.IsActive()) fx->SetText(show ? text : "");
    if (show) {
      // A new find interrupts the one still floating, so two rises never pull at the same text.
      if (rise_.IsActive()) rise_.Kill();
      engine::Transform& t = fx->transform();
      // With fxPos set, each rise begins at the same spot, even when the last one was stopped
      // halfway.
      const engine::Vector3 from = fxPos ? fxPos->localPosition() : t.localPosition();
      t.SetLocalPosition(from);
      fx->gameObject()->SetActive(true);
      // The text is looked up again when the rise ends, as it may be gone by then.
      engine::Ref<engine::Text> floating = fx;
      rise_ = engine::DOLocalMove(t, from + engine::Vector3{0, kFxRise, 0}, kFxSeconds).OnComplete([floating] {
        if (engine::Text* done = floating.get()) done->gameObject()->SetActive(false);
      });
      UpgradeFx();
    }
  }
  // Runs for the ticks without a find as well; this is what moves the time and the bar along.
  Refresh();
}

void ScoutMapSlot::UpgradeFx() { FxUtility::PlayUpgradeFx(upgradePs.get(), _tweenUpgradeFx, false, 0.3f); }

void ScoutMapSlot::OnStart() {
  // A new scout ends the sparkles that marked the previous one as finished.
  FxUtility::StopFx(completePs.get(), _tweenComplete);
  Refresh();
}

void ScoutMapSlot::OnComplete() {
  // Refresh calls this on every repaint of a finished scout with finds, so an effect already
  // playing must not be started again.
  if (engine::ParticleSystem* ps = completePs.get(); ps && !ps->isPlaying())
    FxUtility::PlayandRoopFx(ps, _tweenComplete, false);
}

void ScoutMapSlot::PassCheck(bool on) {
  if (passGo) passGo->SetActive(on);
}

// ---- the screen

void PopUp_Full_Scout::Paint(engine::Color color) {
  if (!allRewardBtn) return;
  if (engine::Graphic* target = allRewardBtn->targetGraphic()) target->SetColor(color);
}

void PopUp_Full_Scout::OnEnable() {
  MissionUtil::IncreaseMissionCount(Dev::MissionType::MissionScout, 1);
  if (allRewardBtn && allRewardBtn->onClick.listenerCount() == 0) allRewardBtn->onClick.AddListener([this] { GetAllReward(); });
  if (closeBtn && closeBtn->onClick.listenerCount() == 0) closeBtn->onClick.AddListener([this] { ReturnToPool(*this, pooling.get()); });
  ScoutManager* manager = ScoutManager::Instance();
  // Decided once per opening, and it sets both the colour and the caption. Waiting finds give
  // "ClaimReward"; without them a running scout gives "Searching", and anything else "Start
  // Search".
  hasReward = manager && !manager->GetReadTotalSavedRewards().empty();
  Paint(hasReward ? onColor : offColor);
  if (allRewardTmp)
    allRewardTmp->SetText(LocalizationManager::Text(hasReward ? "ClaimReward" : manager && manager->IsScout() ? "Searching" : "Start Search"));
  if (manager && manager->hasPass) {
    if (passRemainTimeTmp) passRemainTimeTmp->gameObject()->SetActive(true);
    // The handle is kept so that OnDisable can stop the countdown.
    passRoutine_ = StartCoroutine(IePassTime());
  } else if (passRemainTimeTmp) {
    passRemainTimeTmp->SetText("");
    passRemainTimeTmp->gameObject()->SetActive(false);
  }
}

void PopUp_Full_Scout::OnDisable() { StopCoroutine(passRoutine_); }

engine::Routine PopUp_Full_Scout::IePassTime() {
  for (;;) {
    const ScoutManager* manager = ScoutManager::Instance();
    // Tested before each wait, so a pass that runs out with the screen open is noticed within
    // about a second and the loop ends.
    if (!manager || !manager->hasPass || manager->PassRemainSeconds() <= 0) break;
    if (passRemainTimeTmp) passRemainTimeTmp->SetText(ScoutManager::PassText(manager->PassRemainSeconds()));
    co_await CachedYields::OneSecond;
  }
  // Clears the last time shown once the pass has ended, leaving the label as OnEnable sets it
  // without a pass.
  if (passRemainTimeTmp) {
    passRemainTimeTmp->SetText("");
    passRemainTimeTmp->gameObject()->SetActive(false);
  }
}

void PopUp_Full_Scout::GetAllReward() {
  // The button changes before the claim is made and does not wait for a result.
  Paint(offColor);
  if (allRewardTmp) allRewardTmp->SetText(LocalizationManager::Text("Searching"));
  if (ScoutManager* manager = ScoutManager::Instance()) manager->ClaimAll();
}

void QuitTimeChecker::Start() {
  engine::PlayerPrefs::DeleteKey("LastQuitTime");
  // Saved right away, so the removal is written out now instead of waiting for a later save.
  engine::PlayerPrefs::Save();
}

// ---- template

void PopUp_Full_Scout::Build(engine::GameObject& go) {
  using engine::AnchorPreset;
  using engine::Color;
  using engine::PivotPreset;
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({1200, 1000});
  UiBuilder::Panel(&rect, Color{0.1f, 0.11f, 0.17f, 0.97f});
  auto* screen = go.AddComponent<PopUp_Full_Scout>();
  engine::RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  UiBuilder::Caption(title, "수색대", "Scout", 48)->SetBold(true);
  engine::RectTransform* pass = UiBuilder::Place("Pass", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {400, 60}, {30, -100});
  screen->passRemainTimeTmp = UiBuilder::Label(pass, "", 32, engine::TextAlign::Left);
  engine::RectTransform* list = UiBuilder::Place("Maps", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1140, 700}, {0, -170});
  auto* column = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // Five rows of 128 with four gaps of 10 take 680 of the list's 700, so a sixth row would not fit
  // at this height.
  column->spacing = 10;
  column->childAlignment = engine::TextAnchor::UpperCenter;
  for (int i = 0; i < 5; ++i) {
    engine::RectTransform* row = UiBuilder::Place("ScoutMapSlot" + std::to_string(i), list, AnchorPreset::TopCenter,
                                                  PivotPreset::TopCenter, {1120, 128}, {0, 0});
    UiBuilder::Panel(row, Color{0.2f, 0.26f, 0.4f, 1});
    auto* slot = row->gameObject()->AddComponent<ScoutMapSlot>();
    // The index ties the row to its map and its table row alike, so the order of the rows follows
    // the order of the maps.
    slot->slotIdx = i;
    engine::RectTransform* name = UiBuilder::Place("Name", row, AnchorPreset::TopLeft, PivotPreset::TopLeft, {360, 60}, {16, -6});
    slot->nameTmp = UiBuilder::Label(name, "", 36, engine::TextAlign::Left, 4);
    engine::RectTransform* finds = UiBuilder::Place("Rewards", row, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {640, 56}, {16, 6});
    slot->rewardTmp = UiBuilder::RichLabel(finds, "", 32, engine::TextAlign::Left);
    engine::RectTransform* time = UiBuilder::Place("Time", row, AnchorPreset::TopRight, PivotPreset::TopRight, {240, 60}, {-16, -6});
    slot->timeTmp = UiBuilder::Label(time, "", 34, engine::TextAlign::Right, 4);
    engine::RectTransform* bar = UiBuilder::Place("Slider", row, AnchorPreset::BottomRight, PivotPreset::BottomRight, {400, 20}, {-16, 18});
    slot->slider = UiBuilder::Bar(bar, Color{0.12f, 0.12f, 0.18f, 1}, Color{0.3f, 0.8f, 0.4f, 1});
    slot->sliderGo = bar->gameObject();
    // An empty marker at the same place as the text below, so a rise starts from where the text
    // rests.
    engine::RectTransform* fxStart = UiBuilder::Place("FxPos", row, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {0, 0}, {80, 0});
    slot->fxPos = fxStart;
    engine::RectTransform* fx = UiBuilder::Place("RewardFx", row, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {400, 50}, {80, 0});
    slot->rewardFxTmp = UiBuilder::RichLabel(fx, "", 30);
    slot->upgradePs = UpgradeButtonLook::AddSparks(fxStart, "UpgradePs", Color{1, 0.85f, 0.3f, 1});
    slot->completePs = UpgradeButtonLook::AddSparks(row, "CompletePs", Color{0.4f, 1, 0.5f, 1});
    slot->completePs->looping = true;  // keeps sparkling while finds wait on a finished scout
    slot->completePs->rateOverTime = 12;
    engine::RectTransform* badge = UiBuilder::Place("Pass", row, AnchorPreset::TopCenter, PivotPreset::TopCenter, {120, 44}, {140, -8});
    UiBuilder::Panel(badge, Color{0.85f, 0.6f, 0.15f, 1});
    UiBuilder::Label(badge, "PASS", 26);
    slot->passGo = badge->gameObject();
    // Added after the row's other parts and stretched over the row, so that it dims them while the
    // map is locked.
    engine::RectTransform* lock = UiBuilder::Place("Lock", row, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
    UiBuilder::Panel(lock, Color{0, 0, 0, 0.75f});
    slot->lockTmp = UiBuilder::Label(lock, "", 36);
    slot->lockGo = lock->gameObject();
  }
  engine::Text* caption = nullptr;
  // Starts in the same colour Paint uses for the idle state. The button's caption comes back
  // through the last argument and becomes the text that OnEnable rewrites.
  screen->allRewardBtn = UiBuilder::Button(&rect, "Btn_AllReward", "", AnchorPreset::BottonCenter, {480, 110}, {0, 72},
                                           screen->offColor, 0.4f, &caption);
  screen->allRewardTmp = caption;
  screen->closeBtn = UiBuilder::Button(&rect, "Btn_Close", "X", AnchorPreset::TopRight, {84, 84}, {-54, -52},
                                       Color{0.7f, 0.2f, 0.2f, 1}, 0.5f);
  auto* pooling = ::AddUiPooling(go);
  screen->pooling = pooling;
}
