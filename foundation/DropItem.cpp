/*
 * Stores a reward's kind and amount and rebuilds its label; Init hides the portrait that CatInit
 * shows, so one item can switch between goods and cats.
 */
#include "foundation/DropItem.h"

#include "engine/base/TextFormat.h"
#include "foundation/Admin.h"
#include "foundation/EnumNames.h"
#include "foundation/FormatHelper.h"
#include "foundation/ImageSoManager.h"

void DropItem::Init(Dev::RewardType type, const BigDouble& amount) {
  rewardType = type;
  rewardValue = amount;
  if (catImg) catImg->gameObject()->SetActive(false);
  text_.clear();
  if (tmp) tmp->SetMargins({0, 0, 5, 0});
  if (amount > BigDouble::Zero()) {
    text_ = "   ";
    text_ += FormatHelper::FormatGoodsAmount(type, FormatHelper::Format(amount.Round(), 2, true));
    text_ += finalText;
  }
  // Runs for an empty text_ too, so a reused item does not keep the previous entry's label.
  if (tmp) tmp->SetText(text_);
}

void DropItem::CatInit(int petGroupIdx, Dev::PetGradeType grade, const BigDouble& amount) {
  rewardType = Dev::RewardType::CatItem;
  rewardValue = amount;
  if (catImg) {
    catImg->gameObject()->SetActive(true);
    const Admin* admin = Admin::Instance();
    const ImageSO* images = admin ? admin->imageSoManager : nullptr;
    if (images && petGroupIdx >= 0 && petGroupIdx < static_cast<int>(images->catSpr.size()) &&
        images->catSpr[static_cast<size_t>(petGroupIdx)])
      catImg->SetSprite(images->catSpr[static_cast<size_t>(petGroupIdx)]->name);
  }
  if (tmp) tmp->SetMargins({40, 0, 15, 0});
  text_.clear();
  // The amount only decides whether the label appears; the text carries the grade's name, not the
  // number.
  if (amount > BigDouble::Zero()) text_ = engine::Format(kCatPattern, EnumName(grade));
  if (tmp) tmp->SetText(text_);
}
