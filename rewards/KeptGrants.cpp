/*
 * Writes grants to a JSON list in the local save, posts them to the server and strikes them off
 * once an answer other than Unreachable comes back. Each change reads the whole list through Kept,
 * edits that copy and writes it back with Save. Send and ResendAll both go out through Post, whose
 * callback first settles the list and the shared marks _inFlight and _serverAway, then tells the
 * owner and the caller, and last sets off a resend if the server had been away.
 */
#include "rewards/KeptGrants.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/ObscuredPrefsManager.h"
#include "platform/PlayFabClientAPI.h"

std::vector<KeptGrants::Grant> KeptGrants::Kept() {
  std::vector<Grant> grants;
  const std::string text = ObscuredPrefsManager::Get(kSaveKey, "");
  if (text.empty()) return grants;
  // With exceptions off, broken text parses to a discarded value, which is no array and so ends in
  // the log below.
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) {
    engine::Log::Error(std::string("[KeptGrants] unreadable ") + kSaveKey);
    return grants;
  }
  for (const nlohmann::json& item : list) {
    // The object test comes first because value() throws on anything else; a missing GrantId reads
    // as null and is skipped.
    if (!item.is_object() || !item.value("GrantId", nlohmann::json()).is_string()) continue;
    Grant grant;
    grant.grantId = item["GrantId"].get<std::string>();
    if (auto ids = item.find("ItemIds"); ids != item.end() && ids->is_array())
      for (const nlohmann::json& id : *ids)
        if (id.is_string()) grant.itemIds.push_back(id.get<std::string>());
    if (auto datas = item.find("CustomDatas"); datas != item.end() && datas->is_object())
      for (const auto& [itemId, pairs] : datas->items()) {
        if (!pairs.is_object()) continue;
        std::map<std::string, std::string> kept;
        for (const auto& [k, v] : pairs.items())
          if (v.is_string()) kept[k] = v.get<std::string>();
        grant.customData[itemId] = std::move(kept);
      }
    if (auto owner = item.find("Owner"); owner != item.end() && owner->is_string()) grant.owner = owner->get<std::string>();
    if (auto notes = item.find("Notes"); notes != item.end() && notes->is_object())
      for (const auto& [k, v] : notes->items())
        if (v.is_string()) grant.notes[k] = v.get<std::string>();
    // An entry without items has nothing to grant. Since it is left out here, the next Save drops
    // it from the stored list too.
    if (!grant.grantId.empty() && !grant.itemIds.empty()) grants.push_back(std::move(grant));
  }
  return grants;
}

void KeptGrants::Save(const std::vector<Grant>& grants) {
  nlohmann::json list = nlohmann::json::array();
  for (const Grant& g : grants) {
    nlohmann::json datas = nlohmann::json::object();
    for (const auto& [itemId, pairs] : g.customData)
      if (pairs) datas[itemId] = *pairs;
    nlohmann::json entry = {{"GrantId", g.grantId}, {"ItemIds", g.itemIds}, {"CustomDatas", std::move(datas)}};
    // Written only when set; Kept leaves both fields empty when they are missing, so the grant
    // reads back the same.
    if (!g.owner.empty()) entry["Owner"] = g.owner;
    if (!g.notes.empty()) entry["Notes"] = g.notes;
    list.push_back(std::move(entry));
  }
  ObscuredPrefsManager::Set(kSaveKey, list.dump());
}

void KeptGrants::Forget(const std::string& grantId) {
  std::vector<Grant> grants = Kept();
  grants.erase(std::remove_if(grants.begin(), grants.end(), [&](const Grant& g) { return g.grantId == grantId; }),
               grants.end());
  Save(grants);
}

void KeptGrants::Send(Grant grant, std::function<void(PlayFabUtil::GrantAnswer)> onAnswer) {
  std::vector<Grant> grants = Kept();
  // Saved before it is posted, so a grant cut off by the end of the program is still there for
  // ResendAll. An id already in the list is not added again.
  if (std::none_of(grants.begin(), grants.end(), [&](const Grant& g) { return g.grantId == grant.grantId; })) {
    grants.push_back(grant);
    Save(grants);
  }
  Post(grant, std::move(onAnswer));
}

std::vector<KeptGrants::Grant> KeptGrants::Kept(const std::string& owner) {
  std::vector<Grant> grants = Kept();
  std::erase_if(grants, [&owner](const Grant& g) { return g.owner != owner; });
  return grants;
}

void KeptGrants::Adopt(std::vector<Grant> adopted) {
  if (adopted.empty()) return;
  std::vector<Grant> grants = Kept();
  // Tested against the growing list, so repeats within the adopted ones are caught as well: with a
  // kept, adopting a, b, b adds one b.
  for (Grant& grant : adopted)
    if (std::none_of(grants.begin(), grants.end(), [&](const Grant& g) { return g.grantId == grant.grantId; }))
      grants.push_back(std::move(grant));
  Save(grants);
}

std::map<std::string, KeptGrants::FollowUp>& KeptGrants::FollowUps() {
  // Built on first use, so an owner's file can register during start-up in whatever order the
  // files are initialized.
  static std::map<std::string, FollowUp> followUps;  // filled as the program starts, from the owners' files
  return followUps;
}

void KeptGrants::SetFollowUp(const std::string& owner, FollowUp followUp) { FollowUps()[owner] = std::move(followUp); }

void KeptGrants::ResendAfterReconnect() {
  // ResendAll clears the flag, so of several answers in a row only the first starts a resend.
  if (_serverAway && PlayFab::PlayFabClientAPI::HasServerAnswered()) ResendAll();
}

void KeptGrants::ResendAll() {
  _serverAway = false;  // every kept grant goes now; one that finds the server away raises it again
  // Several owners resend at their start; a grant already on its way is not sent twice.
  for (const Grant& grant : Kept())
    if (std::find(_inFlight.begin(), _inFlight.end(), grant.grantId) == _inFlight.end()) Post(grant, {});
}

void KeptGrants::Post(const Grant& grant, std::function<void(PlayFabUtil::GrantAnswer)> onAnswer) {
  auto util = std::make_shared<PlayFabUtil>();
  const std::string id = grant.grantId;
  _inFlight.push_back(id);
  CoroutineRunner::Instance()->RunCoroutine(util->GrantItemsToUserWithCustomDataAnswer(
      grant.itemIds, grant.customData,
      [util, grant, onAnswer = std::move(onAnswer)](PlayFabUtil::GrantAnswer answer) {
        const std::string& id = grant.grantId;
        // The id leaves the list before ResendAfterReconnect below, or a grant still unanswered in
        // the save would be passed over as on its way.
        if (auto it = std::find(_inFlight.begin(), _inFlight.end(), id); it != _inFlight.end()) _inFlight.erase(it);
        // Granted or refused, the server has decided; out of reach, the grant waits for the next try.
        if (answer != PlayFabUtil::GrantAnswer::Unreachable) Forget(id);
        else {
          engine::Log::Warning("[KeptGrants] " + id + " kept for a later try");
          _serverAway = true;
        }
        // Looked up when the answer arrives, after Forget: a follow-up that reads Kept no longer
        // finds a decided grant there.
        if (!grant.owner.empty())
          if (auto it = FollowUps().find(grant.owner); it != FollowUps().end() && it->second) it->second(grant, answer);
        if (onAnswer) onAnswer(answer);
        // The server answered: the grants it missed while away go now.
        if (answer != PlayFabUtil::GrantAnswer::Unreachable) ResendAfterReconnect();
      },
      id));
}
