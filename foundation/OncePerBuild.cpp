/*
 * Remembers per version that something has run, by the mere presence of a key in PlayerPrefs; the
 * stored value is not examined.
 */
#include "foundation/OncePerBuild.h"

#include "engine/base/PlayerPrefs.h"
#include "engine/core/Application.h"
#include "foundation/ObscuredPrefsManager.h"

// Base key "news" at version "1.2" gives "news_v1.2", so a new version starts unmarked.
std::string OncePerBuild::KeyOf(std::string_view baseKey) {
  return std::string(baseKey) + "_v" + engine::Application::version();
}

bool OncePerBuild::ShouldRun(std::string_view baseKey) {
  const std::string key = KeyOf(baseKey);
  if (engine::PlayerPrefs::HasKey(key)) return false;
  ObscuredPrefsManager::Set<std::string>(key, "1");
  return true;
}

void OncePerBuild::Reset(std::string_view baseKey) { engine::PlayerPrefs::DeleteKey(KeyOf(baseKey)); }
