#pragma once
// The whole save on the back end: a save run uploads it three ways at once ("GameData", the parts
// "GameData_Part1".."10" and the summary "LastSaveInfo"), a restore fills the local save back from it and
// then applies the operator's flags. One instance for the app's life (made in the title scene, kept across
// scene loads).
//
// A run is over when its three requests have answered, whatever each answered, so a failing part upload
// never leaves `IsSaving` up. The device keeps (plain write) the summary text of its last upload or restore;
// a start-up whose server summary differs restores first, so a device taken over while off never uploads
// its older progress over the newer one.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LiveObjects.h"
#include "engine/core/Routine.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/Singleton.h"
#include "platform/PlayFabModels.h"
#include "server/GameDataSync.h"

class GameDataSyncManager : public Singleton<GameDataSyncManager> {
 public:
  static constexpr const char* kAdminPatchKey = "AdminPatch";
  static constexpr const char* kAdminLoadKey = "AdminLoad";
  static constexpr const char* kGameDataKey = "GameData";
  static constexpr const char* kPartKeyPrefix = "GameData_Part";
  static constexpr const char* kLastSaveInfoKey = "LastSaveInfo";
  static constexpr const char* kKeptLastSaveInfoKey = "LastSaveInfo";  // the device's copy (plain write)
  static constexpr size_t kPartBytes = 81'920;  // a part's bound in UTF-8 bytes, inclusive
  static constexpr int kPartKeysCleared = 10;   // part keys beyond the last part up to this one are removed

  void Awake() override;  // kept across scene loads

  // ---- restore
  // The save layer's restorer downloads all of the player's user data through the back-end client.
  static void InstallRestorerFetch();
  // Starts the restore; it has ended when GameDataSync::IsGameDataSync is false again.
  void Load();
  // A later start on this device: starts the restore when "AdminPatch" or "AdminLoad" is present, or when
  // the server's summary differs from the one this device kept (another device saved since).
  engine::Routine CheckRestoreAtStart();

  // ---- save run
  void PrepareSaveState();
  engine::Routine SaveAllToServer();         // "GameData"
  engine::Routine SaveAllToServer_Parted();  // the parts, and removal of the part keys beyond them
  engine::Routine SaveLastInfo();            // "LastSaveInfo"
  void CheckAllSaveComplete();
  bool IsSaving() const { return isSaving_; }
  static bool SaveRunning() {  // a run of the live manager is under way
    const GameDataSyncManager* sync = engine::FindLiveObjectOfType<GameDataSyncManager>();
    return sync && sync->IsSaving();
  }
  bool IsAllDataSaved() const { return isLastInfoSaved && isAllDataSaved; }
  // Runs whose parts the server took, since the manager was made (one manager serves a process).
  static int SavesTaken() { return savesTaken_; }

  // ---- the format
  // {"ObscuredPrefs": {key: {"value": text, "type": kind}}}: indented two spaces, or compact.
  static std::string WholeSaveText(const std::vector<ExportedPref>& prefs, bool indented);
  // The export cut into parts, each the compact text of its members; no part is ever empty.
  static std::vector<std::string> CutIntoParts(const std::vector<ExportedPref>& prefs);
  static std::string PartKey(int n);  // "GameData_Part" + n
  // Writes the parts into the request and lists the part keys beyond them (up to 10) for removal.
  static void AddParts(PlayFab::UpdateUserDataRequest& request, const std::vector<std::string>& parts);
  // {"Name": display name, "Time": game time "yyyy-MM-dd HH:mm:ss", "Lv": player level}, compact.
  static std::string LastSaveInfoText();
  static void KeepLastSaveInfo(const std::string& text);  // what this device last uploaded or restored
  static std::string KeptLastSaveInfo();

 private:
  engine::Routine IeLoad();
  void RequestAnswered();  // one of the run's three requests answered

  bool isSaving_ = false;
  bool isLastInfoSaved = false;
  bool isAllDataSaved = false;
  int answered_ = 0;  // requests of the current run that have answered
  static inline int savesTaken_ = 0;
  engine::Coroutine loading_;  // the running restore, or none
};
