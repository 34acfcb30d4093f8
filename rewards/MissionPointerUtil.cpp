/*
 * Takes the player to the place where a mission is done. OpenMissionPointer clears the old
 * pointers and starts a routine that parses the mission name, asks TargetOf for the screen, tab
 * and scroll position, opens that screen and raises the MissionPointer event for whoever draws the
 * pointer. Some missions have no screen and raise only the event, and some count as progressed by
 * the visit itself. One run goes at a time, guarded by a mark on the routine host that is lifted a
 * second after the work.
 */
#include "rewards/MissionPointerUtil.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "economy/GachaManager.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "ui/CanvasSystem.h"

namespace {
using MT = Dev::MissionType;
using Tab = PopUp_Full_Upgrade_Menu;

constexpr const char* kUpgrade = PopUp_Full_Upgrade::kTemplate;
// Also compared with the target's screen below, to tell when the draw kind has to be set.
constexpr const char* kGacha = "PopUp_Full_GachaMain";

// The running mark, kept on the routine host itself, so it goes with the host and the routine it runs.
class PointerMark : public engine::Component {
 public:
  bool running = false;
};
// Adds the mark on first use, so a new host starts with a mark that is not running.
PointerMark* Mark() {
  engine::GameObject* host = CoroutineRunner::Instance()->gameObject();
  PointerMark* mark = host->GetComponent<PointerMark>();
  return mark ? mark : host->AddComponent<PointerMark>();
}

// A screen by name under the main canvas; a screen not built yet is logged once and opens nothing.
engine::GameObject* OpenScreen(const std::string& name) {
  CanvasSystem* canvases = CanvasSystem::Instance();
  engine::GameObject* screen = ObjectCreator::CreateUiWithAction<engine::GameObject>(
      name, canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(), engine::Vector3::one());
  static std::set<std::string> missing;
  if (!screen && missing.insert(name).second) engine::Log::Warning("미션 안내 화면이 아직 없습니다: " + name);
  return screen;
}
}  // namespace

MissionPointerUtil::Target MissionPointerUtil::TargetOf(Dev::MissionType type) {
  const int v = static_cast<int>(type);
  // Relies on the growth types standing together in the enum, since the scroll position comes from
  // the type's number: a type of value 3 scrolls to y = 130 * 3 = 390. Moving a type within the
  // enum moves its row.
  if (v >= static_cast<int>(MT::Growth_Atk_Lv) && v <= static_cast<int>(MT::Growth_GoldObtain_Lv))
    return {kUpgrade, Tab::Reinforce, engine::Vector3{0, 130.0f * static_cast<float>(v), 0}, true, false};
  switch (type) {
    case MT::GachaDataCat_Count:
    case MT::GachaDataArtifacts_Count: return {kGacha, std::nullopt, std::nullopt, true, false};
    case MT::Costume: return {kUpgrade, Tab::Reinforce, std::nullopt, true, false};
    case MT::SlotMachineUpgrade: return {"PopUP_ItemMain", std::nullopt, std::nullopt, true, false};
    case MT::MissionStoneUpgrade: return {kUpgrade, Tab::Ring, engine::Vector3{0, 1560, 0}, true, false};
    case MT::MissionPetUpgrade: return {"PopUp_Full_PetMain", std::nullopt, std::nullopt, true, false};
    // For this and the next two types the visit is part of the goal: the screen opens, the pointer
    // event follows and the counter goes up by one.
    case MT::MissionEvolution: return {kUpgrade, Tab::Evolve, std::nullopt, true, true};
    case MT::MissionDungeonClass: return {kUpgrade, Tab::Classup, std::nullopt, true, true};
    case MT::MissionArtifacts: return {kUpgrade, Tab::Artifact, std::nullopt, true, true};
    // Opens the screen and does no more: no pointer event and no count.
    case MT::DungeonRank_Count: return {"PopUp_Full_DungeonMain", std::nullopt, std::nullopt, false, false};
    // These have no screen to open; the event alone leads the player.
    case MT::SlotMachineCoin_Count: case MT::Ring_Count: case MT::BreakThrough: case MT::MoveStage: case MT::Rank:
    case MT::Post: case MT::AngelBuff: case MT::Achivement: case MT::SlotChooser: case MT::AutoAngelRing:
    case MT::PetIndicatorLockBtn: case MT::IdleMode: case MT::Ad: case MT::Chat: case MT::Pass:
    case MT::SlotMachineMenu: case MT::EquipItemSet: case MT::SlotMachineItemCheck: case MT::AutoSlotGrade:
    case MT::AutoEquipCat: case MT::MissionCollPet: case MT::MissionScout:
      return {"", std::nullopt, std::nullopt, true, false};
    default: return {};
  }
}

bool MissionPointerUtil::IsRunning() { return Mark()->running; }

void MissionPointerUtil::OpenMissionPointer(std::string_view missionName, bool /*pointer*/) {
  PointerMark* mark = Mark();
  // A call during a run is dropped, not queued.
  if (mark->running) return;
  // Set before the routine starts, so a second call in the same frame is already turned away.
  mark->running = true;
  PointerPooling.Invoke();
  // The name is copied because the routine outlives the caller's text.
  CoroutineRunner::Instance()->RunCoroutine(OpenMissionPointerDelayed(std::string(missionName)));
}

engine::Routine MissionPointerUtil::IeMissionPointer(Dev::MissionType type) {
  // Gives a screen opened just before this a moment to start listening for the event.
  co_await engine::WaitForSeconds(0.1f);
  if (EventManager* bus = EventManager::Instance()) bus->MissionPointer.Invoke(type);
}

engine::Routine MissionPointerUtil::OpenMissionPointerDelayed(std::string missionName) {
  // Lets the caller finish its frame first; a claim has then paid and saved its new step before a
  // screen opens or a counter moves.
  co_await engine::WaitForNextFrame();
  const std::optional<MT> parsed = EnumParse<MT>(missionName);
  if (!parsed) {
    // A name that is no mission type leads nowhere.
    engine::Log::Warning("enum 파싱 실패: " + missionName);
  } else {
    const MT type = *parsed;
    Target target = TargetOf(type);
    CoroutineRunner* host = CoroutineRunner::Instance();
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    if (type == MT::GachaDataArtifacts_Count && upgrades && upgrades->IsArtifactAllClear()) {
      MissionUtil::IncreaseMissionCount(type, 1);  // nothing is left to draw: the goal counts as done
    } else if (!target.screen.empty()) {
      // Started before the screen is opened, so for the two draw missions the event comes even
      // when the screen cannot be built.
      if (type == MT::GachaDataCat_Count || type == MT::GachaDataArtifacts_Count) host->RunCoroutine(IeMissionPointer(type));
      if (engine::GameObject* screen = OpenScreen(target.screen)) {
        // Only a screen that carries PopUp_Full_Upgrade has tabs to choose; a target without a row
        // opens its tab with no scroll position.
        if (auto* upgrade = screen->GetComponent<PopUp_Full_Upgrade>(); upgrade && target.tab) {
          if (target.row) upgrade->Init(*target.tab, *target.row);
          else upgrade->Init(*target.tab);
        }
        if (GachaManager* gacha = GachaManager::Instance(); gacha && target.screen == kGacha) {
          // The kind is set before MenuChange is raised, so a listener that reads it finds the new
          // one.
          gacha->gachaType = type == MT::GachaDataCat_Count ? Dev::GachaType::Pet : Dev::GachaType::Artifact;
          gacha->MenuChange.Invoke();
        }
        if (target.points) host->RunCoroutine(IeMissionPointer(type));
        // Inside the branch of an opened screen, so a visit that did not take place is not
        // counted.
        if (target.counts) MissionUtil::IncreaseMissionCount(type, 1);
      }
    } else if (target.points) {
      host->RunCoroutine(IeMissionPointer(type));
    }
  }
  // Every path above ends here, a failed parse too, so the mark is always lifted by a run that
  // finishes. The second outlasts the 0.1 seconds of the pointer event, and the mark is looked up
  // afresh after the wait.
  co_await engine::WaitForSeconds(1);
  Mark()->running = false;
}
