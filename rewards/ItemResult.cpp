#include "rewards/ItemResult.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "foundation/FormatHelper.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "ui/UiBuilder.h"

std::string ItemResult::AmountText(const BigDouble& amount) { return FormatHelper::Format(amount.Floor(), 2, true); }

void ItemResult::Init(const ItemResultData* itemResultData) {
  if (!itemResultData) {
    engine::Log::Error("[ItemResult] itemResultData가 null로 전달되었습니다.");
    return;
  }
  if (engine::Image* image = icon.get()) image->SetSprite(Dev::ToString(itemResultData->rewardType));
  if (engine::Text* text = amountText.get()) text->SetText(AmountText(itemResultData->rewardValue));
  if (_grow) _grow.Kill();
  _grow = engine::DOScale(transform(), engine::Vector3::one(), kGrowSeconds).SetEase(engine::Ease::OutBack);
}

void ItemResult::Pooling() {
  if (_grow) _grow.Kill();
  if (::Pooling* link = pooling.get()) link->SetPooling();
  else gameObject()->SetActive(false);
}

void ItemResult::Register() {
  PoolSoManager::RegisterUiTemplate(kTemplate, [](engine::GameObject& go) {
    auto& rect = static_cast<engine::RectTransform&>(go.transform());
    rect.SetSizeDelta({220, 220});
    UiBuilder::Panel(&rect, engine::Color{0.16f, 0.14f, 0.24f, 0.95f})->SetRaycastTarget(false);
    auto* entry = go.AddComponent<ItemResult>();
    engine::RectTransform* iconRect = UiBuilder::Place("icon", &rect, engine::AnchorPreset::TopCenter,
                                                       engine::PivotPreset::TopCenter, {150, 150}, {0, -8});
    engine::Image* image = UiBuilder::Panel(iconRect, engine::Color::white());
    image->SetRaycastTarget(false);
    image->showLabel = false;
    entry->icon = image;
    engine::RectTransform* amountRect = UiBuilder::Place("amount", &rect, engine::AnchorPreset::BottonCenter,
                                                         engine::PivotPreset::BottomCenter, {210, 56}, {0, 4});
    entry->amountText = UiBuilder::Label(amountRect, "", 40, engine::TextAlign::Center, 0);
    auto* pooling = go.AddComponent<::Pooling>();
    pooling->poolingDirectoryType = PoolingDirectoryType::UI;
    entry->pooling = pooling;
  });
}
