/*
 * Fills the reward rows shown in result lists and hands them back to their pool. Register ties
 * each template name to a builder, TemplateFor chooses the template an entry needs, Init fills the
 * row and Pooling returns it. Show does the part both row kinds share: it keeps the entry, starts
 * the grow animation and writes the amount. When it returns false for a null entry, neither kind
 * of row sets a picture.
 */
#include "rewards/ItemResult.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Admin.h"
#include "foundation/FormatHelper.h"
#include "foundation/ImageSoManager.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "ui/UiBuilder.h"
#include "rewards/PoolReturn.h"

// Rounded down before formatting, so a row never promises more than whole units: 12.9 is formatted
// as 12.
std::string ItemResult::AmountText(const BigDouble& amount) { return FormatHelper::Format(amount.Floor(), 2, true); }

const char* ItemResult::TemplateFor(const ItemResultData& entry) {
  return entry.rewardType == Dev::RewardType::CatItem ? ItemResult_Cat::kTemplate : kTemplate;
}

bool ItemResult::Show(const ItemResultDataPtr& entry) {
  if (!entry) {
    engine::Log::Error("[ItemResult] itemResultData가 null로 전달되었습니다.");
    return false;
  }
  itemResultData = entry;
  // A row can be filled again while its last animation still runs; two tweens would then fight
  // over the same scale.
  if (_grow) _grow.Kill();
  _grow = engine::DOScale(transform(), engine::Vector3::one(), kGrowSeconds).SetEase(engine::Ease::OutBack);
  if (engine::Text* text = itemTmp.get()) text->SetText(AmountText(entry->rewardValue));
  return true;
}

void ItemResult::Init(const ItemResultDataPtr& entry) {
  if (!Show(entry)) return;
  // The reward type's text serves as the sprite name, so a changed enumerator text needs a
  // matching sprite.
  if (engine::Image* image = itemImg.get()) image->SetSprite(Dev::ToString(entry->rewardType));
}

void ItemResult::Init(const ItemResultData* entry) {
  // The record is copied, so the caller's may go away while the row is shown. A null becomes an
  // empty pointer, which Show logs and rejects.
  Init(entry ? std::make_shared<ItemResultData>(*entry) : ItemResultDataPtr());
}

void ItemResult::Pooling() {
  // Stopped before the return, so the tween does not go on scaling a row that lies in the pool or
  // is already in use again.
  if (_grow) _grow.Kill();
  itemResultData.reset();
  ReturnToPool(*this, pooling.get());
}

void ItemResult_Cat::Init(const ItemResultDataPtr& entry) {
  if (!Show(entry)) return;
  const Admin* admin = Admin::Instance();
  const ImageSO* images = admin ? admin->imageSoManager : nullptr;
  if (!images) {
    engine::Log::Error("[ItemResult] Admin.Instance 또는 imageSoManager가 null입니다.");
    return;
  }
  // An entry without cat data falls back to a default-constructed slot.
  const PetSlotData cat = entry->PetSlotData.value_or(PetSlotData());
  // An index outside the list, such as -1, or an empty list slot leaves the image as it was.
  auto pick = [](const SpriteList& list, int index, engine::Image* image) {
    if (image && index >= 0 && index < static_cast<int>(list.size()) && list[static_cast<size_t>(index)])
      image->SetSprite(list[static_cast<size_t>(index)]->name);
  };
  pick(images->catSpr, cat.petGroupIdx, itemImg.get());
  pick(images->catFrameSpr, static_cast<int>(cat.petGradeType), itemGradeBgImg.get());
}

void ItemResult_Cat::Pooling() { ItemResult::Pooling(); }

namespace {
// Both rows: a dark square, the picture above the amount; the cat row also a frame behind the portrait.
template <class Row>
Row* BuildRow(engine::GameObject& go) {
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({220, 220});
  UiBuilder::Panel(&rect, engine::Color{0.16f, 0.14f, 0.24f, 0.95f})->SetRaycastTarget(false);
  auto* row = go.AddComponent<Row>();
  auto place = [&](const char* name) {
    return UiBuilder::Place(name, &rect, engine::AnchorPreset::TopCenter, engine::PivotPreset::TopCenter, {150, 150},
                            {0, -8});
  };
  auto picture = [](engine::RectTransform* where) {
    engine::Image* image = UiBuilder::Panel(where, engine::Color::white());
    image->SetRaycastTarget(false);
    image->showLabel = false;
    return image;
  };
  // The frame shares the icon's position and size, so it is created first to lie behind the
  // portrait.
  if constexpr (std::is_same_v<Row, ItemResult_Cat>) row->itemGradeBgImg = picture(place("frame"));
  row->itemImg = picture(place("icon"));
  engine::RectTransform* amountRect = UiBuilder::Place("amount", &rect, engine::AnchorPreset::BottonCenter,
                                                       engine::PivotPreset::BottomCenter, {210, 56}, {0, 4});
  row->itemTmp = UiBuilder::Label(amountRect, "", 40, engine::TextAlign::Center, 0);
  auto* pooling = go.AddComponent<::Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  // The row keeps this component because ItemResult::Pooling passes it on when the row is
  // returned.
  row->pooling = pooling;
  return row;
}
}  // namespace

void ItemResult::Register() {
  // Each name must be paired with the builder of its own row type, so that the template chosen by
  // TemplateFor carries the matching Init.
  PoolSoManager::RegisterUiTemplate(kTemplate, [](engine::GameObject& go) { BuildRow<ItemResult>(go); });
  PoolSoManager::RegisterUiTemplate(ItemResult_Cat::kTemplate, [](engine::GameObject& go) { BuildRow<ItemResult_Cat>(go); });
}
