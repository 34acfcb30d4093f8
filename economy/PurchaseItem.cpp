/*
 * Grants a costume by name behind a blackout: the name picks the enum, Grant saves it and waits
 * for ownership, and the shared result reaches the completion.
 */
#include "economy/PurchaseItem.h"

#include <memory>

#include "economy/PurchaseChecker.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "foundation/KeyUtil.h"
#include "growth/CostumeManager.h"
#include "server/PlayFabUtil.h"
#include "ui/BlackoutPanel.h"

namespace {
// Saves the entry, then waits for the record of `type` (a character costume or a sword) to say it is owned.
template <class T>
engine::Routine Grant(T type, std::shared_ptr<bool> result) {
  const std::string key = EnumToString(type);
  auto saved = std::make_shared<bool>(false);
  {
    // The scope keeps util alive until the awaited save has ended.
    PlayFabUtil util;
    engine::Routine save = util.IeSaveCostumeServerData(KeyUtil::CostumeKEY, key, PlayFabUtil::DataUpdateMode::Add, 1,
                                                        [saved](bool ok) { *saved = ok; });
    co_await std::move(save);
  }
  if (!*saved) co_return;
  co_await engine::WaitForSeconds(1);
  if (CostumeManager* costumes = CostumeManager::Instance()) costumes->InitRecords();
  const float until = engine::Time::time() + static_cast<float>(PurchaseItem::kOwnershipWaitSeconds);
  // Ends on ownership or on the time limit, so the outcome is read once more afterwards. With the
  // one second pause, this takes up to about 11 seconds after the save.
  co_await engine::WaitUntil([type, until] { return PurchaseChecker::PurchaseCheck(type) || engine::Time::time() >= until; });
  *result = PurchaseChecker::PurchaseCheck(type);
  if (!*result) engine::Log::Warning("[Costume] " + key + " saved but not owned after the wait");
}
}  // namespace

engine::Routine PurchaseItem::IePurchase(std::string key, std::function<void(bool)> onComplete) {
  BlackoutPanel::Show(true);
  auto result = std::make_shared<bool>(false);
  engine::Routine grant;
  // A name that parses as neither enum leaves grant empty, and the result stays false.
  if (auto costume = EnumParse<Dev::CharacterCostume>(key)) grant = Grant(*costume, result);
  else if (auto sword = EnumParse<Dev::SwordCostume>(key)) grant = Grant(*sword, result);
  if (grant) co_await std::move(grant);
  // Called while the blackout is still up, so input stays covered until the completion returns.
  if (onComplete) onComplete(*result);
  BlackoutPanel::Show(false);
}
