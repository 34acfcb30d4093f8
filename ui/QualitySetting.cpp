/*
 * Fills a drop-down with the labels of its settingType and writes the chosen index into the shared
 * settings, which then apply it. Both kinds run through the same code; settingType picks the label
 * array and the field. ShowLabels runs again on enable and on a language change, while Setting
 * handles the choices.
 */
#include "ui/QualitySetting.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/Admin.h"
#include "foundation/DataSoManager.h"
#include "ui/LocalizationManager.h"

namespace {
// Points into the data holder itself, so a write through it changes the shared settings; null when
// the holder cannot be loaded.
SettingData1* Stored() {
  DataSoManager* holder = DataSoManager::Load(DataSoManager::kPath);
  return holder ? &holder->UserData.settingData1 : nullptr;
}
}  // namespace

void QualitySetting::Awake() {
  if (!_dropdown) _dropdown = GetComponent<engine::Dropdown>();
  engine::Dropdown* dropdown = _dropdown.get();
  if (!dropdown) return;
  ShowLabels();
  // The listener captures this component, so its id is kept for OnDestroy to remove exactly this
  // one.
  listener_ = dropdown->onValueChanged.AddListener([this](int index) { OnDropDownEvent(index); });
  if (const SettingData1* stored = Stored()) stored->Setting(settingType);
}

void QualitySetting::ShowLabels() {
  engine::Dropdown* dropdown = _dropdown.get();
  if (!dropdown) return;
  const auto& labels = settingType == SettingType::Quality ? arrayQualityClass : arrayFrameClass;
  std::vector<std::string> shown(labels.begin(), labels.end());
  shown[0] = LocalizationManager::Translate(shown[0]);  // the title is given in Korean
  dropdown->ClearOptions();
  dropdown->AddOptions(shown);
  dropdown->RefreshShownValue();
}

void QualitySetting::OnEnable() {
  LocalizationManager::Follow(this, heard_, [this] { ShowLabels(); });
  ShowLabels();
}

void QualitySetting::OnDestroy() {
  if (_dropdown && listener_) _dropdown->onValueChanged.RemoveListener(listener_);
}

void QualitySetting::Setting(int index) {
  // The stored value is the list position, not the label: choosing "45" stores 2.
  if (index <= 0 || index > 3) return;  // the title entry
  SettingData1* stored = Stored();
  if (!stored) return;
  (settingType == SettingType::Quality ? stored->Quality : stored->Frame) = index;
  stored->Setting(settingType);
  // A diagnostic trace on the chat debug label, when one is registered.
  if (Admin* admin = Admin::Instance())
    if (auto it = admin->tmpsDic.find("ChatDebugTmp"); it != admin->tmpsDic.end() && it->second) {
      const auto& labels = settingType == SettingType::Quality ? arrayQualityClass : arrayFrameClass;
      it->second->SetText(it->second->text() + "\n + " + labels[static_cast<size_t>(index)] + " 옵션셋팅변경");
    }
}
