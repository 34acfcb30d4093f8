/*
 * Fills the mail box from the inventory cache and carries each claim through the back end. Init
 * paints the slots from the cache, asks for a new list and paints again once the cache's answer
 * count moves. Claims run in callbacks that hold mail copies and checked references, so they can
 * finish after the box has closed. In both claim paths a consumed mail leaves the cache before its
 * bundle is looked at, because BundleStep judges by what is still listed. PostItemSlot passes a
 * tap to its owner, which finds slots by item instance id.
 */
#include "rewards/PopUp_FullPost.h"

#include <algorithm>
#include <set>

#include "engine/base/DateTime.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/core/GameObject.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/LanguageLink.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "platform/PlayFabClientAPI.h"
#include "rewards/Popup_Reward.h"
#include "rewards/RewardDropData.h"
#include "server/ChatUtil.h"
#include "ui/AlarmPopup.h"
#include "rewards/PoolReturn.h"

using namespace PlayFab;

namespace {
// Prefers the cache handed over by the opener and falls back to the singleton. The result can
// still be null, so callers test it.
PlayFabInventory* CacheOf(const engine::Ref<PlayFabInventory>& handed) {
  if (PlayFabInventory* cache = handed.get()) return cache;
  return PlayFabInventory::Instance();
}

void ToastNetworkError() {
  AlarmPopup::Show(LanguageLink::IsEnglish() ? PopUp_FullPost::kNetworkErrorEn : PopUp_FullPost::kNetworkErrorKo,
                   AlarmPopupType::Temporary, 2);
}

ItemResultDataPtr RewardOf(const MyInvenData& mail) {
  return std::make_shared<ItemResultData>(mail.GoodsType, mail.GoodsValue, mail.EtcData);
}

// Matches on the instance id, so two mails carrying the same kind of item are told apart.
bool Holds(const GetUserInventoryResult& answer, const std::string& itemInstanceId) {
  return std::any_of(answer.Inventory.begin(), answer.Inventory.end(),
                     [&](const ItemInstance& item) { return item.ItemInstanceId == itemInstanceId; });
}

// The local time of a UTC expiry, "yyyy-MM-dd HH:mm".
std::string LocalMinute(const engine::DateTime& utc) {
  // With the device nine hours ahead of UTC, an expiry at 15:30 UTC reads 00:30 on the following
  // day.
  const std::time_t when = std::chrono::system_clock::to_time_t(utc.ToSysTime());
  std::tm local{};
  localtime_r(&when, &local);
  // The formatted text takes 16 characters and a terminator, well within the 32.
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}
}  // namespace

// ---- the claims

ItemResultDataPtr MailClaim::GrantOne(const MyInvenData& mail) {
  // The entry is processed before the cat check below reads its slot data, so keep this order.
  ItemResultDataPtr reward = RewardOf(mail);
  RewardDropData::ProcessReward(*reward);
  if (reward->rewardType == Dev::RewardType::CatItem && reward->PetSlotData &&
      reward->PetSlotData->petGradeType > Dev::PetGradeType::B) {
    // Only grades strictly above B get here; a cat of grade B itself posts nothing. The hook, when
    // set, replaces the upload. Otherwise the upload runs on the shared runner rather than on the
    // mail box, so closing the box does not end it.
    const PetSlotData cat = *reward->PetSlotData;
    if (postCatChat) postCatChat(cat.petGroupIdx, cat.petGradeType);
    else if (CoroutineRunner* host = CoroutineRunner::Instance())
      host->RunCoroutine(ChatUtil::CorUpload(std::to_string(cat.petGroupIdx), ChatType::catGacha,
                                             Dev::ToString(cat.petGradeType)));
  }
  return reward;
}

// Call this after the claimed mail has left the cache, or that mail would itself count as
// unclaimed and hold the bundle back. Mails with a zero amount do not count: with 100 gold, 5 gems
// and a zero entry in one bundle, claiming the gold returns early because the gems remain, and
// claiming the gems then consumes the bundle.
void MailClaim::BundleStep(PlayFabInventory* cache, const MyInvenData& mail) {
  if (!mail.BundleParentId) return;
  const std::string bundle = *mail.BundleParentId;
  if (cache && std::any_of(cache->MyInvenData.begin(), cache->MyInvenData.end(), [&](const MyInvenData& other) {
        return other.BundleParentId == bundle && !other.GoodsValue.IsZero();
      }))
    return;
  PlayFabClientAPI::ConsumeItem(
      {bundle, 1}, [bundle](const ConsumeItemResult&) { engine::Log::Info("번들 소모 성공: " + bundle); },
      [](const PlayFabError& e) { engine::Log::Warning("번들 소모 실패: " + e.GenerateErrorReport()); });
}

// ---- the mail box

void PopUp_FullPost::Awake() {
  // Wired only while the button has no listener, so a tap cannot start the handler twice.
  if (getAllBtn && getAllBtn->onClick.listenerCount() == 0) getAllBtn->onClick.AddListener([this] { GetAllPost(); });
  if (closeBtn && closeBtn->onClick.listenerCount() == 0)
    closeBtn->onClick.AddListener([this] {
      ReturnToPool(*this, pooling.get());
    });
}

void PopUp_FullPost::OnEnable() {
  if (!engine::PlayerPrefs::HasStore()) return;  // the template being built, not the box opened
  MissionUtil::IncreaseMissionCount(Dev::MissionType::Post, 1);
}

void PopUp_FullPost::OnDisable() {
  // A list answer that arrives after closing must not fill a box that is already back in its pool.
  // Claims under way are not stopped here.
  StopCoroutine("IeFollowAnswer");
  ReturnSlots();
}

void PopUp_FullPost::Init() {
  Rebuild();
  PlayFabInventory* cache = CacheOf(PlayfabInventory);
  if (!cache) return;
  // With mail already listed a new grant would never show from the cache alone: opening asks again.
  const int before = cache->InventoryAnswers();
  // The answer count was read before this call, so even an answer delivered during the call is
  // seen as a change.
  cache->Init();
  // Opening again replaces the older wait, leaving one pending repaint instead of two.
  StopCoroutine("IeFollowAnswer");
  StartCoroutine(IeFollowAnswer(before), "IeFollowAnswer");
}

engine::Routine PopUp_FullPost::IeFollowAnswer(int answersBefore) {
  engine::Ref<PlayFabInventory> cache(CacheOf(PlayfabInventory));
  auto answered = engine::WaitUntil([cache, answersBefore] {
    // A cache that has gone away also ends the wait; otherwise the routine would poll for an
    // answer that cannot come.
    const PlayFabInventory* c = cache.get();
    return !c || c->InventoryAnswers() != answersBefore;
  });
  co_await answered;
  Rebuild();
}

int PopUp_FullPost::SlotCount() const {
  // Counts active slots only, so a mail whose claim is out, and whose slot is hidden for it, is
  // left out.
  int shown = 0;
  if (engine::Transform* container = PostItemSlotTran.get())
    for (int i = 0; i < container->childCount(); ++i)
      if (container->GetChild(i)->gameObject()->activeSelf()) ++shown;
  return shown;
}

void PopUp_FullPost::ReturnSlots() {
  engine::Transform* container = PostItemSlotTran.get();
  if (!container) return;
  // Runs from the end because a returned slot may leave the container, which would shift the later
  // indices.
  for (int i = container->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = container->GetChild(i)->gameObject();
    if (PostItemSlot* slot = child->GetComponent<PostItemSlot>()) slot->SetPooling();
    // Whatever is still parented here after the return is detached before it is destroyed, so the
    // container's child count drops at once.
    if (child->transform().parent() == container) {
      child->transform().SetParent(nullptr);
      engine::GameObject::Destroy(child);
    }
  }
}

void PopUp_FullPost::Rebuild() {
  // Comes before the checks below: without a cache, or during a claim-all, the box ends up empty
  // rather than showing old slots.
  ReturnSlots();
  PlayFabInventory* cache = CacheOf(PlayfabInventory);
  engine::Transform* container = PostItemSlotTran.get();
  if (!cache || !container) return;
  if (claimAll && claimAll->processedItems < claimAll->totalItemsToProcess) return;  // the claim-all empties it
  for (size_t i = 0; i < cache->MyInvenData.size(); ++i) {
    const MyInvenData& mail = cache->MyInvenData[i];
    ObjectCreator::CreateUiWithAction<PostItemSlot>(PostItemSlot::kTemplate, container, engine::Vector3::zero(),
                                                    engine::Vector3::one(), [&](PostItemSlot* slot) {
                                                      slot->num = static_cast<int>(i);
                                                      slot->PlayFabInventory = cache;
                                                      slot->owner = this;
                                                      slot->Init(mail);
                                                    });
  }
}

PostItemSlot* PopUp_FullPost::FindSlot(const std::string& itemInstanceId) const {
  engine::Transform* container = PostItemSlotTran.get();
  if (!container) return nullptr;
  // Hidden slots are searched too. A failed claim relies on this to find its slot and show it
  // again.
  for (int i = 0; i < container->childCount(); ++i)
    if (PostItemSlot* slot = container->GetChild(i)->gameObject()->GetComponent<PostItemSlot>())
      if (slot->MyInvenData.ItemInstanceId == itemInstanceId) return slot;
  return nullptr;
}

void PopUp_FullPost::UseItem(const std::string& itemInstanceId, int count) {
  PlayFabInventory* cache = CacheOf(PlayfabInventory);
  PostItemSlot* slot = FindSlot(itemInstanceId);
  std::optional<MyInvenData> found;
  // The slot's own copy is preferred. The cache is searched only when no slot shows this mail, so
  // a claim can also be made without one.
  if (slot) found = slot->MyInvenData;
  else if (cache)
    for (const MyInvenData& mail : cache->MyInvenData)
      if (mail.ItemInstanceId == itemInstanceId) found = mail;
  if (!found) return;
  if (slot) {
    // The hidden slot doubles as the lock for its mail: a second call finds it inactive and stops,
    // and only a failed answer shows it again.
    if (!slot->gameObject()->activeSelf()) return;  // this mail's claim is already out
    slot->gameObject()->SetActive(false);
  }
  const MyInvenData mail = *found;  // the reward as it stood when the claim began
  // The answers look the box and the slot up again instead of keeping pointers, since either may
  // be gone or reused by then. Searching by id finds the right slot even after a repaint.
  engine::Ref<PopUp_FullPost> self(this);
  engine::Ref<PlayFabInventory> cacheRef(cache);
  auto showAgain = [self, itemInstanceId] {
    if (PopUp_FullPost* box = self.get())
      if (PostItemSlot* again = box->FindSlot(itemInstanceId)) again->gameObject()->SetActive(true);
  };
  auto dropSlot = [self, itemInstanceId] {
    if (PopUp_FullPost* box = self.get())
      if (PostItemSlot* gone = box->FindSlot(itemInstanceId)) gone->SetPooling();
  };
  PlayFabClientAPI::GetUserInventory(
      {},
      [mail, count, cacheRef, showAgain, dropSlot](const GetUserInventoryResult& answer) {
        // A successful answer without this item means the mail was withdrawn. It is dropped from
        // the cache and the box with no consume call and no reward.
        if (!Holds(answer, mail.ItemInstanceId)) {
          engine::Log::Info("이 아이템은 철회된 상태입니다.");
          if (PlayFabInventory* c = cacheRef.get(); c && c->RemoveMail(mail.ItemInstanceId))
            engine::Log::Info("MyInvenData에서 아이템 삭제: " + mail.ItemInstanceId);
          dropSlot();
          return;
        }
        PlayFabClientAPI::ConsumeItem(
            {mail.ItemInstanceId, count},
            [mail, cacheRef, dropSlot](const ConsumeItemResult&) {
              // Granted before anything is shown: a popup that cannot open loses nothing.
              ItemResultDataPtr reward = MailClaim::GrantOne(mail);
              Popup_Reward::Open({reward});
              dropSlot();
              PlayFabInventory* c = cacheRef.get();
              if (c) {
                // The removal has to come before BundleStep, which searches the same list.
                c->RemoveMail(mail.ItemInstanceId);
                ++c->mailClaimed;
              }
              MailClaim::BundleStep(c, mail);
            },
            [showAgain](const PlayFabError& e) {
              engine::Log::Warning("아이템 사용 실패: " + e.GenerateErrorReport());
              showAgain();
              ToastNetworkError();
            });
      },
      [showAgain](const PlayFabError& e) {
        // Not knowing is not revoked: the mail stays listed and nothing is consumed.
        engine::Log::Warning("인벤토리 확인 실패: " + e.GenerateErrorReport());
        showAgain();
        ToastNetworkError();
      });
}

void PopUp_FullPost::GetAllPost() {
  if (claimAll && claimAll->processedItems < claimAll->totalItemsToProcess) return;  // one claim-all at a time
  PlayFabInventory* cache = CacheOf(PlayfabInventory);
  // An empty box still gets a fresh record. Its counters are 0 of 0, which the guard above reads
  // as finished, so the next call is let through.
  claimAll = std::make_shared<ClaimAll>();
  if (!cache || cache->MyInvenData.empty()) return;
  // Copied because each removal shrinks the cache's list while the answers still walk this one.
  claimAll->entries = cache->MyInvenData;
  claimAll->totalItemsToProcess = static_cast<int>(claimAll->entries.size());
  ReturnSlots();
  std::shared_ptr<ClaimAll> state = claimAll;
  engine::Ref<PopUp_FullPost> self(this);
  engine::Ref<PlayFabInventory> cacheRef(cache);
  // Every mail must call this exactly once, whether revoked, consumed or failed. With three mails
  // the first two calls return at 1 and 2, and the third reaches 3 and closes the claim. A path
  // that skipped it would leave the claim open for good, blocking both Rebuild and the next
  // claim-all.
  auto answered = [state, cacheRef, self] {
    if (++state->processedItems < state->totalItemsToProcess) return;
    std::vector<ItemResultDataPtr> rewards;
    for (const ItemResultDataPtr& r : state->rewardList)
      if (r) rewards.push_back(r);
    if (!rewards.empty()) RewardDropData(rewards, RewardPopupType::Popup_Reward, 1);
    PlayFabInventory* c = cacheRef.get();
    if (!c) return;
    c->mailClaimed += static_cast<int>(state->rewardList.size());  // one entry per consumed mail
    // Asked once every answer is in, so consumed mails cannot come back in the answer.
    if (PopUp_FullPost* box = self.get(); box && box->gameObject()->activeInHierarchy()) box->Init();
    else c->Init();
  };
  // One check serves the whole claim.
  PlayFabClientAPI::GetUserInventory(
      {},
      [state, cacheRef, answered](const GetUserInventoryResult& answer) {
        // The held ids go into a set once, so each mail is a quick lookup instead of a scan of the
        // whole inventory.
        std::set<std::string> held;
        for (const ItemInstance& item : answer.Inventory) held.insert(item.ItemInstanceId);
        for (const MyInvenData& mail : state->entries) {
          if (!held.count(mail.ItemInstanceId)) {
            if (PlayFabInventory* c = cacheRef.get()) c->RemoveMail(mail.ItemInstanceId);
            // A revoked mail needs no consume call, so it is counted here directly.
            answered();
            continue;
          }
          PlayFabClientAPI::ConsumeItem(
              {mail.ItemInstanceId, 1},
              [state, cacheRef, answered, mail](const ConsumeItemResult&) {
                // Only collected here; the combined list is handed over after the last answer.
                state->rewardList.push_back(RewardOf(mail));
                PlayFabInventory* c = cacheRef.get();
                if (c) c->RemoveMail(mail.ItemInstanceId);
                MailClaim::BundleStep(c, mail);
                answered();
              },
              [answered](const PlayFabError& e) {
                engine::Log::Warning("아이템 사용 실패: " + e.GenerateErrorReport());
                answered();
              });
        }
      },
      [state, self](const PlayFabError& e) {
        engine::Log::Warning("인벤토리 확인 실패: " + e.GenerateErrorReport());
        // Set before the Rebuild below, which returns early for as long as the claim counts as
        // running. The slots were taken away when the claim began, so this repaint brings the
        // mails back.
        state->processedItems = state->totalItemsToProcess;  // nothing consumed: every mail stays
        ToastNetworkError();
        if (PopUp_FullPost* box = self.get(); box && box->gameObject()->activeInHierarchy()) box->Rebuild();
      });
}

// ---- one mail

std::string PostItemSlot::Line(const ::MyInvenData& entry, bool english) {
  std::string line = "<sprite name=" + Dev::ToString(entry.GoodsType) + "> " + (english ? entry.GoodsDescEn : entry.GoodsDesc);
  if (entry.Expiration) {
    line += english ? "\n<color=red><size=60%>(Expiration Period:" : "\n<color=red><size=60%>(만료기간:";
    line += LocalMinute(*entry.Expiration) + ")";
  }
  return line;
}

void PostItemSlot::Init(const ::MyInvenData& entry) {
  // Stored before anything else because the click handler reads the id from this field when
  // tapped. A reused slot keeps its one listener and still claims the mail it shows now.
  MyInvenData = entry;
  if (engine::Text* text = thisTmp.get()) text->SetText(Line(entry, LanguageLink::IsEnglish()));
  if (engine::Button* button = thisBtn.get(); button && button->onClick.listenerCount() == 0)
    button->onClick.AddListener([this] { UseItem(MyInvenData.ItemInstanceId, 1); });
}

void PostItemSlot::UseItem(const std::string& itemInstanceId, int count) {
  // Without an owner, as after the slot has gone back to the pool, a tap does nothing.
  if (PopUp_FullPost* box = owner.get()) box->UseItem(itemInstanceId, count);
}

void PostItemSlot::SetPooling() {
  owner = nullptr;
  ReturnToPool(*this, pooling.get());
}
