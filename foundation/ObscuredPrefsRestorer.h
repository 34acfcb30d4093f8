#pragma once
// Fills the local save back from the whole save the back end holds: either one "GameData" record
// ({"ObscuredPrefs": {key: {"value": text, "type": kind name or "Del"}}}) or the records "GameData_Part1",
// "GameData_Part2", ... that share its members out between them (the parts win when both exist).
//
// The payload is outside input. It is read in full before anything is written, and everything it carries
// lands in one store transaction with the updated key registry, or nothing does: a payload that is not
// JSON, or is cut short, leaves the store as it was and says why. Entries that are refused (empty, too
// long or reserved key, too long value, unknown kind, value that does not parse) are skipped with a log
// line that never holds the value. Restored keys are registered with their payload kind, so the next whole
// save exports them.
//
// The download is a seam: `fetchUserData` is set by the back-end client; until then a download fails.

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/core/Routine.h"

// What the back end answered to a request for all of the player's user data.
struct UserDataResult {
  bool isSuccess = false;
  std::map<std::string, std::string> data;  // record key -> record value text
  std::string errorReport;                  // the back end's report when isSuccess is false
};

class ObscuredPrefsRestorer {
 public:
  // True from the start of a restore to its end: the save layer drops every write meanwhile.
  static inline bool isRestorer = false;
  static bool IsRestorer() { return isRestorer; }

  // Asks the back end for all user data of the logged-in player; `done` runs once, on the main thread.
  using UserDataFetch = std::function<void(std::function<void(UserDataResult)> done)>;
  static inline UserDataFetch fetchUserData;  // installed by the back-end client

  // Keys that stay on the device whatever a payload carries: the login's session and sign-in credentials,
  // and the summary of the save this device last uploaded or restored.
  static inline const std::set<std::string, std::less<>> deviceOnlyKeys = {"PlayFabSession", "Token", "LastSaveInfo"};

  // Limits on one restored entry, in bytes of UTF-8.
  static inline size_t maxKeyLength = 256;
  static inline size_t maxValueLength = 1 << 20;

  // Downloads and restores; raises isRestorer inside the start call and lowers it at every end, also
  // when the routine is stopped. Start it on a component; it checks for the answer once a frame.
  // `downloaded` (when given) sees the user data that came, before the restore.
  using Downloaded = std::function<void(const std::map<std::string, std::string>& data)>;
  static engine::Routine DownloadAndRestoreObscuredPrefs(Downloaded downloaded = {});

  // Restores from user data already fetched; true when the payload was applied.
  static bool RestoreFromUserData(const std::map<std::string, std::string>& data);
};
