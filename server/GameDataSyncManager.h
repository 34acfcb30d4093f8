#pragma once
// The whole-save restore and the operator flags that ask for one at start-up. One instance for the app's
// life (made in the title scene, kept across scene loads). The save runs come with the autosave.

#include <string>

#include "engine/core/Routine.h"
#include "foundation/Singleton.h"
#include "server/GameDataSync.h"

class GameDataSyncManager : public Singleton<GameDataSyncManager> {
 public:
  static constexpr const char* kAdminPatchKey = "AdminPatch";
  static constexpr const char* kAdminLoadKey = "AdminLoad";

  void Awake() override;  // kept across scene loads

  // Starts the restore; it has ended when GameDataSync::IsGameDataSync is false again.
  void Load();
  // Restore when the account's user data holds "AdminPatch" / "AdminLoad" (whatever its value).
  engine::Routine CheckAndProcessAdminPatch();
  engine::Routine CheckLoad();

 private:
  engine::Routine IeLoad();
  engine::Routine LoadIfFlagged(std::string key);
};
