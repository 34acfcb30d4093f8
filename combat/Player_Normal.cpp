/*
 * Runs the hero from model loading to death. IeInit refills his HP, waits for the model's
 * animator, then starts regeneration and, once play is on, his motion and attack. FeedAtk takes
 * each hit through evade, defence, life steal and damage, and a fatal one lowers Dev::IsPlay and
 * starts IeDie, which hands over to the stage flow. The gauge methods share hP, origin_HP and
 * hpStr: FeedHpBar and IeHpCharge rebuild the text, and RefreshLabel only displays what was built
 * last.
 */
#include "combat/Player_Normal.h"

#include <memory>

#include "combat/Attack.h"
#include "engine/assets/AssetSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "foundation/Admin.h"
#include "foundation/CachedYields.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/Pooling.h"
#include "growth/CostumeManager.h"
#include "stages/SpawnManager.h"
#include "stages/StageSpawn_DungeonCandy.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "ui/LocalizationManager.h"
#include "ui/PowerSavingMode.h"
#include "ui/GameScreenHooks.h"
#include "ui/SwordPos.h"
#include "combat/UIEffectUtil.h"

namespace {
StatData& Stats() { return *DataSoManager::Load(DataSoManager::kPath)->StatData; }

bool Playing() { return Dev::IsPlay; }

// Looks the image up by name on each call and gives null when Admin or the entry is absent, so
// callers skip the drawing and carry on.
engine::Image* AdminImage(const char* name) {
  Admin* admin = Admin::Instance();
  if (!admin) return nullptr;
  auto it = admin->imgsDic.find(name);
  return it == admin->imgsDic.end() ? nullptr : it->second.get();
}

// An instance of a model by address under `parent`; none (with the error line) when it cannot be made.
engine::Task<engine::GameObject*> InstantiateModel(std::string key, engine::Ref<engine::Transform> parent) {
  engine::AssetSystem* assets = engine::AssetSystem::current();
  engine::GameObject* go = nullptr;
  if (assets) {
    auto op = assets->InstantiateAsync(key, parent.get());
    co_await op;
    go = op->succeeded() ? op->result() : nullptr;
  }
  if (!go) engine::Log::Error("플레이어 3d 로드 실패: " + key);
  co_return go;
}
}  // namespace

// ---- set-up

void Player_Normal::OnCreate() {
  PlayerType = ::PlayerType::normal;
  Player::OnCreate();
}

engine::Routine Player_Normal::IeInit() {
  Stats().Init();
  HpInit();
  co_await CachedYields::EndOfFrame;
  // This holds the rest of the start-up until a model is loaded and its movement state exists, so
  // he is not placed or set in motion without one.
  co_await AnimatorInit();
  transform().SetLocalPosition({0, 0, kStartZ});
  StartCoroutine(IeHpCharge(), "IeHpCharge");
  auto active = engine::WaitUntil([this] { return gameObject()->activeInHierarchy(); });
  co_await active;
  co_await engine::WaitUntil(&Playing);
  // Both conditions are tested again because the waits ran one after the other: the object may
  // have been switched off while the second was waiting for play.
  if (gameObject()->activeInHierarchy() && Dev::IsPlay) {
    IeInitMotion();
    if (::Attack* a = attack.get()) a->SearchNearMonsters();
  }
}

void Player_Normal::IeInitMotion() {
  // Without a stage manager the stage counts as Normal, so he starts out moving. Only the defence
  // dungeon starts him idle.
  const StageManager* stages = StageManager::Instance();
  const Dev::StageType type = stages ? stages->currentStageType : Dev::StageType::Normal;
  ChangeMotion(type == Dev::StageType::DungeonDefence ? PlayerState::Idle : PlayerState::Moving);
}

// ---- model

void Player_Normal::Set3D() { StartCoroutine(IeSet3D(false), "IeSet3D"); }
void Player_Normal::CostumeChange() { StartCoroutine(IeSet3D(true), "IeChangeSet3D"); }

engine::Routine Player_Normal::IeSet3D(bool change) {
  const CostumeManager* costumes = CostumeManager::Instance();
  const Dev::CharacterCostume costume = costumes ? costumes->costumeType : Dev::CharacterCostume::cha_costume_1000;
  const Dev::SwordCostume sword = costumes ? costumes->swordType : Dev::SwordCostume::cha_sword_1000;
  // The old model is remembered before loading begins, because animator3D is overwritten as soon
  // as the new one arrives.
  engine::Ref<::Pooling> old;
  if (change)
    if (engine::Animator* current = animator3D.get()) old = current->GetComponent<::Pooling>();
  const std::string modelKey = EnumToString(costume);
  engine::GameObject* model = co_await InstantiateModel(modelKey, &transform());
  // A failed load ends here with animator3D unchanged, so on a costume change the old model stays
  // in use.
  if (!model) co_return;
  model->SetName(modelKey);
  model->transform().SetParent(&transform(), false);
  model->transform().SetLocalEulerAngles({0, 90, 0});
  animator3D = model->GetComponent<engine::Animator>();
  const std::string swordKey = EnumToString(sword);
  // The sword load is another wait, during which the model may be destroyed. The reference is
  // checked afterwards instead of trusting the raw pointer.
  engine::Ref<engine::GameObject> modelRef(model);
  engine::GameObject* blade = co_await InstantiateModel(swordKey, &model->transform());
  if (!blade) co_return;
  blade->SetName(swordKey);
  if (engine::GameObject* m = modelRef.get()) {
    SwordPos* anchor = m->GetComponentInChildren<SwordPos>(true);
    // The sword hangs on the model's SwordTr when there is one, otherwise on the model's root.
    engine::Transform* at = anchor && anchor->SwordTr ? anchor->SwordTr.get() : &m->transform();
    blade->transform().SetParent(at, false);
    blade->transform().SetLocalRotation(engine::Quaternion::identity());
    blade->transform().SetLocalScale(engine::Vector3::one());
  }
  // The first load stops here: it has no earlier model to return and does not raise
  // changeAnimator.
  if (!change) co_return;
  // The old model goes back to its pool only after the new one has its sword, and listeners are
  // told last, when animator3D already points to the new model.
  if (::Pooling* previous = old.get())
    previous->SetPooling();
  changeAnimator.Invoke();
}

// ---- intake

void Player_Normal::FeedAtk(const engine::BigDouble& incoming) {
  if (!Dev::IsPlay) return;
  StatData& stats = Stats();
  const engine::Vector3 at = transform().position();
  // The roll lies between 0 and 100, so the evade stat works as a percentage. With 25, a roll of
  // 10 evades and a roll of 60 does not. An evaded hit gives no life steal and does not raise
  // feedAtkEvent.
  if (engine::BigDouble(engine::Random::Global().Range(0.0f, 100.0f)) < stats.evadeData.Evade()) {
    Set_StatusUI(LocalizationManager::Text("Combat_Evade"), at, Dev::StatusType::Evade);
    return;
  }
  const engine::BigDouble def(stats.defData.GetDef());
  // Defence is subtracted but cannot turn a hit into healing: 120 against 80 does 40, and 50
  // against 80 does 0.
  const engine::BigDouble damage = incoming > def ? incoming - def : engine::BigDouble(0);
  // Life steal is computed on the hit as it came, before defence.
  const engine::BigDouble steal = incoming * engine::BigDouble(stats.lifeStealData.LifeSteal()) / engine::BigDouble(100);
  // The rounded value decides and is shown, while the exact one is healed. A hit of 200 at 3
  // percent steals 6 and heals; a steal of 1.2 rounds to 1, which is not above 1, so it heals
  // nothing.
  const engine::BigDouble shown = steal.Round();
  engine::BigDouble gain = 0;
  if (shown > engine::BigDouble(1)) {
    gain = steal;
    if (!PowerSavingMode::PowerSaving()) Set_StatusUI(engine::Format("+{0}", shown.ToString()), at, Dev::StatusType::LifeSteal);
  }
  // Healing comes before damage, so it can save him: 10 HP plus 6 survives a damage of 15 with 1
  // left. At full HP the clamp discards the gain before the damage lands.
  AddHP(gain);
  FeedHpBar(engine::Color::green());
  RefreshLabel();
  feedAtkEvent.Invoke();
  // Invincible on a normal stage: no HP is lost, so there is no death to test either.
  if (Invincible()) {
    // The hit still flashes the gauge, and its life steal and event have already taken effect.
    FeedHpBar(engine::Color::red());
    return;
  }
  if (hP - damage <= engine::BigDouble(0) && Dev::IsPlay) {
    // Lowering the flag first makes later hits return at the top of this method, so the same death
    // is not started twice.
    Dev::IsPlay = false;
    TakeDamage(damage);
    // RefreshLabel prints hpStr as it stands, so the text is rebuilt first to show the final HP.
    HpText();
    RefreshLabel();
    StartCoroutine(IeDie(), "IeDie");
    return;
  }
  TakeDamage(damage);
  RefreshLabel();
  FeedHpBar(engine::Color::red());
}

void Player_Normal::Set_StatusUI(const std::string& text, engine::Vector3 position, Dev::StatusType type) {
  UIEffectUtil::ShowStatusText(type, text, position);
}

// ---- HP gauge

void Player_Normal::HpText() { hpStr = hP.Floor().ToString() + "/" + origin_HP.Floor().ToString(); }

void Player_Normal::RefreshLabel() {
  Admin* admin = Admin::Instance();
  if (!admin) return;
  auto it = admin->tmpsDic.find(kHpGageTmp);
  if (it != admin->tmpsDic.end())
    if (engine::Text* label = it->second.get()) label->SetText("hp " + hpStr);
}

void Player_Normal::FeedHpBar(engine::Color colour) {
  // The maximum is read again on every update, even without a fill image, so a changed stat
  // reaches origin_HP here.
  origin_HP = Stats().hpData.GetHp();
  engine::Image* fill = AdminImage(kHpFillBar);
  if (!fill) return;
  HpBarDoColor(colour);
  // 30 of 120 HP fills 0.25. A maximum of 0 gives an empty bar instead of a division by zero.
  fill->SetFillAmount(origin_HP > engine::BigDouble(0) ? Dev::GetBigdoubleToFloat(hP / origin_HP) : 0);
  HpText();
}

void Player_Normal::HpBarDoColor(engine::Color colour) {
  engine::Image* bg = AdminImage(kHpGageImgBg);
  if (!bg) return;
  // The first call only builds the tween, paused. Later calls give it a new start colour and
  // replay it, which needs auto-kill off so that it outlives its first run. The callbacks hold a
  // reference to the image and test it, since the image may go first.
  if (!_tweenFeedHpColor) {
    engine::Ref<engine::Image> image(bg);
    const engine::Color back = bg->color();
    _tweenFeedHpColor = engine::Tweens::To([image] { return image ? image->color() : engine::Color::white(); },
                                          [image](engine::Color c) {
                                            if (engine::Image* i = image.get()) i->SetColor(c);
                                          },
                                          back, 0.5f, bg)
                            .From(engine::Color::red())
                            .SetEase(engine::Ease::OutCirc)
                            .SetAutoKill(false)
                            .OnPause([image] {
                              if (engine::Image* i = image.get()) i->SetColor({0.5f, 0.5f, 0.5f, 1});
                            })
                            .Pause();
    return;
  }
  _tweenFeedHpColor.ChangeStartValue(colour).Restart();
}

engine::Routine Player_Normal::IeHpCharge() {
  while (true) {
    // AllStop blocks regeneration, so a hero whose death has begun does not heal.
    if (hP < origin_HP && state != PlayerState::AllStop) {
      const engine::BigDouble perSecond = Stats().increasedHPStruct.GetIncreasedHP();
      // The rate is per second and scaled by the frame time: 50 per second over a frame of 0.02 s
      // adds 1.
      AddHP(perSecond * engine::BigDouble(engine::Time::deltaTime()));
      RefreshLabel();
      if (engine::Image* fill = AdminImage(kHpFillBar))
        fill->SetFillAmount(origin_HP > engine::BigDouble(0) ? Dev::GetBigdoubleToFloat(hP / origin_HP) : 0);
      hpStr = engine::Format("{0}/{1}  {2}:{3} ", hP.Floor().ToString(), origin_HP.Floor().ToString(),
                             LocalizationManager::Text("Hp_Regen"), perSecond.ToString());
    } else if (hP > origin_HP) {
      // Reached when the maximum has dropped below the current HP, for example after FeedHpBar
      // read a smaller stat.
      hP = origin_HP;
      if (engine::Image* fill = AdminImage(kHpFillBar)) fill->SetFillAmount(1);
    }
    co_await engine::WaitForNextFrame{};
  }
}

// ---- death

engine::Routine Player_Normal::IeDie() {
  ObscuredPrefsManager::Set<bool>(KeyUtil::BossbreakthroughKey, false);
  ChangeMotion(PlayerState::AllStop);
  if (EventManager* bus = EventManager::Instance()) bus->event_stageRepeatImgEvent.Invoke();
  FeedHpBar(engine::Color::red());
  if (::Attack* a = attack.get()) a->StopAllTasks();
  if (engine::Animator* animator = animator3D.get()) animator->Play(KeyUtil::DeathStateName);
  co_await CachedYields::ThreeSeconds;
  // A flow handled this frame (a boss's next stage) would refuse the death's own and leave the hero down.
  engine::Routine flowFree = StageFlowManager::IeWaitUntilFree();
  co_await flowFree;
  // The managers are fetched after the waits, so the switch works on the stage that is current
  // now, not the one he was hit on.
  StageFlowManager* flow = StageFlowManager::Instance();
  const StageManager* stages = StageManager::Instance();
  if (!flow || !stages) co_return;
  switch (stages->currentStageType) {
    case Dev::StageType::Normal:
      // A normal stage puts him back at the start position and shows the advice; a boss stage
      // starts the same flow without either.
      transform().SetLocalPosition({0, 0, kStartZ});
      flow->StartFlow(Dev::StageFlowType::PreviousStage, 1);
      GameScreenHooks::ShowDeathAdvice();
      break;
    case Dev::StageType::BossStage:
      flow->StartFlow(Dev::StageFlowType::PreviousStage, 1);
      break;
    case Dev::StageType::DungeonCandy: {
      // The candy dungeon ends by the hero's death: its own spawner closes the stage.
      SpawnManager* spawns = SpawnManager::Instance();
      // ---- dungeons: the candy spawner grades the run and opens its result
      if (auto* candy = spawns ? dynamic_cast<StageSpawn_DungeonCandy*>(spawns->stageSpawn.get()) : nullptr)
        candy->StageClear();
      else
        engine::Log::Error("DungeonType Error");
      // ----
      break;
    }
    case Dev::StageType::DungeonSlotMachineCoin:
      flow->StartFlow(Dev::StageFlowType::DungeonSlotMachineCoin_False, 1);
      break;
    case Dev::StageType::DungeonGold:
      flow->StartFlow(Dev::StageFlowType::DungeonGold_False, 1);
      break;
    case Dev::StageType::DungeonClass:
      flow->StartFlow(Dev::StageFlowType::DungeonClass_False, 1);
      break;
    case Dev::StageType::DungeonDamageRank:
      flow->StartFlow(Dev::StageFlowType::DungeonDamageRank_End, 1);
      break;
    case Dev::StageType::DungeonDefence:
      flow->StartFlow(Dev::StageFlowType::DungeonDefence_End, 1);
      break;
  }
}
