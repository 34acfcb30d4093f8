/*
 * Holds three constant presets and one changeable active preset, each built on first use.
 */
#include "engine/render/RenderQuality.h"

namespace engine {

namespace {
RenderQualityPreset& Current() {
  // This is a copy of High, so SetActive overwrites only the copy and the presets keep their
  // values. References from Active() see the change.
  static RenderQualityPreset active = RenderQuality::High();
  return active;
}
}  // namespace

const RenderQualityPreset& RenderQuality::Low() {
  static const RenderQualityPreset preset{"Low", 16, false};
  return preset;
}
const RenderQualityPreset& RenderQuality::Middle() {
  static const RenderQualityPreset preset{"Middle", 64, true};
  return preset;
}
const RenderQualityPreset& RenderQuality::High() {
  static const RenderQualityPreset preset{"High", 256, true};
  return preset;
}
const RenderQualityPreset& RenderQuality::Active() { return Current(); }
void RenderQuality::SetActive(const RenderQualityPreset& preset) { Current() = preset; }

}  // namespace engine
