/*
 * Loads the catalogue and the player's item instances by asynchronous calls and merges them into
 * the mail list. Each way of refreshing ends in FetchInventory, whose answer OnInventory turns
 * into a new list with the help of CatalogData, so the catalogue is asked for first. A failed
 * catalogue call does not stop the chain; the entries then get their goods data from the instances
 * alone. Callbacks that touch this object hold a Ref and test it, since an answer can come after
 * the object is gone.
 */
#include "rewards/PlayFabInventory.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "foundation/Admin.h"
#include "foundation/ManagerReady.h"
#include "platform/PlayFabClientAPI.h"
#include "server/PlayFabLogin.h"
#include "ui/RedDotManager.h"

using namespace PlayFab;

namespace {
constexpr const char* kCatalogVersion = "GameCatalog";

// Drops all double quotes at both ends and keeps inner ones, so "100" in quotes becomes plain 100
// before it is parsed.
std::string StripQuotes(std::string s) {
  while (!s.empty() && s.front() == '"') s.erase(s.begin());
  while (!s.empty() && s.back() == '"') s.pop_back();
  return s;
}

}  // namespace

// "12.7" gives 12. Unreadable or non-finite text gives none, which OnInventory turns into an
// amount of 0.
std::optional<engine::BigDouble> PlayFabInventory::ReadGoodsValue(const std::string& text) {
  auto value = engine::BigDouble::Parse(text);
  if (!value || !value->IsFinite()) return std::nullopt;
  return value->Floor();
}

void PlayFabInventory::Start() { StartCoroutine(IeStart()); }

engine::Routine PlayFabInventory::IeStart() {
  auto loggedIn = engine::WaitUntil([] {
    auto* login = PlayFabLogin::Instance();
    return login && login->IsLoggedIn();
  });
  co_await loggedIn;
  co_await Admin::WaitFirstStart();
  // Shared with the callbacks, which may run after this coroutine is gone. Both outcomes set it,
  // so a failed call does not hold up the start.
  auto catalogDone = std::make_shared<bool>(false);
  engine::Ref<PlayFabInventory> self(this);
  PlayFabClientAPI::GetCatalogItems(
      {kCatalogVersion},
      [self, catalogDone](const GetCatalogItemsResult& r) {
        *catalogDone = true;
        if (auto* inventory = self.get()) inventory->OnCatalog(r);
      },
      [catalogDone](const PlayFabError& e) {
        *catalogDone = true;
        engine::Log::Warning("카탈로그 불러오기 실패: " + e.GenerateErrorReport());
      });
  const bool* polled = catalogDone.get();
  auto catalog = engine::WaitUntil([polled] { return *polled; });
  co_await catalog;
  FetchInventory();
  auto registry = WaitReady<RedDotManager>();
  co_await registry;
  RedDotManager::Instance()->RegisterRedDotNotifier(this);  // dropped by the registry once this object is gone
  StartRefreshLoop();
}

void PlayFabInventory::StartRefreshLoop() {
  // Stopping by name first keeps a second call from leaving two loops running; the wait then
  // begins anew.
  StopCoroutine("IeRefreshLoop");
  StartCoroutine(IeRefreshLoop(), "IeRefreshLoop");
}

// New grants must show while mail is waiting too, so the loop fetches whether the list is empty or not.
engine::Routine PlayFabInventory::IeRefreshLoop() {
  while (true) {
    auto wait = engine::WaitForSeconds(kRefreshSeconds);
    co_await wait;
    Refresh();
  }
}

void PlayFabInventory::Init() { FetchInventory(); }

bool PlayFabInventory::RemoveMail(const std::string& itemInstanceId) {
  auto it = std::find_if(MyInvenData.begin(), MyInvenData.end(),
                         [&](const ::MyInvenData& mail) { return mail.ItemInstanceId == itemInstanceId; });
  // Only the local list changes here. The next inventory answer rebuilds it, so an instance the
  // back end still reports comes back.
  if (it == MyInvenData.end()) return false;
  MyInvenData.erase(it);
  return true;
}

// Runs then at once when the catalogue is cached, otherwise after the answer, whether it succeeded
// or failed. A caller must therefore cope with CatalogData still being empty.
void PlayFabInventory::WithCatalog(std::function<void()> then) {
  if (!CatalogData.empty()) return then();
  engine::Ref<PlayFabInventory> self(this);
  PlayFabClientAPI::GetCatalogItems(
      {kCatalogVersion},
      [self, then](const GetCatalogItemsResult& r) {
        if (auto* inventory = self.get()) inventory->OnCatalog(r);
        then();
      },
      [then](const PlayFabError& e) {
        engine::Log::Warning("카탈로그 불러오기 실패: " + e.GenerateErrorReport());
        then();
      });
}

void PlayFabInventory::ReGetUserInventory() {
  engine::Ref<PlayFabInventory> self(this);
  WithCatalog([self] {
    if (auto* inventory = self.get()) {
      // Unlike in Refresh, the list and with it the badge condition stay empty until the inventory
      // answer is in.
      inventory->MyInvenData.clear();
      inventory->FetchInventory();
    }
  });
}

void PlayFabInventory::Refresh() {
  engine::Ref<PlayFabInventory> self(this);
  WithCatalog([self] {
    if (auto* inventory = self.get()) inventory->FetchInventory();
  });
}

void PlayFabInventory::FetchInventory() {
  engine::Ref<PlayFabInventory> self(this);
  PlayFabClientAPI::GetUserInventory(
      {},
      [self](const GetUserInventoryResult& r) {
        if (auto* inventory = self.get()) inventory->OnInventory(r);
      },
      [](const PlayFabError& e) { engine::Log::Warning("인벤토리 불러오기 실패: " + e.GenerateErrorReport()); });
}

void PlayFabInventory::OnCatalog(const GetCatalogItemsResult& result) {
  for (const auto& item : result.Catalog) {
    if (item.CustomData.empty()) continue;
    auto j = nlohmann::json::parse(item.CustomData, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
      engine::Log::Warning("[" + item.ItemId + "] CustomData 파싱 실패: " +
                           (j.is_discarded() ? std::string("not JSON") : std::string("not an object")));
      continue;
    }
    PlayfabCatalogData data;
    // A field that is absent or not a string keeps its default: a GoodsValue written as the number
    // 100 leaves "0", while the text "100" is taken.
    auto text = [&j](const char* field, std::string& slot) {
      if (auto it = j.find(field); it != j.end() && it->is_string()) slot = it->get<std::string>();
    };
    text("GoodsType", data.GoodsType);
    text("GoodsValue", data.GoodsValue);
    text("GoodsDesc", data.GoodsDesc);
    text("GoodsDescEn", data.GoodsDescEn);
    text("EtcData", data.EtcData);
    data.GoodsID = item.ItemId;
    // Replaces the entry of the same id; ids that this answer lacks stay cached.
    CatalogData[item.ItemId] = std::move(data);
  }
}

void PlayFabInventory::OnInventory(const GetUserInventoryResult& result) {
  engine::Log::Info("인벤토리 기존 데이터 초기화 후 다시 불러옴.");
  ++_answers;
  MyInvenData.clear();
  for (const auto& item : result.Inventory) {
    std::string type, value, desc, descEn;
    const PlayfabCatalogData* cached = nullptr;
    if (auto it = CatalogData.find(item.ItemId); it != CatalogData.end()) {
      cached = &it->second;
      type = cached->GoodsType;
      value = cached->GoodsValue;
      desc = cached->GoodsDesc;
      descEn = cached->GoodsDescEn;
    }
    // The instance's own custom data wins over the catalogue, field by field: with only GoodsValue
    // set on the instance, type and texts still come from the catalogue.
    for (auto [field, slot] : {std::pair{"GoodsType", &type}, std::pair{"GoodsValue", &value},
                               std::pair{"GoodsDesc", &desc}, std::pair{"GoodsDescEn", &descEn}})
      if (auto it = item.CustomData.find(field); it != item.CustomData.end()) *slot = StripQuotes(it->second);
    if (!item.BundleContents.empty()) {
      engine::Log::Info("[숨김] 번들 본체: " + item.ItemId);
      continue;
    }
    ::MyInvenData entry;
    auto kind = Dev::Parse<Dev::RewardType>(type, true);
    // An unknown type does not drop the mail; it is listed with type None.
    if (!kind || *kind == Dev::RewardType::None) {
      engine::Log::Warning("goodsType 변환 실패: " + type + ", 기본값 None으로 설정");
      entry.GoodsType = Dev::RewardType::None;
    } else {
      entry.GoodsType = *kind;
    }
    if (auto amount = ReadGoodsValue(value)) {
      entry.GoodsValue = *amount;
    } else {
      engine::Log::Warning("goodsValue 변환 실패: '" + value + "', 기본값 0으로 설정");
      entry.GoodsValue = 0;
    }
    entry.GoodsDesc = std::move(desc);
    entry.GoodsDescEn = std::move(descEn);
    entry.ItemInstanceId = item.ItemInstanceId;
    entry.BundleParentId = item.BundleParent;
    entry.Expiration = item.Expiration;
    // The pointer stays valid because nothing changes CatalogData during the loop. Extra data
    // comes from the catalogue only, so an uncached item has none.
    if (cached) entry.EtcData = cached->EtcData;
    MyInvenData.push_back(std::move(entry));
  }
}
