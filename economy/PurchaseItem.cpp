#include "economy/PurchaseItem.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "foundation/KeyUtil.h"
#include "growth/CostumeManager.h"
#include "server/PlayFabUtil.h"
#include "ui/BlackoutPanel.h"

namespace {
// Saves the entry, then waits for the record of `type` to say it is owned.
template <class T>
engine::Routine Grant(T type, std::function<bool(const CostumeManager&, T)> owned, std::shared_ptr<bool> result) {
  const std::string key = EnumToString(type);
  auto saved = std::make_shared<bool>(false);
  {
    PlayFabUtil util;
    engine::Routine save = util.IeSaveCostumeServerData(KeyUtil::CostumeKEY, key, PlayFabUtil::DataUpdateMode::Add, 1,
                                                        [saved](bool ok) { *saved = ok; });
    co_await std::move(save);
  }
  if (!*saved) co_return;
  co_await engine::WaitForSeconds(1);
  if (CostumeManager* costumes = CostumeManager::Instance()) costumes->InitRecords();
  const double until = engine::Time::time() + PurchaseItem::kOwnershipWaitSeconds;
  co_await engine::WaitUntil([&] {
    const CostumeManager* costumes = CostumeManager::Instance();
    return (costumes && owned(*costumes, type)) || engine::Time::time() >= until;
  });
  const CostumeManager* costumes = CostumeManager::Instance();
  *result = costumes && owned(*costumes, type);
  if (!*result) engine::Log::Warning("[Costume] " + key + " saved but not owned after the wait");
}
}  // namespace

engine::Routine PurchaseItem::IePurchase(std::string key, std::function<void(bool)> onComplete) {
  BlackoutPanel::Show(true);
  auto result = std::make_shared<bool>(false);
  if (auto costume = EnumParse<Dev::CharacterCostume>(key)) {
    engine::Routine grant = Grant<Dev::CharacterCostume>(
        *costume,
        [](const CostumeManager& m, Dev::CharacterCostume c) {
          const auto i = static_cast<size_t>(c);
          return i < m.CostumeDatas().size() && m.CostumeDatas()[i].IsPurchase();
        },
        result);
    co_await std::move(grant);
  } else if (auto sword = EnumParse<Dev::SwordCostume>(key)) {
    engine::Routine grant = Grant<Dev::SwordCostume>(
        *sword,
        [](const CostumeManager& m, Dev::SwordCostume s) {
          const auto i = static_cast<size_t>(s);
          return i < m.SwordDatas().size() && m.SwordDatas()[i].IsPurchase();
        },
        result);
    co_await std::move(grant);
  }
  if (onComplete) onComplete(*result);
  BlackoutPanel::Show(false);
}
