/*
 * Fills a pooled popup with reward rows. The public entry points all go through Start, which
 * applies any grants synchronously and then launches one named coroutine. That coroutine first
 * empties the content folder, over several frames if needed, and then creates a row for each
 * non-null entry.
 */
#include "rewards/Ui_Popup_Reward.h"

#include "foundation/CachedYields.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "rewards/ItemResult.h"
#include "rewards/RewardDropData.h"
#include "rewards/PoolReturn.h"

void Ui_Popup_Reward::Awake() {
  // Awake can run again without adding a second listener, which would return the popup twice on
  // one click.
  if (closeBtn && closeBtn->onClick.listenerCount() == 0)
    closeBtn->onClick.AddListener([this] {
      ReturnToPool(*this, pooling.get());
    });
}

void Ui_Popup_Reward::Inits() { Start(itemResultDatas, true); }
void Ui_Popup_Reward::Init() { Start({itemResultData}, true); }
void Ui_Popup_Reward::ShowInits() { Start(itemResultDatas, false); }

void Ui_Popup_Reward::Start(std::vector<ItemResultDataPtr> entries, bool grant) {
  if (grant)
    for (const ItemResultDataPtr& entry : entries)
      if (entry) RewardDropData::ProcessReward(*entry);  // a cat into the cat collection, never a counter
  // An earlier fill may still be waiting for its frame to end; left running, it would add its own
  // rows to the new list.
  StopCoroutine("IeClearThenFill");
  StartCoroutine(IeClearThenFill(std::move(entries)), "IeClearThenFill");
}

engine::Routine Ui_Popup_Reward::IeClearThenFill(std::vector<ItemResultDataPtr> entries) {
  engine::Transform* folder = contentFolder.get();
  while (folder && folder->childCount() > 0) {
    itemResultArray.clear();
    for (int i = 0; i < folder->childCount(); ++i)
      if (ItemResult* row = folder->GetChild(i)->gameObject()->GetComponent<ItemResult>()) itemResultArray.emplace_back(row);
    // Without this exit the loop would wait forever, since childCount stays above zero.
    if (itemResultArray.empty()) break;  // what is left is not a row
    // Rows are gathered before any is returned, so a child leaving the folder cannot shift the
    // index walk above.
    for (const engine::Ref<ItemResult>& row : itemResultArray)
      if (ItemResult* r = row.get()) r->Pooling();
    co_await CachedYields::EndOfFrame;
    // The folder is read again because it may have gone during the wait.
    folder = contentFolder.get();
  }
  itemResultArray.clear();
  if (!folder) co_return;
  for (const ItemResultDataPtr& entry : entries) {
    if (!entry) continue;
    ObjectCreator::CreateUiWithAction<ItemResult>(ItemResult::TemplateFor(*entry), folder, engine::Vector3::zero(),
                                                  engine::Vector3::zero(),
                                                  [&entry](ItemResult* row) { row->Init(entry); });
  }
}
