// The battle headless on one core: the hero, six cats and sixteen monsters of the first stage with their
// damage numbers and effects, the fallen replaced at once as the spawner would. One iteration is one frame
// of 0.02 s of game time. The crowd case starts the sixteen on top of the hero, where they spread along his
// front and are pushed back in front of him. `BattleBench --screenshot F.png` writes one frame of that
// battle off-screen.

#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "combat/Monster_Normal.h"
#include "engine/render/SdlRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiSystem.h"
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "tests/combat/BattleScene.h"
#include "engine/base/PlayerPrefs.h"  // ---- power saving
#include "growth/AngelRing.h"          // ---- rings
#include "growth/RingManager.h"

namespace {
constexpr int kMonsters = 16;
constexpr int kCats = 6;

class Battle {
 public:
  explicit Battle(bool crowd = false) : crowd_(crowd) {
    engine::Log::SetQuiet(true);
    hero = scene.SpawnHero(0);
    StatData& stats = *DataSoManager::Load(DataSoManager::kPath)->StatData;
    stats.hpData._growthMaxHp = 1e12;  // the hero stands for the whole run
    stats.atkData.growthAtk = 8;
    hero->origin_HP = hero->hP = 1e12;
    const int species[kCats] = {0, 1, 2, 3, 4, 1};
    for (int i = 0; i < kCats; ++i)
      scene.PlaceCat(species[i], static_cast<Dev::PetGradeType>(i), i, {-1.0f - 0.6f * i, 0, 0.2f + 0.5f * (i % 3)});
    for (int i = 0; i < kMonsters; ++i) Spawn(i);
  }
  // Keeps sixteen monsters on the field ahead of the hero.
  void Refill() {
    for (int i = 0; i < kMonsters && static_cast<int>(scene.spawns->monsters.size()) < kMonsters; ++i) Spawn(i);
  }
  void Spawn(int i) {
    if (crowd_) {  // on the hero and just behind him
      const float x = hero->transform().position().x - 0.4f + static_cast<float>(i % 4) * 0.3f;
      scene.SpawnMonster(Dev::MonsterType::Normal, {x, 0, Player_Normal::kStartZ + 0.2f * static_cast<float>(i / 4 - 2)});
      return;
    }
    const float x = hero->transform().position().x + 3 + static_cast<float>(i % 8) * 1.4f;
    // Monsters of every region (a region is 500 stages), and one boss.
    scene.SpawnMonster(i == 0 ? Dev::MonsterType::Boss : Dev::MonsterType::Normal, {x, 0, 0.2f + 0.9f * (i / 8)},
                       1 + (i % 10) * 500);
  }

  BattleScene scene;
  Player_Normal* hero = nullptr;

 private:
  bool crowd_;
};

void BM_BattleFrame(benchmark::State& state) {
  Battle battle;
  battle.scene.Seconds(3);
  for (auto _ : state) {
    battle.scene.Frames(1);
    if (battle.scene.spawns->monsters.size() < kMonsters) battle.Refill();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["monsters"] = static_cast<double>(battle.scene.spawns->monsters.size());
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

// Sixteen monsters crowding the hero from the first frame. Goal: no slower than 45.7 us a frame.
void BM_BattleFrameCrowd(benchmark::State& state) {
  Battle battle(true);
  for (auto _ : state) {
    battle.scene.Frames(1);
    if (battle.scene.spawns->monsters.size() < kMonsters) battle.Refill();
  }
  state.counters["monsters"] = static_cast<double>(battle.scene.spawns->monsters.size());
  state.counters["tweens"] = static_cast<double>(engine::Tweens::ActiveCount());
}
BENCHMARK(BM_BattleFrameCrowd)->Unit(benchmark::kMicrosecond)->MinTime(3);

// ---- power saving: the same battle with its cosmetic work skipped (1, as while the sleep screen is open)
// or shown (0)
void BM_BattleFramePowerSaving(benchmark::State& state) {
  Battle battle;
  engine::PlayerPrefs::SetBool("Setting_PowerSaving", state.range(0) == 0);  // the low-spec switch
  battle.scene.Seconds(3);
  for (auto _ : state) {
    battle.scene.Frames(1);
    if (battle.scene.spawns->monsters.size() < kMonsters) battle.Refill();
  }
}
BENCHMARK(BM_BattleFramePowerSaving)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(3);

// ---- rings: the same battle with the HUD's angel ring charging over 2 s and fired at every full charge (the
// hero's angel attack and the stone bonuses included). Goal: within 10 % of BM_BattleFrame.
void BM_BattleFrameAngelRing(benchmark::State& state) {
  Battle battle;
  auto* rings = engine::GameObject::Create("Rings")->AddComponent<RingManager>();
  AngelRing* ring = AngelRing::BuildHud(battle.scene.canvases->canvas.get());
  battle.scene.Seconds(3);
  if (!ring || !rings->isInit || rings->angelRing.get() != ring) {
    state.SkipWithError("the angel ring did not start");
    return;
  }
  rings->stoneData[static_cast<size_t>(Dev::RingStoneType::RecoveryStone)].value = 2;
  ring->StartRing();
  int fired = 0;
  for (auto _ : state) {
    battle.scene.Frames(1);
    if (ring->isFullGauge) {
      ring->RingBuffStart();
      ++fired;
    }
    if (battle.scene.spawns->monsters.size() < kMonsters) battle.Refill();
  }
  state.counters["fired"] = fired;
}
BENCHMARK(BM_BattleFrameAngelRing)->Unit(benchmark::kMicrosecond)->MinTime(3);

int Screenshot(const char* path) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  Battle battle;
  for (int frame = 0; frame < 215; ++frame) {
    battle.scene.Frames(1);
    battle.Refill();
  }
  std::string error;
  auto offscreen = engine::SdlRenderer::CreateOffscreen({1920, 1080}, &error);
  if (!offscreen) {
    std::fprintf(stderr, "BattleBench: %s\n", error.c_str());
    return 2;
  }
  offscreen->sprites().AddArtFolder(std::string(IDLECATS_SOURCE_DIR) + "/content/art");
  std::shared_ptr<engine::SdlRenderer> shot(std::move(offscreen));
  engine::UiSystem& ui = engine::UiSystem::Get();
  const engine::Vector3 hero = battle.hero->transform().position();
  ui.SetFieldCameraProvider([hero] {
    engine::PerspectiveCamera camera;
    camera.position = hero + engine::Vector3{3.5f, 3.5f, -13};
    camera.rotation = engine::Quaternion::Euler(12, 0, 0);
    camera.fieldOfView = 45;
    return std::optional<engine::PerspectiveCamera>(camera);
  });
  ui.SetRenderer(shot);
  ui.RenderFrame();
  error = shot->SaveScreenshot(path);
  ui.SetRenderer(nullptr);
  if (!error.empty()) {
    std::fprintf(stderr, "BattleBench: %s\n", error.c_str());
    return 2;
  }
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) return Screenshot(argv[2]);
  return bench::Main(argc, argv);
}
