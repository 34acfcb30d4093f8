/*
 * Shows one reward as an icon with its total, asking totalOf for the amount instead of taking it
 * from the data passed in.
 */
#include "ui/ItemSleepResult.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "foundation/Admin.h"
#include "foundation/EnumNames.h"
#include "foundation/FormatHelper.h"
#include "foundation/GetSprite.h"
#include "foundation/ImageSoManager.h"
#include "foundation/Pooling.h"

void ItemSleepResult::Init(const ItemResultData* data) {
  if (!data) return;
  rewardType = data->rewardType;
  // A reused object may still be scaling; the old tween would compete with the new one.
  engine::Tweens::Kill(&transform());
  engine::DOScale(transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
  const Admin* admin = Admin::Instance();
  if (itemImg) {
    // The holder's icon of the kind, else the picture named like the kind.
    std::string sprite(EnumName(rewardType));
    if (admin && admin->imageSoManager)
      if (auto found = GetSprite::GetSpriteByName(&admin->imageSoManager->rewardSpr, sprite)) sprite = found->name;
    itemImg->SetSprite(sprite);
  }
  UpdateDisplay();
}

// Without a source, or when it returns false, the previous text stays. The amount is floored
// first, so 12.9 is shown from 12.
void ItemSleepResult::UpdateDisplay() {
  BigDouble total;
  if (!totalOf || !totalOf(rewardType, total)) return;
  if (itemTmp) itemTmp->SetText(FormatHelper::Format(total.Floor(), 2, true));
}

void ItemSleepResult::Pooling() {
  if (pooling) pooling->SetPooling();
}
