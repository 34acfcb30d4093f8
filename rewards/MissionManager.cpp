/*
 * Leads the player through a chain of missions, one saved step at a time. After start-up a routine
 * compares the step's counter in the local save with the goal of its table row every two seconds,
 * redraws the bar and offers the claim. The claim pays, prepares the next step's counter, saves
 * the step and slides the bar out and back with the new text. isStop is false while a slide runs
 * and holds off claims, pointer taps and further slides; menuOpenLock holds the menus from a claim
 * to the end of the slide out. The hooks at the end let foundation and the menus ask about the
 * chain.
 */
#include "rewards/MissionManager.h"

// Sections: start and step, the bar, the check, the claim and the pointer, slides, what others ask

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Graphic.h"
#include "foundation/Admin.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/ItemResultData.h"
#include "foundation/KeyUtil.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/StageTransition.h"
#include "foundation/tables/StageTables.h"
#include "foundation/tables/TableManager.h"
#include "rewards/AttendanceManager.h"
#include "rewards/MissionPointerUtil.h"
#include "rewards/RewardDropData.h"
#include "stages/StageManager.h"
#include "ui/CanvasSystem.h"
#include "ui/GameScreenHooks.h"
#include "ui/LocalizationManager.h"
#include "ui/MenuOpener.h"
#include "ui/RedDotManager.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;

namespace {
bool IsBattleStage(Dev::StageType type) { return type == Dev::StageType::Normal || type == Dev::StageType::BossStage; }

// The growth and level counters are those features' own saved levels: a missing one reads as level 1 and the
// chain never writes one.
bool IsLevelKey(const std::string& key) {
  // A "OneTime" key counts from 0 during its step, so it is a plain counter even for a growth
  // mission.
  return key == KeyUtil::PlayerlvKey ||
         (key.starts_with("Growth_") && key.ends_with("_Lv") && key.find("OneTime") == std::string::npos);
}

int NormalStage() {
  StageManager* stages = StageManager::Instance();
  // Without a stage manager the stage is 0, so a row with a limitStage of 1 or more cannot be
  // claimed yet.
  return stages ? stages->GetStage(Dev::StageType::Normal) : 0;
}
}  // namespace

// ---- start and step

void MissionManager::Awake() {
  Singleton<MissionManager>::Awake();
  BuildBar();
  // The step is loaded before the listener is added, as MissionCheck picks its row by lv_.
  if (ObscuredPrefsManager::HasKey(KeyUtil::MissionLvKey)) {
    lv_ = ObscuredPrefsManager::Get<int>(KeyUtil::MissionLvKey, 1);
  } else {
    lv_ = 1;
    ObscuredPrefsManager::Set<int>(KeyUtil::MissionLvKey, lv_);
  }
  if (EventManager* bus = EventManager::Instance(); bus && !_onMissionReceived)
    _onMissionReceived = bus->onMissionReceived.AddListener(this, &MissionManager::MissionCheck);
  if (StageTransition* flow = StageTransition::Find())
    _stageTransition = flow->AddListener(this, [this](const StageData& data) { OnStageTransition(data.stageType); });
  StartCoroutine(IeInit(), "IeInit");
}

void MissionManager::OnDestroy() {
  if (EventManager* bus = EventManager::Instance()) bus->onMissionReceived.RemoveListener(_onMissionReceived);
  if (StageTransition* flow = StageTransition::Find()) flow->RemoveListener(_stageTransition);
  _onMissionReceived = _stageTransition = {};
  // The bar hangs under the canvas, not under this manager, so it has to be destroyed by hand.
  if (bar) engine::GameObject::Destroy(bar->gameObject());
  Singleton<MissionManager>::OnDestroy();
}

// Takes the step as given and renews the mission type at once; the bar keeps its old text until
// the next MissionCheck.
void MissionManager::SetLv(int lv) {
  lv_ = lv;
  ObscuredPrefsManager::Set<int>(KeyUtil::MissionLvKey, lv_);
  ReadCurrentMission();
}

const Entity_Mission::Param* MissionManager::GetCurrentMission(int step) const {
  TableManager* tables = TableManager::Instance();
  if (step < 1 || !tables || !tables->entityMission) return nullptr;
  return tables->entityMission->TryRow(0, step);
}

bool MissionManager::ChainDone() const {
  TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityMission) return false;
  // Row 0 counts towards RowCount but is no step. With 11 rows the steps are 1 to 10, the chain is
  // done at step 11, and ShownStep then gives 11 - 1 = 10.
  return lv_ >= static_cast<int>(tables->entityMission->RowCount(0));
}

int MissionManager::ShownStep() const {
  TableManager* tables = TableManager::Instance();
  if (!ChainDone()) return lv_;
  // ChainDone is true only with the tables at hand, so they need no second test here.
  return static_cast<int>(tables->entityMission->RowCount(0)) - 1;
}

std::string MissionManager::CounterKey(const Entity_Mission::Param& row) {
  return row.missionProgressType == kReset ? row.missionKey + "OneTime" : row.missionKey;
}

engine::Routine MissionManager::IeInit() {
  co_await engine::WaitUntil([] {
    TableManager* tables = TableManager::Instance();
    return tables && tables->isInit;
  });
  // Read before the wait for the start, so the mission type can already be asked for while the
  // loading scene is up.
  ReadCurrentMission();
  auto started = [] {
    const Admin* admin = Admin::Instance();
    return admin && admin->isFirstStartCompleted && !engine::SceneManager::GetSceneByName("Loading");
  };
  co_await engine::WaitUntil(started);
  // The battle screen is built by now: the bar joins its canvas.
  if (CanvasSystem* canvases = CanvasSystem::Instance(); canvases && canvases->canvas && bar &&
                                                         !bar->parent())
    bar->SetParent(canvases->canvas.get(), false);
  // Fills in the text before the bar comes into view.
  MissionCheck();
  if (bar) {
    engine::Vector3 p = bar->localPosition();
    bar->SetLocalPosition({kOffScreenX, p.y, p.z});
  }
  // SlideIn does nothing unless isStop is set and the bar is away from its place, so both are
  // arranged first.
  isStop = true;
  SlideIn();
  co_await engine::WaitForSeconds(1);
  while (true) {
    CheckMission();
    co_await engine::WaitForSeconds(2);
  }
}

void MissionManager::ReadCurrentMission() {
  // Past the last row the type is None, which also turns pointer taps away.
  const Entity_Mission::Param* row = ChainDone() ? nullptr : GetCurrentMission(lv_);
  currentMissionType = row ? static_cast<Dev::MissionType>(row->missionType) : Dev::MissionType::None;
}

// ---- the bar

void MissionManager::BuildBar() {
  CanvasSystem* canvases = CanvasSystem::Instance();
  // The canvas may not exist yet; the bar is then built without a parent and IeInit attaches it.
  engine::Transform* parent = canvases && canvases->canvas ? canvases->canvas.get() : nullptr;
  engine::RectTransform* rect = UiBuilder::Place("MissionBar", parent, AnchorPreset::MiddleLeft, PivotPreset::MiddleCenter,
                                                 {452, 150}, {246, -120});
  UiBuilder::Panel(rect, Color{0.08f, 0.09f, 0.14f, 0.82f});
  bar = rect;
  // The resting place, taken before any slide moves the bar: SlideIn returns to this x and
  // compares with it to tell whether the bar is already in.
  originLocalPos = rect->localPosition();
  engine::RectTransform* textRect =
      UiBuilder::Place("missionTmp", rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {352, 96}, {10, -6});
  missionTmp = UiBuilder::RichLabel(textRect, "", 26, engine::TextAlign::Left);
  engine::RectTransform* sliderRect =
      UiBuilder::Place("slider", rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft, {352, 34}, {10, 8});
  slider = UiBuilder::Bar(sliderRect, Color{0.2f, 0.2f, 0.25f, 1}, Color{0.35f, 0.75f, 0.35f, 1});
  sliderTmp = UiBuilder::Label(sliderRect, "", 24, engine::TextAlign::Center, 2);
  missionPointerBtn = UiBuilder::Button(rect, "missionPointerBtn", "▶", AnchorPreset::MiddleRight, {72, 130},
                                        {-42, 0}, Color{0.22f, 0.38f, 0.72f, 1}, 0.35f);
  // Has the same anchor, size and offset as the pointer button, so the claim appears in that
  // button's place.
  successBtn = UiBuilder::Button(rect, "successBtn", "", AnchorPreset::MiddleRight, {72, 130}, {-42, 0},
                                 Color{0.85f, 0.6f, 0.1f, 1}, 0.3f);
  UiBuilder::Caption(&successBtn->transform(), "받기", "Claim", 26)->SetBold(true);
  successBtn->gameObject()->SetActive(false);
  successBtn->onClick.RemoveAllListeners();
  successBtn->onClick.AddListener([this] { GetReward(); });
  missionPointerBtn->onClick.RemoveAllListeners();
  missionPointerBtn->onClick.AddListener([this] { OnPointerClick(); });
}

// Progress counts from start, not from 0: start 10, target 30 and current 15 give a range of 20,
// the value 0.25 and the text "5/20"; from 30 on the value is 1 and the text "Completed". When it
// returns false, value is left untouched.
bool MissionManager::ProgressText(int start, int target, int current, std::string& text, float& value) {
  const int range = target - start;
  if (range <= 0) {
    text = "error";
    return false;
  }
  value = std::clamp(static_cast<float>(current - start) / static_cast<float>(range), 0.0f, 1.0f);
  text = value >= 1 ? LocalizationManager::Text("Completed")
                    : std::to_string(current - start) + "/" + std::to_string(range);
  return true;
}

void MissionManager::OnStageTransition(Dev::StageType type) {
  // Hidden by scale, not by position, so a slide and a stage change do not disturb each other.
  if (bar) bar->SetLocalScale(IsBattleStage(type) ? engine::Vector3::one() : engine::Vector3::zero());
}

// ---- the check

void MissionManager::CheckMission() {
  // MissionCheck itself listens to this event, so the bar is refreshed here even below the row's
  // limitStage; the direct call below waits for that stage.
  if (EventManager* bus = EventManager::Instance()) bus->onMissionReceived.Invoke();
  const Entity_Mission::Param* row = GetCurrentMission(ShownStep());
  if (row && NormalStage() >= row->limitStage) MissionCheck();
}

// Picks the shown row, reads its counter, then sets text, claim button and slider from them.
// Without tables it leaves the bar as it is. It runs from the event, the two-second check, a
// slide's end and a language change, so it must bear being called at any time.
void MissionManager::MissionCheck() {
  LocalizationManager::Follow(this, heardTexts_, [this] { MissionCheck(); });  // the bar speaks the player's language
  const bool done = ChainDone();
  const int step = ShownStep();
  const Entity_Mission::Param* row = GetCurrentMission(step);
  currentMissionType = row && !done ? static_cast<Dev::MissionType>(row->missionType) : Dev::MissionType::None;
  if (!row) return;

  const std::string key = CounterKey(*row);
  const bool levelKey = IsLevelKey(key);
  int current = 0;
  if (done) {
    // A finished chain counts as exactly at its goal, whatever the counter says, so the slider
    // shows full.
    current = row->missionCount;
  } else if (!ObscuredPrefsManager::HasKey(key)) {
    if (levelKey) {
      current = 1;
    } else {
      ObscuredPrefsManager::Set<int>(key, 0);
      return;  // the bar shows the old text until the next check
    }
  } else {
    current = ObscuredPrefsManager::Get<int>(key, levelKey ? 1 : 0);
  }

  const bool met = current >= row->missionCount;
  // Meeting the goal is not enough: with a limitStage of 50 and the player at stage 40 the bar
  // reads "Completed", but the claim stays hidden until stage 50.
  const bool claimable = met && !done && NormalStage() >= row->limitStage;
  if (missionTmp) {
    const Entity_Stage::Param* stageRow = nullptr;
    if (row->missionType == static_cast<int>(Dev::MissionType::Stage_Normal)) {
      TableManager* tables = TableManager::Instance();
      // For a stage mission the goal is a row number of the stage table, and that row's explain
      // text goes into the description instead of the bare number.
      if (tables && tables->entityStage) stageRow = tables->entityStage->TryRow(0, row->missionCount);
    }
    std::string desc = row->MissionDesc();
    // The formatter is given numbered places, so the first "{}" becomes "{0}".
    if (size_t at = desc.find("{}"); at != std::string::npos) desc.replace(at, 2, "{0}");
    desc = stageRow ? engine::Format(desc, stageRow->explain) : engine::Format(desc, row->missionCount);
    missionTmp->SetText("[" + std::to_string(step) + "] " + desc + "\n<sprite name=" +
                        EnumToString(static_cast<Dev::RewardType>(row->rewardType)) + ">x" +
                        FormatHelper::Format(BigDouble(static_cast<double>(row->rewardValue)), 2, true));
  }
  if (successBtn) successBtn->gameObject()->SetActive(claimable);
  if (claimable) {
    if (row->missionProgressType == kReset && step == 1) {
      // Once a start: the guide closes every popup, so offering it on every check would keep the player
      // out of every screen until the claim.
      if (!guideOffered_) {
        guideOffered_ = true;
        StartCoroutine(IeFirstMissionGuide(), "IeFirstMissionGuide");
      }
    } else if (row->missionProgressType == kTotal) {
      // Brings a bar that is out of view back for the claim; one already in place is not moved.
      SlideIn();
    }
  }
  std::string text;
  float value = 0;
  const bool ranged = ProgressText(row->missionStartCount, row->missionCount, current, text, value);
  if (sliderTmp) sliderTmp->SetText(text);
  // On a false range the slider keeps its last value while the text reads "error". Setting it
  // without notice keeps slider listeners from taking this for the player's input.
  if (ranged && slider) slider->SetValueWithoutNotify(value);
}

engine::Routine MissionManager::IeFirstMissionGuide() {
  // The CloseUi event below waits until the attendance screen is through; without an attendance
  // manager the wait ends at once.
  co_await engine::WaitWhile([] {
    const AttendanceManager* attendance = AttendanceManager::Instance();
    return attendance && attendance->isOnAttendance;
  });
  if (EventManager* bus = EventManager::Instance()) bus->CloseUi.Invoke();
  GameScreenHooks::OfferFirstMissionTutorial();
}

// ---- the claim and the pointer

void MissionManager::GetReward() {
  // The slide started at the end of a claim clears isStop, so a quick second tap cannot pay the
  // following step as well. MissionCheck has tested the goal before it shows the button.
  if (!isStop || ChainDone()) return;
  const Entity_Mission::Param* row = GetCurrentMission(lv_);
  if (!row) return;
  // The finished step is still lv_ here, and everything down to SetLv relies on that. On the last
  // step there is no next row: with 11 rows a claim at step 10 opens no pointer, prepares no
  // counter and moves to 11, which ends the chain.
  if (const Entity_Mission::Param* next = GetCurrentMission(lv_ + 1); next && next->pointer) {
    // Released when the bar has slid out, or at once if that slide cannot start.
    menuOpenLock = true;
    MissionPointerUtil::OpenMissionPointer(EnumToString(static_cast<Dev::MissionType>(next->missionType)), true);
  }
  RewardDropData(std::make_shared<ItemResultData>(static_cast<Dev::RewardType>(row->rewardType),
                                                  BigDouble(static_cast<double>(row->rewardValue))),
                 RewardPopupType::Popup_Reward);
  if (row->missionProgressType == kReset) {
    const std::string key = EnumToString(static_cast<Dev::MissionType>(row->missionType)) + "OneTime";
    ObscuredPrefsManager::Set<int>(key, 0);
    ObscuredPrefsManager::DeleteKey(key);
  }
  // A one-time counter begins at 0 with its step, so earlier deeds do not count. This comes after
  // the delete above, as both steps may use the same key and the new zero has to stay.
  if (const Entity_Mission::Param* next = GetCurrentMission(lv_ + 1); next && next->missionProgressType == kReset)
    ObscuredPrefsManager::Set<int>(next->missionKey + "OneTime", 0);
  SetLv(lv_ + 1);
  SlideOutAndBack();
  // Worked out after the payment and the step change, so the dot reflects both.
  if (EventManager* bus = EventManager::Instance())
    bus->RedDot.Invoke(RedDotType::SlotUpgrade, RedDotManager::State(RedDotType::SlotUpgrade));
}

void MissionManager::OnPointerClick() {
  if (!isStop) return;
  // The pointers lead to screens of the battle stages; elsewhere the player gets a message
  // instead.
  if (!IsBattleStage(StageTransition::CurrentType())) {
    DebugUtil::AlertMessage(DebugUtil::AlertType::UnavailableInDungeonMode);
    return;
  }
  if (currentMissionType == Dev::MissionType::None) return;
  MissionPointerUtil::OpenMissionPointer(EnumToString(currentMissionType), true);
}

// ---- slides

void MissionManager::SlideIn() {
  // A bar already in place stays still, so a check does not swallow the claim tap that follows it.
  if (!isStop || !bar || bar->localPosition().x == originLocalPos.x) return;
  // Set back by the tween's completion 0.1 seconds later; until then claims and pointer taps are
  // ignored.
  isStop = false;
  engine::DOLocalMoveX(*bar, originLocalPos.x, barMoveSpd).SetEase(engine::Ease::OutBack).OnComplete([this] {
    isStop = true;
  });
}

void MissionManager::SlideOutAndBack() {
  if (!isStop || !bar) {
    // No tween will run to release the lock, so it is released here, or the menus would stay shut.
    menuOpenLock = false;
    return;
  }
  isStop = false;
  engine::DOLocalMoveX(*bar, kOffScreenX, barMoveSpd).SetEase(engine::Ease::OutCirc).OnComplete([this] {
    menuOpenLock = false;
    // Hidden by hand because MissionCheck can return early, as it does when it first creates a
    // counter, and would leave the old step's claim on the bar.
    if (successBtn) successBtn->gameObject()->SetActive(false);
    // Has to precede SlideIn, which refuses to start while a slide is marked as running.
    // MissionCheck then writes the new step's text as the bar starts back in.
    isStop = true;
    SlideIn();
    MissionCheck();
  });
}

// ---- what foundation asks of the mission chain: its current step, and its pointers put away when the
// counter of the current mission's type moves
namespace {
// The flag exists for its initializer: the comma expression sets both hooks at start-up and yields
// true. They look the manager up on each call, so they may be set before it exists; until then
// there is no current step.
[[maybe_unused]] const bool kServesFoundation =
    (MissionUtil::currentStep = []() -> std::optional<MissionUtil::ChainStep> {
       const MissionManager* missions = MissionManager::Instance();
       if (!missions) return std::nullopt;
       return MissionUtil::ChainStep{missions->CurrentMissionType(), missions->Lv()};
     },
     MissionUtil::putPointersAway = [] { MissionPointerUtil::PointerPooling.Invoke(); }, true);
}  // namespace

// ---- what the menu buttons ask of the mission chain: whether its pointer holds them
namespace {
// Set at start-up in the same way; without a manager nothing holds the menus.
[[maybe_unused]] const bool kServesMenus = (MenuOpener::pointerHoldsMenus = [] {
  const MissionManager* missions = MissionManager::Instance();
  return missions && missions->menuOpenLock;
}, true);
}  // namespace
