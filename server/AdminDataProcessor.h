#pragma once
// The operator's two flags, applied once inside a restore. "AdminPatch" maps save keys to {"value", "type"}:
// "Int" adds a signed 32-bit amount to the key's integer (0 when absent), "ObscuredString" replaces its
// text; other entries are skipped and logged by key and type, never by value. "AdminLoad" only asks for
// the restore. Either flag is removed after the restore it caused, whatever its value held, so it never
// restores again.
//
// The patched save goes up in one update ("GameData", the parts, "LastSaveInfo", and "AdminPatch"
// removed) and the device takes the patched values only once that update succeeded: a failure leaves
// the device and the flag as they were, so the patch still lands exactly once at the next start.

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/ObscuredPrefsManager.h"

class AdminDataProcessor {
 public:
  static inline bool IsProcessing = false;  // true while either step runs

  static engine::Routine ProcessAdminData();  // applies and removes "AdminPatch"
  static engine::Routine ProcessAdminLoad();  // removes "AdminLoad"
  // The whole save as compact JSON, from the registry of saved keys.
  static std::string GetSerializedGameData();

  // One entry that takes effect: the key's new value text and kind.
  struct Patched {
    std::string key;
    std::string value;
    PrefType type = PrefType::Int;
  };
  // The entries of a patch text that take effect against the local save now, in patch order; false when
  // the text is no JSON object of entries (nothing applies).
  static bool ReadPatch(const std::string& text, std::vector<Patched>& out);
  // The export with the patched values in place (new keys last).
  static std::vector<ExportedPref> PatchedExport(const std::vector<Patched>& patched);
};
