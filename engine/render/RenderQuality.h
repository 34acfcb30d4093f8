#pragma once
// Render-quality presets: what a frame may draw. The active preset is read by the particle drawing (how
// many particles of one system are drawn) and by the SDL renderer (how pictures are filtered when scaled).
//
//   Low:    16 particles per system, nearest-pixel filtering (cheapest on a weak device)
//   Middle: 64 particles per system, linear filtering
//   High:  256 particles per system, linear filtering

#include <string>

namespace engine {

struct RenderQualityPreset {
  std::string name;
  int particleBudget = 256;     // particles drawn per system; the rest are simulated but not drawn
  bool linearFiltering = true;  // false: nearest-pixel scaling
};

class RenderQuality {
 public:
  static const RenderQualityPreset& Low();
  static const RenderQualityPreset& Middle();
  static const RenderQualityPreset& High();
  static const RenderQualityPreset& Active();            // High until another is made active
  static void SetActive(const RenderQualityPreset& preset);  // the preset every later frame draws with
};

}  // namespace engine
