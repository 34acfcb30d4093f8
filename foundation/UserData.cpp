#include "foundation/UserData.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/render/RenderQuality.h"
#include "foundation/DataSoManager.h"

std::string UserData::ToJson() const {
  // The record's fields are not part of its JSON form: the wrapper it writes is empty.
  const std::string json = "{}";
  engine::Log::Info(json);
  return json;
}

// ---- the display choices

namespace {
const engine::RenderQualityPreset* PresetNamed(const std::string& name) {
  for (const engine::RenderQualityPreset* p :
       {&engine::RenderQuality::Low(), &engine::RenderQuality::Middle(), &engine::RenderQuality::High()})
    if (p->name == name) return p;
  return nullptr;
}
}  // namespace

void SettingData1::Setting(QualitySettingType type) const {
  switch (type) {
    case QualitySettingType::Quality: {
      if (Quality == 0) return;  // unset: nothing until a choice is made
      const DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath);
      const int index = Quality - 1;
      const engine::RenderQualityPreset* preset =
          holder && index >= 0 && index < static_cast<int>(holder->renderQualityAssets.size())
              ? PresetNamed(holder->renderQualityAssets[static_cast<size_t>(index)])
              : nullptr;
      if (!preset) {
        static bool logged = false;  // a stored value the list does not hold: said once, nothing applied
        if (!logged) engine::Log::Warning("SettingData1: no render preset for Quality " + std::to_string(Quality));
        logged = true;
        return;
      }
      engine::RenderQuality::SetActive(*preset);
      return;
    }
    case QualitySettingType::Frame: {
      static constexpr int kRates[] = {30, 45, 60};
      if (Frame >= 1 && Frame <= 3) engine::Application::SetTargetFrameRate(kRates[Frame - 1]);
      return;
    }
  }
  throw std::out_of_range("SettingData1.Setting: unknown kind");
}

void SettingData1::Initialization() {
  if (Quality == 0) Quality = 1;
  if (Frame == 0) Frame = 1;
  Setting(QualitySettingType::Quality);
  Setting(QualitySettingType::Frame);
}
