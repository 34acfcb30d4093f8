/*
 * Runs one row of the settings screen: it writes the label from the switch's state and flips the
 * switch on a tap. Data looks the entry up through SettingManager on each call, so the row keeps
 * no pointer that a rebuild of the switches could leave dangling. Enabling the row and changing
 * the language both go through GetName, while a tap relabels the row itself. The coupon row opens
 * a popup instead of flipping anything.
 */
#include "ui/Slot_Setting.h"

#include "engine/base/Log.h"
#include "foundation/ObjectCreator.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"
#include "ui/SettingManager.h"

void Slot_Setting::Awake() {
  // The stored handle doubles as a guard: a second listener would flip the switch twice per tap
  // and leave it where it was.
  if (engine::Button* button = thisBtn.get(); button && !_tap) _tap = button->onClick.AddListener([this] { ToggleSetting(); });
}

void Slot_Setting::OnEnable() {
  GetName();
  LocalizationManager::Follow(this, _language, [this] { GetName(); });
}

::SettingData* Slot_Setting::Data() const {
  SettingManager* settings = SettingManager::Instance();
  ::SettingData* data = settings ? settings->Find(settingType) : nullptr;
  // Also reached when a row is enabled before the switches are built; its label then keeps the
  // text it had.
  if (!data) engine::Log::Warning("해당 설정을 찾을 수 없습니다.");
  return data;
}

void Slot_Setting::GetName() {
  const ::SettingData* data = Data();
  if (!data) return;
  if (engine::Text* label = nameTmp.get()) label->SetText(ThisTypeName(data->isSetting));
}

void Slot_Setting::ToggleSetting() {
  if (settingType == SettingType::Setting_Coupon) {
    // The coupon row switches nothing: it opens the coupon screen (built by the rewards folder, found by name).
    CanvasSystem* canvases = CanvasSystem::Instance();
    // Without a canvas system the popup is requested with a null parent.
    ObjectCreator::CreateUiWithAction<engine::GameObject>("Popup_full_Coupon", canvases ? canvases->canvas.get() : nullptr,
                                                          engine::Vector3::zero(), engine::Vector3::one());
    return;
  }
  ::SettingData* data = Data();
  if (!data) return;
  data->ToggleSetting();
  // The entry has already flipped and saved at this point, so isSetting is the new state.
  if (engine::Text* label = nameTmp.get()) label->SetText(ThisTypeName(data->isSetting));
  // The help row opens the maker's support page only on phones; a desktop build has nothing to open.
}

std::string Slot_Setting::ThisTypeName(bool on) const {
  switch (settingType) {
    case SettingType::Setting_SfxSound: return on ? "SFX ON" : "SFX OFF";
    case SettingType::Setting_BgmSound: return on ? "BGM ON" : "BGM OFF";
    case SettingType::Setting_Dialogue: return LocalizationManager::Text(on ? "SettingRow_DialogueOn" : "SettingRow_DialogueOff");
    case SettingType::Setting_Coupon: return LocalizationManager::Text("SettingRow_Coupon");
    case SettingType::Setting_PowerSaving:  // on: the low-spec mode is off
      return LocalizationManager::Text(on ? "SettingRow_LowSpecOff" : "SettingRow_LowSpecOn");
    case SettingType::Setting_Chat: return "";
    case SettingType::Setting_Help: return LocalizationManager::Text("SettingRow_Help");
  }
  // The switch has no default, so a SettingType without a case of its own ends up here and its row
  // shows an empty label.
  engine::Log::Error("<color=red>Slot_Setting: no row text for setting " + std::to_string(static_cast<int>(settingType)) +
                     "</color>");
  return "";
}
