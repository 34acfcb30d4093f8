/*
 * Sends play, stop and volume calls to the current device under this source's voice, and keeps its
 * own clock beside it. Update alone decides when a clip has ended or wrapped; the device is not
 * asked.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace engine {

AudioSource::~AudioSource() {
  if (playing_) AudioDevice::Current().Stop(voice());
}

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  time_ = 0;
  AudioDevice::Current().Play(voice(), *clip, mute_ ? 0.0f : volume_, loop);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  time_ = 0;
  AudioDevice::Current().Stop(voice());
}

void AudioSource::SetVolume(float v) {
  v = std::clamp(v, 0.0f, 1.0f);
  if (v == volume_) return;
  volume_ = v;
  // While muted the new volume is only stored, and SetMute(false) sends it later.
  if (playing_ && !mute_) AudioDevice::Current().SetVolume(voice(), volume_);
}

void AudioSource::SetMute(bool m) {
  if (m == mute_) return;
  mute_ = m;
  if (playing_) AudioDevice::Current().SetVolume(voice(), mute_ ? 0.0f : volume_);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}
void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  if (!playing_ || !clip) return;
  time_ += Time::unscaledDeltaTime();
  if (time_ < clip->length()) return;
  // A 2 second loop at 2.5 seconds wraps to 0.5. A clip of length 0 ends instead, because
  // subtracting 0 would loop forever.
  if (loop && clip->length() > 0) {
    while (time_ >= clip->length()) time_ -= clip->length();
  } else {
    playing_ = false;
    time_ = 0;
  }
}

Tween DOFade(AudioSource& source, float volume, float duration) {
  AudioSource* s = &source;
  return Tweens::To([s] { return s->volume(); }, [s](float v) { s->SetVolume(v); }, volume, duration, s);
}

}  // namespace engine
