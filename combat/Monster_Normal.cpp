/*
 * Takes a normal-stage monster or boss from set-up through hits and death back to its pool. Init
 * fills the values and starts the model, attack and walk. A hit runs through FeedAtk to
 * FeedAtk_Derived, which either lowers hp or enters IeDeath; that pays the rewards and starts
 * IE_Die, which clears the monster from the field. The monster type decides the damage value,
 * model and rewards, and a boss kill also advances the stage. The stage row is looked up by
 * stageNum, which must therefore be set before Init.
 */
#include "combat/Monster_Normal.h"

#include <algorithm>
#include <cmath>

#include "combat/AttackData.h"
#include "combat/DpsService.h"
#include "combat/DpsViewer.h"
#include "combat/GameTimeSystem.h"
#include "combat/MonsterFeedFx.h"
#include "combat/MonsterAttackManager.h"
#include "combat/MoveToTarget.h"
#include "combat/PlayerType.h"
#include "economy/Gacha.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/DropItem.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GameMath.h"
#include "foundation/GoodsManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "pets/PetManager.h"
#include "rewards/PassAchManager.h"
#include "rewards/RewardDropData.h"
#include "stages/SpawnManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "ui/CanvasSystem.h"
#include "ui/PopupManager.h"
#include "ui/Popup_SleepMode.h"
#include "ui/PowerSavingMode.h"
#include "ui/RedDotManager.h"
#include "ui/TweenUtil.h"
#include "combat/UIEffectUtil.h"

namespace {
constexpr const char* kDieFx = "FX_die";

// Null without the tables or for a stage outside them, so callers check the row before using it.
const Entity_Stage::Param* StageRow(int stageNum) {
  const TableManager* tables = TableManager::Instance();
  return tables && tables->entityStage ? tables->entityStage->TryRow(0, stageNum) : nullptr;
}

StatData& Stats() { return *DataSoManager::Load(DataSoManager::kPath)->StatData; }
}  // namespace

// ---- set-up

void Monster_Normal::Init(Dev::MonsterType type, Dev::StageType stage) {
  monsterType = type;
  stageType = stage;
  hp = GetHp();
  // Must be set before StartAttackAndWalk, because the attack component takes its own copy of this
  // value.
  atk = GetAtk();
  StartCoroutine(IeInit(), "IeInit");
  StartAttackAndWalk();
  // A reused monster still carries what IeDeath left behind: the death flag and a disabled
  // collider.
  isDie = false;
  if (engine::SphereCollider* collider = _sphereCollider.get()) collider->SetEnabled(true);
}

engine::Routine Monster_Normal::IeSet3D() {
  const Entity_Stage::Param* row = StageRow(stageNum);
  std::string key;
  if (row && monsterType == Dev::MonsterType::Boss) {
    key = row->bossKey;
  } else if (row && monsterType == Dev::MonsterType::Normal && !row->monsterKey.empty()) {
    // Normal monsters draw one of the row's models at random; the check above keeps an empty list
    // from being drawn from. A missing row or another monster type leaves the key empty.
    const int pick = engine::Random::Global().Range(0, static_cast<int>(row->monsterKey.size()));
    key = row->monsterKey[static_cast<size_t>(pick)];
  }
  // Read before the wait, since afterwards an animator is present whether the model is new or was
  // already worn. Only a newly worn boss model gets its size from the table.
  const bool fresh = !_3dAnimator;
  engine::Routine wear = IeWearModel(key, nullptr, key + " 몬스터 생성 실패.");
  co_await wear;
  engine::Animator* animator = _3dAnimator.get();
  if (!animator) co_return;
  if (fresh && monsterType == Dev::MonsterType::Boss)
    if (const TableManager* tables = TableManager::Instance(); tables && tables->entityMonster)
      if (const MonstersData* kind = tables->entityMonster->GetMonsterData(key))
        animator->transform().SetLocalScale(engine::Vector3::one() * kind->StageBossSize);
  // Done on every boss spawn, not just for a new model, because the flash component drops its
  // subscription when disabled. Passing this as owner lets it notice when the event is gone.
  if (monsterType == Dev::MonsterType::Boss)
    if (MonsterFeedFx* feed = animator->gameObject()->GetComponentInChildren<MonsterFeedFx>(true))
      feed->SetEvent(&feedFx, this);
}

// ---- hits

bool Monster_Normal::PreDie(const AttackData& data) {
  // A boss takes its own damage value and ignores the artifact's instant death.
  const bool boss = monsterType == Dev::MonsterType::Boss;
  const engine::BigDouble& damage = boss ? data.ResultBossData : data.ResultData;
  const bool instant = monsterType == Dev::MonsterType::Normal && data.isArtifactsInstantDeath;
  // Only the state changes here; hp is left for the hit itself. With hp 100, damage 100 leaves 0
  // and marks the monster, while 99 leaves 1 and does not. Once it is marked, IsDying keeps other
  // attackers from picking it while the blow is on its way.
  if (instant || hp - damage <= engine::BigDouble(0)) {
    monsterAniType = MonsterAniType::PreDie;
    return true;
  }
  return false;
}

engine::Routine Monster_Normal::FeedAtk(AttackData data) {
  // The effects run first because data is moved away on the next line.
  FeedAtk_Internal(data);
  co_await FeedAtk_Derived(std::move(data));
}

engine::Routine Monster_Normal::FeedAtk_Derived(AttackData data) {
  if (PetManager* pets = PetManager::Instance()) pets->GetTotalAffinityBonuses();
  if (!Dev::IsPlay) co_return;
  const bool boss = monsterType == Dev::MonsterType::Boss;
  const engine::BigDouble damage = boss ? data.ResultBossData : data.ResultData;
  _stringBuilder = FormatHelper::Format(damage.Round(), 2, true);
  Set_DamageTextUI(_stringBuilder, transform().position(), data.damageType);
  const bool instant = !boss && data.isArtifactsInstantDeath;
  if (DpsGauge* gauge = DpsGauge::Instance()) gauge->OnDamageConfirmed(damage);
  PetItem* cat = nullptr;
  // The hero's damage is recorded under -1, a pet's under its group index.
  if (data.playerType == PlayerType::normal) {
    DpsService::Record(-1, damage);
  } else {
    PetManager* pets = PetManager::Instance();
    cat = pets ? pets->FindPetItem(data.groupIdx, data.gradeIdx) : nullptr;
    if (cat) cat->AddKillCount();
    DpsService::Record(data.groupIdx, damage);
  }
  // Only a surviving hit lowers hp, shows the bar and raises feedAtkEvent. With hp 50, damage 20
  // leaves 30 and returns here; damage 50 or an instant death falls through to the kill with hp
  // unchanged.
  if (!instant && hp - damage > engine::BigDouble(0)) {
    GetMonsterHpBarUi();
    feedAtkEvent.Invoke();
    hp = hp - damage;
    // The fill is worked out after the subtraction so that it shows the new hp.
    HpCalculation();
    co_return;
  }
  DebugUtil::DebugText("몬스터죽음.체크:" + EnumToString(data.playerType) + "/" + std::to_string(data.groupIdx) + "/" +
                       std::to_string(data.gradeIdx));
  if (cat) cat->AddKillCount();
  // Several hits can land around the killing one. The later ones still show and record their
  // damage, but the death and its rewards run once.
  if (isDie) co_return;
  co_await IeDeath(std::move(data));
}

engine::Routine Monster_Normal::IeDeath(AttackData data) {
  // Set before the first wait, so a hit arriving during the pause below finds the monster already
  // dead.
  isDie = true;
  if (engine::SphereCollider* collider = _sphereCollider.get()) collider->SetEnabled(false);
  const engine::Vector3 at = transform().position();
  if (monsterType == Dev::MonsterType::Normal && data.isArtifactsInstantDeath) UIEffectUtil::ShowInstantDeathText(at);
  MotionChange(MonsterAniType::Die);
  // Runs on the shared host, so the effect does not stop when this monster is disabled.
  if (!PowerSavingMode::PowerSaving()) CoroutineRunner::Instance()->RunCoroutine(UIEffectUtil::ShowGoldFx(at));
  // Experience and rewards come before the wait: if the monster is taken off the field during the
  // pause, the kill has still been paid.
  SetExp();
  GetRewards();
  co_await CachedYields::OneTenthSecond;
  SetHpBarPooling();
  // The monster may have been deactivated during the pause, and then the rest of the death
  // sequence does not start.
  if (gameObject()->activeInHierarchy()) StartCoroutine(IE_Die(), "IE_Die");
}

void Monster_Normal::OnHitEffect() {
  if (PowerSavingMode::PowerSaving()) return;
  // Bosses get a milder squash, 0.8 by 1.2 against 0.5 by 2. The flash event is raised only while
  // a model is worn.
  if (monsterType == Dev::MonsterType::Boss)
    SquashOnHit({0.8f, 1.2f, 1}, {1.2f, 0.8f, 1});
  else
    SquashOnHit({0.5f, 2, 1}, {2, 0.5f, 1});
  if (_3dAnimator) feedFx.Invoke();
}

// ---- death and rewards

void Monster_Normal::GetRewards() {
  if (monsterType != Dev::MonsterType::Boss && monsterType != Dev::MonsterType::Normal) return;
  const Entity_Stage::Param* row = StageRow(stageNum);
  if (!row) return;
  // Stays empty when the luck table or the row's sheet is missing; the lucky box call is made all
  // the same.
  std::vector<float> weights;
  if (const TableManager* tables = TableManager::Instance(); tables && tables->entityLuck)
    if (const auto* sheet = tables->entityLuck->SheetAt(row->luckBoxNum)) weights = sheet->gachaProbability;
  GoldObtainStruct& goldStats = Stats().goldObtainStruct;
  const engine::BigDouble dayGold200 = goldStats.DayGold200();
  auto log = [&](const engine::BigDouble& rewards, const engine::BigDouble& gold) {
    DebugUtil::DebugText("dayGold200:" + dayGold200.ToString() + " / rewards:" + rewards.ToString() +
                         " / GameMath.GetCustomPercentageValue(rewards, dayGold200):" + gold.ToString());
  };
  if (monsterType == Dev::MonsterType::Boss) {
    GameLogic::Gacha::LuckyBoxInit(100, weights, row->luckBoxNum);
    // The two percentages are chained: the second is applied to the result of the first, not to
    // the base gold.
    const engine::BigDouble rewards = GameMath::GetCustomPercentageValue(engine::BigDouble(row->bossGold),
                                                                         goldStats.GetGoldObtain());
    const engine::BigDouble gold = GameMath::GetCustomPercentageValue(rewards, dayGold200);
    log(rewards, gold);
    // A boss's gold goes out through the reward popup and the method ends here. The sleep-mode
    // entry, direct credit and drop label below belong to normal monsters.
    RewardDropData(std::make_shared<ItemResultData>(Dev::RewardType::Gold, gold), RewardPopupType::Popup_Reward);
    return;
  }
  GameLogic::Gacha::LuckyBoxInit(Stats().luckyBoxStruct.GetLuckyBox(), weights, row->luckBoxNum);
  // Fetched once, so the percentage and the angel flag shown on the label come from the same
  // reading as the credited gold.
  const std::shared_ptr<AngelRingObtainData> obtain = goldStats.GetGoldObtainData();
  const engine::BigDouble rewards = GameMath::GetCustomPercentageValue(engine::BigDouble(row->mobGold), obtain->GoldObtain);
  const engine::BigDouble gold = GameMath::GetCustomPercentageValue(rewards, dayGold200);
  log(rewards, gold);
  auto record = std::make_shared<ItemResultData>(Dev::RewardType::Gold, gold);
  if (Popup_SleepMode* sleep = Popup_SleepMode::Shown()) sleep->Init(*record);
  // The gold is the player's whether or not the label can be shown: credit it first.
  if (GoodsManager* goods = GoodsManager::Instance()) {
    // The reward type's number is the index into the goods list, so it is checked against the
    // list's size.
    const auto gi = static_cast<size_t>(Dev::RewardType::Gold);
    if (gi < goods->goodsDatas.size()) goods->goodsDatas[gi].SetValue(goods->goodsDatas[gi].Value() + gold);
  }
  CanvasSystem* canvases = CanvasSystem::Instance();
  const std::string finalText =
      obtain->IsAngeling ? " <color=green>(+" + FormatHelper::Format(obtain->GoldObtain, 2, true) + "%)   </color>" : "   ";
  // The callback captures the gold and text by value, so it does not depend on this method's
  // locals still existing when it runs.
  ObjectCreator::CreateUiWithAction<DropItem>(
      KeyUtil::DropItemKey, canvases ? canvases->dropItemTf.get() : nullptr, engine::Vector3::zero(),
      engine::Vector3::one(), [gold, finalText](DropItem* item) {
        item->finalText = finalText;
        item->Init(Dev::RewardType::Gold, gold);
        if (PopupManager* popups = PopupManager::Instance()) popups->InsertDropItems(item->gameObject());
      });
}

engine::Routine Monster_Normal::IE_Die() {
  // Noted before the waits, so the steps after pooling do not depend on the monster's type field.
  const bool boss = monsterType == Dev::MonsterType::Boss;
  // Reset before NormalBossClear is raised, so its listeners already find the normal stage type.
  if (StageManager* stages = StageManager::Instance(); stages && stages->currentStageType != Dev::StageType::Normal)
    stages->currentStageType = Dev::StageType::Normal;
  if (boss)
    if (EventManager* bus = EventManager::Instance()) bus->NormalBossClear.Invoke();
  FxDie();
  // Leaves the list before the spawner is called, which therefore runs with this monster no longer
  // among the live ones.
  RemoveFromLiveList();
  if (SpawnManager* spawns = SpawnManager::Instance()) spawns->MonsterSpawnCount();
  co_await CachedYields::EndOfFrame;
  if (PowerSavingMode::PowerSaving())
    if (engine::Animator* animator = _3dAnimator.get())
      TweenUtil::CreateBackwardMoveTween(&transform(), &animator->transform(), 0.6f, 0.3f);
  DieAddEvent();
  co_await CachedYields::HalfSecond;
  // The half second above gives the animator time to enter its death state, whose length then
  // limits this wait. It also means the body stays for at least that long.
  co_await IeWaitDeathClip(_3dAnimator, 1);
  // Pooling stops this monster's routines, so nothing after this line may wait: steps behind
  // another co_await would not be reached.
  Die();
  if (GameTimeSystem* gauge = GameTimeSystem::Instance()) gauge->MonsterDie();
  if (!boss) co_return;
  // The cleared stage is stored before the flow to the next stage starts.
  StageRecord();
  if (StageFlowManager* flow = StageFlowManager::Instance()) flow->StartFlow(Dev::StageFlowType::NextStage, 1);
  SlotUpgradeCheck();
}

engine::Routine Monster_Normal::IeWaitDeathClip(engine::Ref<engine::Animator> animator, float normalizedEnd) {
  float limit = kDeathWaitFallback;
  if (engine::Animator* a = animator.get()) {
    const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    if (info.IsName(KeyUtil::DeathStateName) && info.length > 0) limit = info.length;
  }
  float waited = 0;
  while (waited < limit) {
    // Resolved again each frame, because the model can disappear between frames.
    if (engine::Animator* a = animator.get()) {
      const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
      if (info.IsName(KeyUtil::DeathStateName) && info.normalizedTime >= normalizedEnd) co_return;
    }
    co_await engine::WaitForNextFrame{};
    waited += engine::Time::deltaTime();
  }
}

void Monster_Normal::FxDie() {
  if (PowerSavingMode::PowerSaving()) return;
  ObjectCreator::FxCreatorFromString(kDieFx, nullptr, transform().position(), engine::Vector3::one());
}

// Boss and normal kills both count as one hunt for quests, achievements, the pass and missions.
// Each manager is checked separately, so a missing one does not hold back the others.
void Monster_Normal::DieAddEvent() {
  if (EventManager* bus = EventManager::Instance()) {
    bus->event_QuestUpdateEvent.Invoke("quest_monster", 1);
    bus->AchCheckEvent.Invoke(Dev::AchievementType::Ach_Hunt_Count);
  }
  if (PassAchManager* pass = PassAchManager::Instance()) pass->PassAchCheck.Invoke(Dev::PassAchType::Pass_Ach_Hunt_Count);
  MissionUtil::IncreaseMissionCount(Dev::MissionType::Hunt_Count, 1);
}

void Monster_Normal::StageRecord() {
  StageManager* stages = StageManager::Instance();
  if (!stages) return;
  const int stored = stages->GetStage(Dev::StageType::Normal);
  // Progress moves by one stage and never back. With 5 stored, clearing stage 5 keeps 5 as the
  // current stage and stores 6; clearing stage 5 again with 6 stored changes nothing.
  if (stored < stageNum + 1) {
    stages->currentStage = stored;
    stages->SetStage(Dev::StageType::Normal, stored + 1);
  }
}

void Monster_Normal::SlotUpgradeCheck() {
  // The dot's state is worked out at the moment of the call, which comes after StageRecord has
  // stored the new stage.
  if (EventManager* bus = EventManager::Instance())
    bus->RedDot.Invoke(RedDotType::SlotUpgrade, RedDotManager::State(RedDotType::SlotUpgrade));
}
