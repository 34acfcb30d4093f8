/*
 * Exercises audio playback and sound file reading without real output. Playback tests advance a
 * fixed clock by 0.1 seconds per frame and read what the headless device recorded, so fades and
 * clip ends fall on known frames. File tests write small files or read one from the content
 * folder, then check the clip's name and length or the reason it was refused.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {
// The device is global, so it is reset both before and after each test to keep recorded events
// from leaking into the next. The cast in device() is valid only because Use(nullptr) leaves a
// headless device current.
struct Audio : ::testing::Test {
  Audio() { AudioDevice::Use(nullptr); }
  ~Audio() override { AudioDevice::Use(nullptr); }
  HeadlessAudioDevice& device() { return static_cast<HeadlessAudioDevice&>(AudioDevice::Current()); }
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
};
}  // namespace

TEST_F(Audio, MusicFadesOutChangesTrackFadesInAndMuteKeepsItPlaying) {
  auto* music = GameObject::Create("Bgm")->AddComponent<AudioSource>(AudioClip::Silent("BGM_idleBattle", 60), true);
  music->loop = true;
  ASSERT_TRUE(music->isPlaying());  // play on awake
  music->SetVolume(0.8f);
  // Linear easing makes the volume easy to work out: 0.8 falls to 0.4 after 5 frames and to 0
  // after 10, where the callback swaps the clip and starts the fade back. Frame 15 is at 0.4 again
  // and frame 20 at 0.8.
  DOFade(*music, 0, 1).SetEase(Ease::Linear).OnComplete([music] {
    music->clip = AudioClip::Silent("BGM_boss", 30);
    music->Play();
    DOFade(*music, 0.8f, 1).SetEase(Ease::Linear);
  });
  rt.TickFrames(5);
  EXPECT_NEAR(music->volume(), 0.4f, 1e-4f);
  rt.TickFrames(10);
  EXPECT_NEAR(music->volume(), 0.4f, 1e-4f);  // half way back in
  music->SetMute(true);
  rt.TickFrames(5);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->volume(), 0.8f, 1e-4f);  // the fade went on under the mute
  EXPECT_FLOAT_EQ(device().events().back().volume, 0.0f);  // but nothing was heard
  music->SetMute(false);
  // Unmuting sends the current volume to the device without waiting for a tick. The list of played
  // clips still has two entries, so muting did not restart the track.
  EXPECT_FLOAT_EQ(device().events().back().volume, 0.8f);
  EXPECT_EQ(device().played(), (std::vector<std::string>{"BGM_idleBattle", "BGM_boss"}));
}

TEST_F(Audio, OneShotEndsWithItsClipAndFreesTheSource) {
  auto* go = GameObject::Create("Sfx");
  std::vector<AudioSource*> pool;
  for (int i = 0; i < 2; ++i) pool.push_back(go->AddComponent<AudioSource>(nullptr, false));
  auto hit = AudioClip::Silent("hit", 0.25f);
  auto firstFree = [&]() -> AudioSource* {
    for (auto* s : pool)
      if (!s->isPlaying()) return s;
    return nullptr;
  };
  for (int i = 0; i < 3; ++i)
    if (AudioSource* s = firstFree()) {
      s->clip = hit;
      s->Play();
    }
  EXPECT_EQ(device().played().size(), 2u);  // the third found no free source
  // Three frames make 0.3 seconds, just past the 0.25-second clip; after two frames it would still
  // be playing.
  rt.TickFrames(3);
  EXPECT_FALSE(pool[0]->isPlaying());
  EXPECT_EQ(firstFree(), pool[0]);
}

TEST_F(Audio, WavLengthComesFromTheHeader) {
  std::string path = std::string(IDLECATS_BINARY_DIR) + "/audio_test_tone.wav";
  {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // 8000 samples per second at 2 bytes each is 16000 bytes per second, so 8000 bytes last 0.5
    // seconds. The RIFF size adds 36 for the header bytes that follow that field. The enclosing
    // block closes the file before it is read.
    const uint32_t rate = 8000, bytes = rate * 2 / 2;  // half a second of 16-bit mono
    f.write("RIFF", 4); u32(36 + bytes); f.write("WAVE", 4);
    f.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    f.write("data", 4); u32(bytes);
    std::string zeros(bytes, '\0');
    f.write(zeros.data(), bytes);
  }
  auto clip = AudioClip::FromFile(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "audio_test_tone");
  EXPECT_NEAR(clip->length(), 0.5f, 1e-6f);
  std::remove(path.c_str());
}

TEST_F(Audio, OggLengthComesFromItsHeaders) {
  auto clip = AudioClip::FromFile(IDLECATS_SOURCE_DIR "/content/sound/bgm/BGM_battleStage_001.ogg");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "BGM_battleStage_001");
  EXPECT_NEAR(clip->length(), 60.0f, 0.1f);  // a one-minute excerpt
}

TEST_F(Audio, AnUnreadableSoundFileIsRefusedWithItsReason) {
  const std::string ogg = [] {
    std::ifstream in(IDLECATS_SOURCE_DIR "/content/sound/bgm/BGM_battleStage_001.ogg", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // The cases below cut at offsets up to 68, and substr throws when its start lies past the end.
  ASSERT_GT(ogg.size(), 100u);
  // Each file gets just far enough to reach its own error. The WAV case passes its length of 24
  // explicitly, because its zero bytes would otherwise end the string early. The last case keeps
  // the first 28 bytes, so the file still looks like Ogg, and blanks the 40 after them.
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file at all
    const char* reason;
  } cases[] = {
      {"missing", {}, "cannot be opened"},
      {"too short", "RIFF", "too short"},
      {"a picture", "\x89PNG\r\n\x1a\n0000000000", "neither WAV nor Ogg Vorbis"},
      {"wav without a format chunk", std::string("RIFF\0\0\0\0WAVEdata\4\0\0\0abcd", 24), "damaged"},
      {"ogg cut inside its first page", ogg.substr(0, 40), "damaged"},
      {"ogg with its header zeroed", ogg.substr(0, 28) + std::string(40, '\0') + ogg.substr(68), "damaged"},
  };
  const std::string path = std::string(IDLECATS_BINARY_DIR) + "/audio_test_broken.snd";
  for (const Case& c : cases) {
    // Clears what the previous case left, so the case with no bytes really meets a missing file.
    std::remove(path.c_str());
    if (!c.bytes.empty()) std::ofstream(path, std::ios::binary) << c.bytes;
    std::string why;
    EXPECT_EQ(AudioClip::FromFile(path, &why), nullptr) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
  std::remove(path.c_str());
}
