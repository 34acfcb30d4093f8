#pragma once
// The mail box: one PostItemSlot per mail of the inventory cache. Claiming a mail first checks on the back end
// that it still exists, then consumes it there, and only then grants its goods on the device; claim-all does
// this for every mail with one check and shows one combined reward popup. The claims belong to no screen
// object: closing the box while answers are out loses nothing.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ItemResultData.h"
#include "rewards/PlayFabInventory.h"

class Pooling;
class PostItemSlot;

class PopUp_FullPost : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PopUp_FullPost";
  static constexpr const char* kNetworkErrorKo = "네트워크 오류가 발생했습니다. 잠시 후 다시 시도해주세요.";
  static constexpr const char* kNetworkErrorEn = "A network error occurred. Please try again later.";

  engine::Ref<engine::Transform> PostItemSlotTran;  // the slot container
  engine::Ref<PlayFabInventory> PlayfabInventory;   // the cache, handed over by the menu opener
  engine::Ref<engine::Button> getAllBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<::Pooling> pooling;
  // The claim-all in progress (or last finished), shared with its answers.
  struct ClaimAll {
    std::vector<ItemResultDataPtr> rewardList;  // in the order the consume answers arrived
    int totalItemsToProcess = 0;
    int processedItems = 0;
    std::vector<MyInvenData> entries;  // the claim's own copy of the list
  };
  std::shared_ptr<ClaimAll> claimAll;

  void Awake() override;
  void OnEnable() override;  // one "Post" mission step; fetches the list (the slots follow the answer)
  void OnDisable() override;

  void Init();        // the slots from the cache now, and again when the fetch it starts is answered
  void GetAllPost();  // claim all
  // Claims one mail (count is always 1): check, consume, grant, show.
  void UseItem(const std::string& itemInstanceId, int count);
  int SlotCount() const;  // slots shown

 private:
  void Rebuild();
  void ReturnSlots();
  PostItemSlot* FindSlot(const std::string& itemInstanceId) const;
  engine::Routine IeFollowAnswer(int answersBefore);
};

class PostItemSlot : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PostItemSlot";

  engine::Ref<engine::Text> thisTmp;
  engine::Ref<engine::Button> thisBtn;
  int num = 0;  // index in the list
  ::MyInvenData MyInvenData;
  engine::Ref<::PlayFabInventory> PlayFabInventory;
  engine::Ref<::Pooling> pooling;
  engine::Ref<PopUp_FullPost> owner;

  void Init(const ::MyInvenData& entry);  // the mail's line in the player's language
  void UseItem(const std::string& itemInstanceId, int count);  // through the mail box
  void SetPooling();

  // "<sprite name=Gold> desc" and, for a mail that expires, its local time in red at 60 %.
  static std::string Line(const ::MyInvenData& entry, bool english);
};

// The claims themselves, for the mail box and the driver.
namespace MailClaim {
// Grants one claimed mail's reward on the device (a cat above grade B posts a chat line) and returns the entry.
ItemResultDataPtr GrantOne(const MyInvenData& mail);
// Consumes the bundle item of `mail` once no mail of that bundle with an amount is left in the cache.
void BundleStep(PlayFabInventory* cache, const MyInvenData& mail);
// The chat line of a claimed cat (a hook: tests watch it).
inline void (*postCatChat)(int group, Dev::PetGradeType grade) = nullptr;
}  // namespace MailClaim
