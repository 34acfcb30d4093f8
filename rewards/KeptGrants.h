#pragma once
// Grants with an id that must reach the mail box: each is kept in the save until the server granted or
// refused it, and sent again at the next start and once the server answers again after it was out of reach.
// The grant id makes a resend grant once. This is the one store of such grants: an owner whose grant needs
// more than the mail (tickets, counts) tags it and registers a follow-up, which hears every answer of its
// grants, a resend's too.

#include <functional>
#include <map>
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
    std::string owner = {};                      // whose follow-up hears its answers ("": nobody's)
    std::map<std::string, std::string> notes = {};  // the owner's own fields, kept with the grant
  };
  using FollowUp = std::function<void(const Grant&, PlayFabUtil::GrantAnswer)>;

  // Keeps the grant, then sends it; the completion (may be empty) gets the server's answer once, after the
  // owner's follow-up.
  static void Send(Grant grant, std::function<void(PlayFabUtil::GrantAnswer)> onAnswer);
  static void ResendAll();  // sends every kept grant once more, but one already on its way
  // Sends the kept grants once the server has answered again after a grant found it out of reach; nothing
  // while it is still away, so each new grant sends only itself meanwhile.
  static void ResendAfterReconnect();
  static std::vector<Grant> Kept();                          // as kept in the save (unreadable text: none)
  static std::vector<Grant> Kept(const std::string& owner);  // that owner's
  static void Adopt(std::vector<Grant> grants);              // kept as they are (an owner's older list), unsent
  static void SetFollowUp(const std::string& owner, FollowUp followUp);

 private:
  static void Save(const std::vector<Grant>& grants);
  static void Forget(const std::string& grantId);
  static void Post(const Grant& grant, std::function<void(PlayFabUtil::GrantAnswer)> onAnswer);
  static std::map<std::string, FollowUp>& FollowUps();
  static inline std::vector<std::string> _inFlight;  // grant ids sent and not yet answered
  static inline bool _serverAway = false;            // a grant found the server out of reach since the last resend
};
