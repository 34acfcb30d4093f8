/*
 * Turns each stage transition into a ground on screen. StageTransition asks Choose for a key and a
 * route, then starts IeMapSpawn for a pooled ground or IeMoveStage for one instantiated directly;
 * both dress the result through ShowPictures and initialise its scroller. ShowPictures remembers
 * the ground and key it dressed last, and IeLoadRegions uses them to dress that ground again when
 * the region table arrives, so ground and table may finish loading in either order.
 */
#include "stages/GroundsSystem.h"

#include <functional>

#include <memory>

#include "combat/Player_Normal.h"
#include "combat/PlayerSystem.h"
#include "engine/assets/AssetSystem.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/ManagerReady.h"
#include "foundation/tables/TableManager.h"
#include "ui/CameraSystem.h"
#include "foundation/DebugUtil.h"
#include "foundation/ObjectCreator.h"
#include "stages/ScrollingGround.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"

using Type = Dev::StageType;

void GroundsSystem::Awake() {
  Singleton<GroundsSystem>::Awake();
  StartCoroutine(IeLoadRegions());
  if (StageFlowManager* flow = StageFlowManager::Instance()) {
    // Dropping the held subscription first keeps a repeated Awake from handling every transition
    // twice.
    flow->OnStageTransition().RemoveListener(_stageTransition);
    _stageTransition = flow->OnStageTransition().AddListener(this, &GroundsSystem::StageTransition);
  }
}

GroundsSystem::GroundChoice GroundsSystem::Choose(Dev::StageType type) {
  StageManager* stages = StageManager::Instance();
  // Without a StageManager or a current row the key is empty, which IeMoveStage rejects with a log
  // line.
  auto key = [stages](Type sheet) {
    const Entity_Stage::Param* row = stages ? stages->CurrentRow(sheet) : nullptr;
    return row ? row->prefab : std::string();
  };
  switch (type) {
    case Type::Normal:
    case Type::BossStage: return {key(Type::Normal), false};
    case Type::DungeonCandy: return {key(Type::DungeonCandy), true};
    case Type::DungeonSlotMachineCoin: return {key(Type::DungeonSlotMachineCoin), true};
    case Type::DungeonGold: return {key(Type::DungeonGold), false};
    case Type::DungeonDefence: return {key(Type::DungeonGold), false};  // the gold sheet at the defence stage
    case Type::DungeonClass: return {key(Type::DungeonClass), true};
    case Type::DungeonDamageRank: return {kDamageRankMap, true};
  }
  // A type outside the cases gets an empty key on the unpooled route, so nothing is loaded for it.
  return {};
}

// The region table is read once the other tables are: only this system reads it.
engine::Routine GroundsSystem::IeLoadRegions() {
  co_await WaitReady<TableManager>();
  std::function<void(std::shared_ptr<Entity_Region>)> done = [this](std::shared_ptr<Entity_Region> t) {
    regions = std::move(t);
  };
  engine::Routine load = TableManager::Instance()->LoadAssetByAddress<Entity_Region>(Entity_Region::kAddress, done);
  co_await load;
  // A ground shown before the table arrived was dressed without it, so it is dressed again under
  // its remembered key.
  if (engine::GameObject* ground = _shownGround.get()) ShowPictures(*ground, _shownKey);
}

void GroundsSystem::ShowPictures(engine::GameObject& ground, const std::string& key) {
  _shownGround = &ground;
  _shownKey = key;
  // Until the table is loaded a default Pictures value stands in.
  const Entity_Region::Pictures pictures = regions ? regions->PicturesOf(key) : Entity_Region::Pictures{};
  const engine::Transform& root = ground.transform();
  // Soil is looked up under each direct child of the ground, so a tile without one, or without a
  // sprite renderer, is passed over.
  for (int i = 0; i < root.childCount(); ++i)
    if (engine::Transform* soil = root.GetChild(i)->Find("Soil"))
      if (auto* art = soil->gameObject()->GetComponent<engine::SpriteRenderer>()) art->sprite = pictures.ground;
  // The sky hangs under the camera system, not under the ground, so one sky is repainted for each
  // new ground.
  if (CameraSystem* cameras = CameraSystem::Instance())
    if (engine::Transform* sky = cameras->transform().Find("Sky"))
      if (auto* art = sky->gameObject()->GetComponent<engine::SpriteRenderer>()) art->sprite = pictures.background;
}

void GroundsSystem::StageTransition(const StageData& data) {
  const GroundChoice choice = Choose(data.stageType);
  if (choice.pooled) StartCoroutine(IeMapSpawn(choice.key), "IeMapSpawn");
  else StartCoroutine(IeMoveStage(choice.key), "IeMoveStage");
}

engine::Routine GroundsSystem::IeMapSpawn(std::string mapName) {
  // The callback shares ownership of this holder, so its write has a valid target whatever becomes
  // of this routine's locals.
  auto made = std::make_shared<engine::Ref<engine::GameObject>>();
  // Named locals: a capturing lambda written inside the co_await was freed too early (entering a dungeon).
  std::function<void(engine::GameObject*)> onMade = [made](engine::GameObject* go) { *made = go; };
  engine::Routine create = ObjectCreator::CreatorFromStringReturnGoCoroutine(
      mapName, &transform(), nullptr, engine::Vector3::zero(), engine::Vector3::one(), onMade);
  co_await create;
  engine::GameObject* go = made->get();
  if (!go) {
    engine::Log::Error("맵로딩 에러");
    co_return;
  }
  DebugUtil::DebugText("맵로딩끝. 맵이름" + mapName + ".");
  ShowPictures(*go, mapName);
  if (auto* ground = go->GetComponent<ScrollingGround>()) {
    go->SetActive(true);
    ground->Init();
  } else {
    // A pooled ground without a scroller is still shown, standing still; IeMoveStage hides such a
    // ground instead.
    DebugUtil::DebugText("ScrollingGround 컴포넌트가 없습니다: " + go->name());
    go->SetActive(true);
  }
}

engine::Routine GroundsSystem::IeMoveStage(std::string key) {
  engine::AssetSystem* assets = engine::AssetSystem::current();
  if (!assets || key.empty()) {
    DebugUtil::DebugText("Ground 로드 실패: " + key);
    co_return;
  }
  auto op = assets->InstantiateAsync(key, &transform());
  co_await op;
  engine::GameObject* go = op->result();
  if (!op->succeeded() || !go) {
    DebugUtil::DebugText("Ground 로드 실패: " + key);
    co_return;
  }
  go->SetName(key);
  ShowPictures(*go, key);
  go->transform().SetParent(&transform(), false);
  go->transform().SetLocalPosition(engine::Vector3::zero());
  go->transform().SetLocalRotation(engine::Quaternion::identity());
  StageManager* stages = StageManager::Instance();
  // Gold starts at world x -25, overriding the zero set above. The defence dungeon uses the gold
  // key too, but its own type fails this test, so its ground stays at the local origin.
  if (stages && stages->CurrentStageType() == Type::DungeonGold) {
    DebugUtil::DebugText(engine::Format("던젼..{0}", Dev::ToString(stages->CurrentStageType())));
    go->transform().SetPosition({-25, 0, 0});
  }
  auto* ground = go->GetComponent<ScrollingGround>();
  if (!ground) {
    DebugUtil::DebugText("ScrollingGround 컴포넌트가 없습니다: " + go->name());
    go->SetActive(false);  // left as loaded: not shown, not scrolling
    co_return;
  }
  DebugUtil::DebugText("맵로딩완료.. 맵이름" + key + ".");
  // The waits below can outlast the ground, so a handle is kept and read again before Init.
  engine::Ref<ScrollingGround> held = ground;
  go->SetActive(true);
  co_await engine::WaitUntil([] { return Dev::IsPlay; });
  // The ground is visible at once, but its scroller is initialised after play has begun and the
  // hero is moving.
  co_await engine::WaitUntil([] {
    const PlayerSystem* players = PlayerSystem::Instance();
    const Player* hero = players ? players->player.get() : nullptr;
    return hero && hero->state == PlayerState::Moving;
  });
  if (ScrollingGround* still = held.get()) still->Init();
}
