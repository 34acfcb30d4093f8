/*
 * Gives a cat its model, starts its fighting and returns it to the pool. IePetInit loads or
 * replaces the model, runs the base start-up, then waits for play before the attack searches. On
 * later stages the overridden IeInit just restarts that search. The model is made on a shared host
 * and passed back through a shared slot, so this actor's routine can stop without stranding it.
 */
#include "combat/Player_Pet.h"

#include <memory>
#include <optional>
#include <string>

#include "combat/Attack.h"
#include "engine/core/GameObject.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/EventManager.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"

void Player_Pet::OnCreate() {
  PlayerType = ::PlayerType::pet;
  if (!_pooling) _pooling = GetComponent<::Pooling>();
  Player::OnCreate();
}

void Player_Pet::SetEvent() {
  Player::SetEvent();
  if (EventManager* bus = EventManager::Instance(); bus && !PetslotEvent)
    PetslotEvent = bus->UnSetSlot.AddListener(this, [this](PetSlotData slot) { SetPooling(slot); });
}

std::string Player_Pet::ModelKey(int petIdx, Dev::PetGradeType grade) {
  const TableManager* tables = TableManager::Instance();
  // Absent tables give an empty key, the same as an absent row.
  if (!tables || !tables->entityNewCatList) return {};
  const Entity_NewCatList::Param* row = tables->entityNewCatList->TryRow(petIdx, static_cast<int>(grade));
  return row ? row->hash : std::string();
}

void Player_Pet::Set3D() { StartCoroutine(IeSet3D(), "IeSet3D"); }

engine::Routine Player_Pet::IeSet3D() {
  if (animator3D) co_return;
  const std::string key = ModelKey(petIdx, petGradeType);
  // The model is made on the shared host and handed over here: a cat taken out of the deck before its
  // model came stops this routine, and the host then takes the model away instead of leaving it standing.
  auto made = std::make_shared<std::optional<engine::Ref<engine::GameObject>>>();
  CoroutineRunner::Instance()->RunCoroutine(IeMakeModel(key, made));
  // The slot has a value even when loading failed, because a null reference is stored. The wait
  // therefore ends either way, and the null test below handles the failure.
  auto arrived = engine::WaitUntil([made] { return made->has_value(); });
  co_await arrived;
  engine::GameObject* model = made->value().get();
  if (!model) co_return;
  model->transform().SetParent(&transform(), false);
  model->transform().SetLocalScale(engine::Vector3::one());
  model->transform().SetLocalPosition(engine::Vector3::zero());
  model->transform().SetLocalEulerAngles({0, 90, 0});
  animator3D = model->GetComponent<engine::Animator>();
}

engine::Routine Player_Pet::IePetInit(PetSlotData slot) {
  // Only idx comes from the slot. petIdx and petGradeType must be set before this runs, since they
  // choose the model.
  idx = slot.petGroupIdx;
  // A cat taken back from the pool may wear another cat's model: models are made per cat, so it goes.
  if (engine::Animator* worn = animator3D.get(); worn && worn->gameObject()->name() != ModelKey(petIdx, petGradeType)) {
    engine::GameObject::Destroy(worn->gameObject());
    animator3D = nullptr;
  }
  if (!animator3D) {
    co_await IeSet3D();
    changeAnimator.Invoke();  // the walk follows the new model
  }
  // The base version is named on purpose: it recomputes the stats and fills the HP, which this
  // class's own IeInit does not.
  co_await Player::IeInit();
  isInit = true;
  auto ready = engine::WaitUntil([this] { return gameObject()->activeInHierarchy() && Dev::IsPlay; });
  co_await ready;
  if (::Attack* a = attack.get()) a->SearchNearMonsters();
}

engine::Routine Player_Pet::IeInit() {
  if (gameObject()->activeInHierarchy())
    if (::Attack* a = attack.get()) a->SearchNearMonsters();
  co_await CachedYields::EndOfFrame;
}

engine::Routine Player_Pet::IeMakeModel(std::string key,
                                        std::shared_ptr<std::optional<engine::Ref<engine::GameObject>>> made) {
  engine::GameObject* model = co_await ObjectCreator::PetCreatorFromStringReturnGo(key, nullptr, engine::Vector3::zero(),
                                                                                   engine::Vector3::one());
  // The waiting cat's routine holds its own copies of the slot. A count of 1 means that only this
  // routine is left, so nobody would take the model.
  if (model && made.use_count() == 1) {  // its cat stopped waiting
    engine::GameObject::Destroy(model);
    model = nullptr;
  }
  *made = engine::Ref<engine::GameObject>(model);
}

void Player_Pet::StageMove(const StageData& data) {
  Player::StageMove(data);
  if (::Attack* a = attack.get()) a->targetMonster = nullptr;
  // Unlike the base, this restarts the search on every stage move, whether or not data.isInit is
  // set.
  if (gameObject()->activeInHierarchy()) StartCoroutine(IeInit(), "IeInit");
}

void Player_Pet::SetPooling(const PetSlotData& slot) {
  // The event names one cat, but each subscribed cat receives it. Both species and grade must
  // match, so another grade of the same species stays on the field.
  if (slot.petGroupIdx != idx || slot.petGradeType != petGradeType) return;
  if (::Pooling* link = _pooling.get()) link->SetPooling();
}
