// Effects and music over the repository's own sound files: the effect pool, the random effect player,
// the music's changes of track, its switch and its failures.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/CatalogBuilder.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/base/PreferenceStore.h"
#include "foundation/EnumNames.h"
#include "foundation/ObjectCreator.h"
#include "foundation/StageData.h"
#include "stages/StageFlowManager.h"
#include "tests/foundation/PoolTestScene.h"
#include "ui/BgmManager.h"
#include "ui/MenuOpener.h"
#include "ui/SoundManager.h"

namespace {
namespace fs = std::filesystem;

// Runs the sound code on a scratch copy of the game's sound files, to which a second track and two
// damaged files are added. The constructor builds that copy into a served content folder and loads
// its catalog, so each fixture test starts with sounds that can be found by address. The tests
// then run frames and read the audio sources: which clip is set, whether it plays, and how loud.
// The two tests at the end need no game scene and check the shipped content folder itself.
class SoundTest : public PoolTestScene {
 protected:
  SoundTest() {
    // The preferences go to a database in the scratch folder, so switches toggled here do not
    // touch a player's own settings.
    store_ = std::make_unique<engine::PreferenceStore>((data.path() / "prefs.db").string());
    engine::PlayerPrefs::Use(store_.get());
    const fs::path content = fs::path(IDLECATS_SOURCE_DIR) / "content";
    fs::copy_file(content / "addresses.json", authored.path() / "addresses.json");
    fs::copy(content / "sound", authored.path() / "sound", fs::copy_options::recursive);
    // An effect file serves as the second track, since the tests look only at its name and volume.
    // copy_file throws if the target exists, so the copied folder must not already hold a file of
    // this name.
    fs::copy_file(content / "sound/sfx/Coin.wav", authored.path() / "sound/bgm/BGM_Dungeon.wav");
    // Sound files whose container is recognised but whose headers are damaged.
    engine::testing::WriteFile(authored.path() / "sound/sfx/Broken.wav", "RIFF" + std::string(4, '\x7f') + "WAVE" + std::string(52, '\x7f'));
    engine::testing::WriteFile(authored.path() / "sound/bgm/BGM_Broken.ogg", "OggS" + std::string(60, '\0'));
    std::string error;
    EXPECT_TRUE(engine::WriteContentFolder(authored.path(), served.path(), error)) << error;
    auto op = assets.LoadCatalog(served.path().string());
    // Loading finishes over several ticks, so the constructor waits for it; a test that asked for
    // a sound earlier would not find it.
    EXPECT_TRUE(engine::testing::TickUntilDone(rt, op));
    EXPECT_TRUE(op->succeeded()) << op->error();
  }
  // PlayerPrefs is handed a raw pointer, so it has to let go before store_ is destroyed, which
  // happens right after this body.
  ~SoundTest() override { engine::PlayerPrefs::Use(nullptr); }
  BgmManager* Music() {
    engine::GameObject* go = engine::GameObject::Create("BgmManager");
    // Built while inactive, so that BgmManager does not wake before it has its audio source. The
    // volume of 0.6 set here is the level the fades are expected to come back to.
    go->SetActive(false);
    auto* source = go->AddComponent<engine::AudioSource>(nullptr, false);
    source->loop = true;
    source->SetVolume(0.6f);
    auto* music = go->AddComponent<BgmManager>();
    music->audioSource = source;
    go->SetActive(true);
    return music;
  }
  // Counts a hundred frames to the second, so 0.2 s is 20 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 100)); }
  std::string Track(BgmManager* m) { return m->audioSource->clip ? m->audioSource->clip->name() : ""; }
  // Counts the effect channels in use; the music has its own source and is not among them.
  int Playing() const {
    int n = 0;
    for (const auto& s : sfx->audioSources) n += s->isPlaying() ? 1 : 0;
    return n;
  }
  engine::testing::ScratchDir authored, served;
  std::unique_ptr<engine::PreferenceStore> store_;
};

TEST_F(SoundTest, TheBattleTrackFadesInOnceTheSwitchesExist) {
  BgmManager* music = Music();
  Seconds(0.2);
  EXPECT_EQ(Track(music), "BGM_idleBattle");
  EXPECT_TRUE(music->audioSource->isPlaying());
  EXPECT_LT(music->audioSource->volume(), 0.6f) << "still fading in";
  // 1.4 s after the start the fade must be over, at exactly the source's own volume.
  Seconds(1.2);
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.6f);

  music->LoadBgm("bgm_IDLEBATTLE");
  // A change of track would begin by fading out, so a volume still at 0.6 after 0.3 s shows that
  // none has begun.
  Seconds(0.3);
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.6f) << "the playing track in another case changes nothing";
  flow->OnStageTransition().Invoke([] {
    StageData boss(Dev::StageFlowType::BossStage);
    boss.stageType = Dev::StageType::BossStage;
    return boss;
  }());
  Seconds(0.3);
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.6f) << "a boss stage keeps the battle track";
}

TEST_F(SoundTest, TheMusicSwitchMutesWithoutChangingTheTrack) {
  BgmManager* music = Music();
  Seconds(1.5);
  // The position is noted before muting; a track started afresh would be found at an earlier one.
  const float timeBefore = music->audioSource->time();
  settings->Find(SettingType::Setting_BgmSound)->ToggleSetting();
  EXPECT_TRUE(music->audioSource->mute());
  EXPECT_TRUE(music->audioSource->isPlaying());
  Seconds(0.5);
  settings->Find(SettingType::Setting_BgmSound)->ToggleSetting();
  EXPECT_FALSE(music->audioSource->mute());
  EXPECT_EQ(Track(music), "BGM_idleBattle");
  EXPECT_GT(music->audioSource->time(), timeBefore) << "not restarted";
}

TEST_F(SoundTest, AFailedLoadKeepsTheOldTrackAtItsVolume) {
  BgmManager* music = Music();
  Seconds(1.5);
  // The capture has to exist before the load, or the failure line would be missed.
  engine::LogCapture log;
  music->LoadBgm("BGM_Missing");
  Seconds(3);
  EXPECT_EQ(Track(music), "BGM_idleBattle");
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.6f);
  bool logged = false;
  for (const auto& line : log.lines()) logged = logged || line.text.find("BGM 로드 실패: BGM_Missing") != std::string::npos;
  EXPECT_TRUE(logged);
  // A sound track is asked for after the failed one, to show that the failure left neither the
  // volume down nor the manager stuck.
  music->LoadBgm("BGM_Dungeon");
  Seconds(2.5);
  EXPECT_EQ(Track(music), "BGM_Dungeon");
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.6f) << "a later change is not silent";
}

TEST_F(SoundTest, OverlappingChangesRunOneAtATime) {
  BgmManager* music = Music();
  Seconds(1.5);
  music->LoadBgm("BGM_Dungeon");
  Seconds(0.5);  // half faded out
  music->LoadBgm("BGM_idleBattle");
  Seconds(0.5);
  // The fade stood near 0.3 when the second request came. Had the first change kept running, it
  // would have gone on towards zero.
  EXPECT_GT(music->audioSource->volume(), 0.25f) << "the replaced change no longer pulls the volume down";
  Seconds(1);
  EXPECT_EQ(Track(music), "BGM_idleBattle");
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.6f);
  music->LoadBgm("BGM_Dungeon");
  Seconds(0.5);
  // The same track is asked for again in the middle of its own change. If the new fade took the
  // lowered volume as its goal, the music would end well below 0.6.
  music->LoadBgm("BGM_Dungeon");
  Seconds(3);
  EXPECT_EQ(Track(music), "BGM_Dungeon");
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.6f) << "no compounding fades";
  EXPECT_FALSE(music->IsChanging());
}

TEST_F(SoundTest, EffectObjectsPlayOneOfTheirListWhenEnabled) {
  // The list and the delay are set while the object is inactive, because enabling it is what
  // starts the sound.
  auto make = [](std::vector<std::string> names) {
    engine::GameObject* go = engine::GameObject::Create("Fx");
    go->SetActive(false);
    auto* sound = go->AddComponent<SoundManager>();
    sound->soundNames = std::move(names);
    sound->delayTime = 0.05f;
    go->SetActive(true);
    return go;
  };
  make({});
  // 20 frames are 0.2 s, well past the 0.05 s delay, so the silence is not just the delay.
  Frames(20);
  EXPECT_EQ(Playing(), 0) << "an empty list plays nothing";
  engine::GameObject* click = make({"LevelUp"});  // 0.6 s long: still playing when enabled again
  // 3 frames are 0.03 s, still inside the delay; the 10 that follow bring it to 0.13 s.
  Frames(3);
  EXPECT_EQ(Playing(), 0) << "not before its delay";
  Frames(10);
  EXPECT_EQ(Playing(), 1);
  EXPECT_EQ(assetManager->cachedSounds.count("Assets/Sound/LevelUp.wav"), 1u);
  click->SetActive(false);
  click->SetActive(true);
  Frames(10);
  // The first sound has played for less than 0.2 s of its 0.6 s, so both are heard at once and two
  // channels are busy.
  EXPECT_EQ(Playing(), 2) << "each enable plays again";
  EXPECT_EQ(assets.liveHandles(), 1u) << "from the cache";
}

TEST_F(SoundTest, WithEveryChannelBusyAnEffectIsDropped) {
  auto clip = engine::AudioClip::Silent("long", 10);
  // Fills every channel with a ten-second clip. No frames run in this test, so no channel can come
  // free.
  for (int i = 0; i < sfx->channels; ++i) sfx->FxAudioPlay(clip, 0.5f);
  ASSERT_EQ(Playing(), sfx->channels);
  auto other = engine::AudioClip::Silent("other", 1);
  // The extra effect differs in clip and volume, so taking over any channel would show in one of
  // the checks below.
  sfx->FxAudioPlay(other, 0.9f);
  for (const auto& s : sfx->audioSources) {
    EXPECT_EQ(s->clip, clip);
    EXPECT_FLOAT_EQ(s->volume(), 0.5f);
  }
}

TEST_F(SoundTest, ABrokenOrMissingSoundIsNamedOnceAndTheGamePlaysOnSilent) {
  BgmManager* music = Music();
  Seconds(1.5);
  engine::LogCapture log;
  // Everything is asked for twice, so the second round shows whether a failure already reported is
  // reported again.
  for (int round = 0; round < 2; ++round) {
    ObjectCreator::PlaySound({"Broken"}, 0);
    ObjectCreator::PlaySound({"Nowhere"}, 0);
    music->LoadBgm("BGM_Broken");
    Seconds(2.5);
  }
  EXPECT_EQ(Playing(), 0);
  EXPECT_EQ(Track(music), "BGM_idleBattle");
  EXPECT_FLOAT_EQ(music->audioSource->volume(), 0.6f) << "the old track plays on";
  for (const char* name : {"Assets/Sound/Broken.wav", "Assets/Sound/Nowhere.wav", "BGM_Broken"}) {
    size_t lines = 0;
    // Info lines are left out, so only warnings and worse that carry the name are counted.
    for (const auto& line : log.lines())
      lines += line.level != engine::LogLevel::Info && line.text.find(name) != std::string::npos;
    EXPECT_EQ(lines, 1u) << name;
  }
  EXPECT_TRUE(log.Contains("Broken.wav: the file's sound headers are damaged"));
  EXPECT_TRUE(log.Contains("BGM 로드 실패: BGM_Broken"));
}

// ---- the shipped content: every sound the game names is a file it can play
const fs::path kContent = IDLECATS_SOURCE_DIR "/content";

engine::ContentCatalog ShippedCatalog() {
  engine::ContentCatalog catalog;
  std::string error;
  // A failed build is recorded but does not stop the helper; the caller still gets the catalog, as
  // far as it was filled.
  EXPECT_TRUE(engine::BuildContentCatalog(kContent, catalog, error)) << error;
  return catalog;
}

TEST(ShippedSounds, EveryManifestEntryResolvesToFilesAndEverySoundPlays) {
  const engine::ContentCatalog catalog = ShippedCatalog();
  std::ifstream in(kContent / engine::kContentManifestName);
  const nlohmann::json manifest = nlohmann::json::parse(in);
  // An entry names either one file, which must match a path exactly, or a pattern, for which one
  // matching path is enough. An entry whose file was renamed or removed is therefore found here.
  for (const auto& entry : manifest.at("entries")) {
    bool resolves = false;
    for (const auto& [address, path] : catalog.addresses)
      resolves = resolves || (entry.contains("file") ? path == entry.at("file").get<std::string>()
                                                     : engine::ContentPatternMatches(entry.at("pattern").get<std::string>(), path));
    EXPECT_TRUE(resolves) << entry.dump() << " gives no file an address";
  }
  for (const std::string& address : catalog.labels.at("Sound")) {
    std::string why;
    // The file is really opened, as an address alone does not prove that it can be played; the
    // reason for a failure goes into the message.
    auto clip = engine::AudioClip::FromFile((kContent / *catalog.PathOf(address)).string(), &why);
    EXPECT_TRUE(clip && clip->length() > 0) << address << ": " << why;
  }
}

TEST(ShippedSounds, EveryEffectAndTrackTheGameAsksForHasAnAddress) {
  std::set<std::string> asked = {BgmManager::kBattleBgm, std::string("Assets/Sound/") + MenuOpener::kClickSound + ".wav"};
  // Every stage flow is asked with auto on and off; empty keys mean no track and are passed over.
  // If the five battle tracks are equally likely, 40 draws miss a given one with a chance of 0.8
  // to the 40th power, about 1 in 7500.
  for (int flow = 0; flow < EnumCount<Dev::StageFlowType>(); ++flow)
    for (bool isAuto : {false, true})
      for (int draw = 0; draw < 40; ++draw)  // the battle track is drawn from five
        if (std::string key = StageFlowManager::BgmKey(static_cast<Dev::StageFlowType>(flow), isAuto); !key.empty())
          asked.insert(key);
  std::string names;
  for (const std::string& a : asked) names += a + "; ";
  // 1 + 5 + 4 + 1 = 11. The set drops repeats, so a track added to or taken from the game's choice
  // changes the count, and the message lists what was asked.
  EXPECT_EQ(asked.size(), 11u) << names;  // the battle track, five battle and four dungeon tracks, the click
  const engine::ContentCatalog catalog = ShippedCatalog();
  const auto& sounds = catalog.labels.at("Sound");
  for (const std::string& address : asked)
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), address), sounds.end()) << address << " is not a shipped sound";
}

}  // namespace
