/*
 * Keeps one amount in the preference store as text, under a key built from engName, which must be
 * set before Init, Save or Reset.
 */
#include "foundation/GoodsRecords.h"

#include "foundation/ObscuredPrefsManager.h"

void GoodsUserData::Init() {
  const std::string key = Key();
  if (!ObscuredPrefsManager::HasKey(key)) {
    value = BigDouble::Zero();
    Save();
    return;
  }
  const std::optional<BigDouble> parsed = BigDouble::Parse(ObscuredPrefsManager::Get<std::string>(key, "0"));
  // Unreadable text gives zero but is not overwritten here.
  value = parsed && !parsed->IsNaN() ? parsed->Round() : BigDouble::Zero();
}

void GoodsUserData::Save() { ObscuredPrefsManager::Set<std::string>(Key(), value.Floor().ToString()); }

void GoodsUserData::Reset() {
  ObscuredPrefsManager::DeleteKey(Key());
  Init();
}
