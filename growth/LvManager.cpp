/*
 * Loads, raises and saves the player's level and experience. IeInit waits for the first start,
 * subscribes to the bus's experience and reads the save; from then on each gain runs through
 * LvExp, which hands over to LvUp when the level's need is reached. LvUp stores the new level
 * before it grants the point and raises its events, so their listeners find the new state. At the
 * foot of the code, a static initialiser lends the level to the menu buttons.
 */
#include "growth/LvManager.h"

#include "combat/PlayerSystem.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "foundation/Admin.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/GameMath.h"
#include "foundation/GoodsManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/TableManager.h"
#include "rewards/PassAchManager.h"
#include "server/ChatUtil.h"
#include "server/GameDataSync.h"
#include "ui/CanvasSystem.h"
#include "ui/MenuOpener.h"

void LvManager::Awake() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine LvManager::IeInit() {
  co_await Admin::WaitFirstStart();
  // Subscribing before the load loses nothing: the routine does not pause between here and isInit,
  // so no gain can arrive half way.
  if (EventManager* bus = EventManager::Instance(); bus && !_expEvent)
    _expEvent = bus->expEvent.AddListener(this, [this](float amount) { Exp(amount); });
  if (ObscuredPrefsManager::HasKey(KeyUtil::PlayerlvKey)) {
    // A saved level below 1 is raised to 1 and negative experience to 0.
    Lv = std::max(1, static_cast<int>(ObscuredPrefsManager::Get(KeyUtil::PlayerlvKey, ObscuredInt(1))));
    exp = std::max(0.0f, static_cast<float>(ObscuredPrefsManager::Get(KeyUtil::PlayerExpKey, ObscuredFloat(0))));
  } else {
    Lv = 1;
    exp = 0;
    Save();
  }
  isInit = true;
  LvTextEvent.Invoke(LvText(Lv));
}

void LvManager::Save() {
  ObscuredPrefsManager::Set(KeyUtil::PlayerlvKey, ObscuredInt(Lv));
  ObscuredPrefsManager::Set(KeyUtil::PlayerExpKey, ObscuredFloat(exp));
}

// The need to leave a level stands in the next level's row: at level 7 row 8 is read. Missing
// tables give -1 too, so LvExp then acts as on the last level.
int LvManager::NextRequireExp() const {
  const TableManager* tables = TableManager::Instance();
  const auto* row = tables && tables->entityCharacterLevel ? tables->entityCharacterLevel->TryRow(0, Lv + 1) : nullptr;
  return row ? row->nextRequireExp : -1;
}

void LvManager::LvExp(float amount) {
  if (GameDataSync::IsGameDataSync) return;
  exp += amount;
  Save();
  const int need = NextRequireExp();
  if (need < 0) {
    // Logged once per manager, since gains keep coming on the last level.
    if (!_lastLevelLogged) engine::Log::Warning(engine::Format("[LvManager] 마지막 레벨입니다: Lv.{0}", Lv));
    _lastLevelLogged = true;
    LvExpUp.Invoke(0);
    return;
  }
  const float progress = GameMath::CalculateProgress(exp, static_cast<float>(need));
  // The progress goes out before the level-up, so its listeners hear the full value first. One
  // gain raises at most one level, because LvUp sets the experience to 0 instead of carrying the
  // rest over.
  LvExpUp.Invoke(progress);
  if (progress >= 1) LvUp();
}

void LvManager::LvUp() {
  ++Lv;
  if (IsChatLevel(Lv)) ChatUpLoad(Lv);
  LvUpFx();
  LvTextEvent.Invoke(LvText(Lv));
  exp = 0;
  Save();
  if (GoodsManager* goods = GoodsManager::Instance()) {
    const auto point = static_cast<size_t>(Dev::RewardType::LevelUpPoint);
    if (point < goods->goodsDatas.size())
      goods->goodsDatas[point].SetValue(goods->goodsDatas[point].Value() + BigDouble(1));
  }
  LvUpEvent.Invoke();
  if (EventManager* bus = EventManager::Instance()) bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_CharacterLevel_Count);
  if (PassAchManager* pass = PassAchManager::Instance()) pass->PassAchCheck.Invoke(Dev::PassAchType::Pass_Ach_CharacterLevel_Count);
}

// Started on the shared CoroutineRunner, so the upload is not one of this manager's own routines.
void LvManager::ChatUpLoad(int lv) {
  if (CoroutineRunner* runner = CoroutineRunner::Instance())
    runner->RunCoroutine(ChatUtil::CorUpload(engine::Format("lv{0}에 달성했습니다.", lv), ChatType::lv, ""));
}

// The hero's effect and the canvas effect are independent: if one target is missing, the other
// still plays.
void LvManager::LvUpFx() {
  const PlayerSystem* players = PlayerSystem::Instance();
  if (engine::GameObject* hero = players && players->player ? players->player->gameObject() : nullptr)
    ObjectCreator::FxCreatorFromString(kHeroFx, &hero->transform(), engine::Vector3::zero(), engine::Vector3::one());
  if (CanvasSystem* canvases = CanvasSystem::Instance(); canvases && canvases->canvas)
    ObjectCreator::FxCreatorFromString(kCanvasFx, canvases->canvas.get(), engine::Vector3::zero(), engine::Vector3::one());
}

// ---- what the menu buttons ask of the level: the player's, for their level locks
namespace {
// The comma expression assigns the callback during static initialisation and yields true for the
// constant. The manager is looked up on each call, so a menu asking before it exists gets level 0.
[[maybe_unused]] const bool kServesMenus = (MenuOpener::playerLevel = [] {
  const LvManager* level = LvManager::Instance();
  return level ? level->Lv : 0;
}, true);
}  // namespace
