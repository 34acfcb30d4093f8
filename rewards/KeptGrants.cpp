#include "rewards/KeptGrants.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/ObscuredPrefsManager.h"

std::vector<KeptGrants::Grant> KeptGrants::Kept() {
  std::vector<Grant> grants;
  const std::string text = ObscuredPrefsManager::Get(kSaveKey, "");
  if (text.empty()) return grants;
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) {
    engine::Log::Error(std::string("[KeptGrants] unreadable ") + kSaveKey);
    return grants;
  }
  for (const nlohmann::json& item : list) {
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
    list.push_back({{"GrantId", g.grantId}, {"ItemIds", g.itemIds}, {"CustomDatas", std::move(datas)}});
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
  if (std::none_of(grants.begin(), grants.end(), [&](const Grant& g) { return g.grantId == grant.grantId; })) {
    grants.push_back(grant);
    Save(grants);
  }
  Post(grant, std::move(onAnswer));
}

void KeptGrants::ResendAll() {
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
      [util, id, onAnswer = std::move(onAnswer)](PlayFabUtil::GrantAnswer answer) {
        if (auto it = std::find(_inFlight.begin(), _inFlight.end(), id); it != _inFlight.end()) _inFlight.erase(it);
        // Granted or refused, the server has decided; out of reach, the grant waits for the next start.
        if (answer != PlayFabUtil::GrantAnswer::Unreachable) Forget(id);
        else engine::Log::Warning("[KeptGrants] " + id + " kept for a later try");
        if (onAnswer) onAnswer(answer);
      },
      id));
}
