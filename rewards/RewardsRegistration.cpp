#include "rewards/RewardsRegistration.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/SceneSteps.h"
#include "rewards/AchManager.h"
#include "rewards/ChapterManager.h"
#include "rewards/ItemResult.h"  // dungeon result entries
#include "rewards/MissionManager.h"
#include "rewards/PassAchManager.h"
#include "rewards/PlayFabInventory.h"
#include "rewards/Popup_Reward.h"
#include "rewards/PopUp_FullPost.h"
#include "rewards/Popup_full_Coupon.h"
#include "rewards/RankRewardManager.h"
#include "rewards/Ui_Popup_Reward.h"
#include "rewards/ScoutManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/RunReport.h"
#include "ui/UiBuilder.h"

namespace {
// The shared reward popup: a dark panel that closes on a tap, its rows in a grid of four and the time bar.
void BuildPopupReward(engine::GameObject& go) {
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({980, 620});
  go.AddComponent<engine::Image>()->SetColor(engine::Color{0.05f, 0.05f, 0.1f, 0.85f});
  auto* popup = go.AddComponent<Popup_Reward>();
  popup->poolingBtn = go.AddComponent<engine::Button>();
  engine::GameObject* rows = engine::GameObject::Create<engine::RectTransform>("tran", &go.transform());
  static_cast<engine::RectTransform&>(rows->transform()).SetSizeDelta({940, 540});
  auto* grid = rows->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {220, 220};
  grid->spacing = {10, 10};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  popup->tran = &rows->transform();
  engine::GameObject* bar = engine::GameObject::Create<engine::RectTransform>("slider", &go.transform());
  auto& barRect = static_cast<engine::RectTransform&>(bar->transform());
  barRect.SetSizeDelta({900, 14});
  barRect.SetAnchor(engine::AnchorPreset::BottonCenter, {0, 24});
  popup->slider = UiBuilder::Bar(&barRect, engine::Color{0.2f, 0.2f, 0.25f, 1}, engine::Color{1, 0.8f, 0.2f, 1});
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  popup->pooling = pooling;
}
using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

constexpr Color kPostPanel{0.1f, 0.11f, 0.17f, 0.97f};
constexpr Color kPostButton{0.22f, 0.38f, 0.72f, 1};
constexpr Color kPostClose{0.7f, 0.2f, 0.2f, 1};

Pooling* UiPooling(engine::GameObject& go) {
  auto* pooling = go.AddComponent<Pooling>();
  pooling->poolingDirectoryType = PoolingDirectoryType::UI;
  return pooling;
}

engine::Button* CloseButton(RectTransform* popup) {
  return UiBuilder::Button(popup, "Btn_Close", "X", AnchorPreset::TopRight, {84, 84}, {-12, -10}, kPostClose, 0.5f);
}

// The mail box: a title, the scrolled list of mails, the claim-all button and a close button.
void BuildPost(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({960, 1500});
  UiBuilder::Panel(&rect, kPostPanel);
  auto* post = go.AddComponent<PopUp_FullPost>();
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  UiBuilder::Caption(title, "우편함", "Mail box", 48)->SetBold(true);
  RectTransform* view = UiBuilder::Place("PostList", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {900, 1200}, {0, -110});
  UiBuilder::Panel(view, Color{0.06f, 0.07f, 0.11f, 1});
  view->gameObject()->AddComponent<engine::Mask>();
  auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  RectTransform* content = UiBuilder::Place("Content", view, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 0}, {0, -10});
  auto* column = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->childAlignment = engine::TextAnchor::UpperCenter;
  column->spacing = 10;
  auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content;
  post->PostItemSlotTran = content;
  post->getAllBtn = UiBuilder::Button(&rect, "Btn_GetAll", "", AnchorPreset::BottonCenter, {520, 110}, {0, 40}, kPostButton, 0.4f);
  UiBuilder::Caption(&post->getAllBtn->transform(), "모두 받기", "Claim all", 44)->SetBold(true);
  post->closeBtn = CloseButton(&rect);
  post->pooling = UiPooling(go);
}

// One mail: its line on the left, the claim button on the right.
void BuildPostItemSlot(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({860, 130});
  UiBuilder::Panel(&rect, Color{0.2f, 0.26f, 0.4f, 1});
  auto* slot = go.AddComponent<PostItemSlot>();
  RectTransform* line = UiBuilder::Place("Text", &rect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {620, 120}, {16, 0});
  slot->thisTmp = UiBuilder::RichLabel(line, "", 38, engine::TextAlign::Left);
  slot->thisBtn = UiBuilder::Button(&rect, "Btn_Get", "", AnchorPreset::MiddleRight, {190, 96}, {-16, 0}, kPostButton, 0.4f);
  UiBuilder::Caption(&slot->thisBtn->transform(), "받기", "Claim", 38)->SetBold(true);
  slot->pooling = UiPooling(go);
}

// The coupon screen: the code field, the redeem button and a close button.
void BuildCoupon(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({880, 560});
  UiBuilder::Panel(&rect, kPostPanel);
  auto* coupon = go.AddComponent<Popup_full_Coupon>();
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  UiBuilder::Caption(title, "쿠폰 입력", "Coupon", 48)->SetBold(true);
  RectTransform* field = UiBuilder::Place("InputField", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {700, 110}, {0, 30});
  UiBuilder::Panel(field, Color{0.95f, 0.95f, 0.97f, 1});
  auto* input = field->gameObject()->AddComponent<engine::InputField>();
  input->characterLimit = Popup_full_Coupon::kMaxCodeBytes;
  engine::Text* typed = UiBuilder::Label(field, "", 46, engine::TextAlign::Center, 12);
  typed->SetColor({0.1f, 0.1f, 0.15f, 1});
  engine::Text* hint = UiBuilder::Caption(field, "쿠폰 코드를 입력하세요", "Enter a coupon code", 38);
  hint->SetColor({0.55f, 0.55f, 0.6f, 1});
  input->textComponent = typed;
  input->placeholder = hint;
  coupon->input = input;
  coupon->getBtn = UiBuilder::Button(&rect, "Btn_Get", "", AnchorPreset::BottonCenter, {420, 110}, {0, 50}, kPostButton, 0.4f);
  UiBuilder::Caption(&coupon->getBtn->transform(), "사용하기", "Redeem", 44)->SetBold(true);
  coupon->poolbtn = CloseButton(&rect);
  coupon->pooling = UiPooling(go);
}
// The titled list popup: a title, a grid of rows and a close button.
void BuildUiPopupReward(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({980, 760});
  UiBuilder::Panel(&rect, kPostPanel);
  auto* popup = go.AddComponent<Ui_Popup_Reward>();
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 100}, {0, 0});
  popup->popupNameText = UiBuilder::Label(title, "", 48);
  RectTransform* content = UiBuilder::Place("Content", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {940, 600}, {0, -120});
  auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {220, 220};
  grid->spacing = {10, 10};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->childAlignment = engine::TextAnchor::UpperCenter;
  popup->contentFolder = content;
  popup->closeBtn = CloseButton(&rect);
  popup->pooling = UiPooling(go);
}
}  // namespace

void RegisterRewards() {
  // The shared reward popup of the local grant.
  PoolSoManager::RegisterUiTemplate("Popup_Reward", BuildPopupReward);
  // ---- the reward entry of the result screens (dungeons)
  ItemResult::Register();
  // ----
  PoolSoManager::RegisterUiTemplate(PopUp_FullPost::kTemplate, BuildPost);
  PoolSoManager::RegisterUiTemplate(PostItemSlot::kTemplate, BuildPostItemSlot);
  PoolSoManager::RegisterUiTemplate(Popup_full_Coupon::kTemplate, BuildCoupon);
  PoolSoManager::RegisterUiTemplate(Ui_Popup_Reward::kTemplate, BuildUiPopupReward);
  RunReport::Add("mail_claimed", [] {
    const PlayFabInventory* inventory = PlayFabInventory::Instance();
    return RunReport::Json(inventory ? inventory->mailClaimed : 0);
  }, [] { return std::string(); });

  SceneSteps::AddManager<AchManager>("Game", "AchManager");
  SceneSteps::AddManager<ChapterManager>("Game", "ChapterManager");
  SceneSteps::AddManager<ScoutManager>("Game", "ScoutManager");
  SceneSteps::AddManager<MissionManager>("Game", "MissionManager");
  SceneSteps::AddManager<PassAchManager>("Game", "PassAchManager");
  SceneSteps::AddManager<RankRewardManager>("Game", "RankRewardManager");
  SceneSteps::AddManager<PlayFabInventory>("Game", "PlayFabInventory");
}
