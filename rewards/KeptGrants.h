#pragma once
// Grants with an id that must reach the mail box: each is kept in the save until the server granted or
// refused it, and sent again at the next start. The grant id makes a resend grant once.

#include <functional>
#include <string>
#include <vector>

#include "server/PlayFabUtil.h"

class KeptGrants {
 public:
  static constexpr const char* kSaveKey = "KeptGrants";  // local save: the unanswered grants, a JSON list

  struct Grant {
    std::string grantId;                 // never empty
    std::vector<std::string> itemIds;    // catalogue items
    PlayFabUtil::CustomDatas customData;  // by item id
  };

  // Keeps the grant, then sends it; the completion (may be empty) gets the server's answer once.
  static void Send(Grant grant, std::function<void(PlayFabUtil::GrantAnswer)> onAnswer);
  static void ResendAll();           // sends every kept grant once more, but one already on its way
  static std::vector<Grant> Kept();  // as kept in the save (unreadable text: none)

 private:
  static void Save(const std::vector<Grant>& grants);
  static void Forget(const std::string& grantId);
  static void Post(const Grant& grant, std::function<void(PlayFabUtil::GrantAnswer)> onAnswer);
  static inline std::vector<std::string> _inFlight;  // grant ids sent and not yet answered
};
