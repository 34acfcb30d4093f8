#pragma once
// A developer button that removes every user-data key of the logged-in account, one key at a time: each
// removal is tried with the public permission, then the private one, and a key that fails both still ends
// its turn, so the run always ends. Errors go to the log only. Built only with IDLECATS_DEV_TOOLS.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "platform/PlayFabModels.h"

class DataDeletion : public engine::Component {
 public:
  engine::Ref<engine::Button> btn;
  std::vector<std::string> keysToRemove;  // rebuilt on each run, in the order the server listed them

  // The key removal; the client's own call unless a test puts a server of chosen refusals in its place.
  using RemoveCall = std::function<void(const PlayFab::UpdateUserDataRequest&,
                                        PlayFab::ResultCallback<PlayFab::UpdateUserDataResult>, PlayFab::ErrorCallback)>;
  static inline RemoveCall updateUserData;

  void Awake() override;     // binds the button to DelectAll unless the template bound it
  void OnEnable() override;  // the button becomes clickable
  void DelectAll();          // button off, then the whole run

  int removedCount() const { return removed_; }  // keys the last run removed

 private:
  engine::Routine IeDeleteAllUserData();
  int removed_ = 0;
};
