#pragma once
// The developers' check of the server functions: runs "testReadKey", which answers once it has read the
// caller's own user data, and logs whether it passed. Built only with IDLECATS_DEV_TOOLS.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/PlayFabModels.h"

class ReadKeyTester : public engine::Component {
 public:
  void RunReadKeyTest();  // logs the verdict when the answer arrives; needs a logged-in client

  // The log lines an answer gives: passed, or failed with the function's message.
  static std::vector<std::string> Verdict(const PlayFab::ExecuteCloudScriptResult& answer);
};
