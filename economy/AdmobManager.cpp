/*
 * Keeps a rewarded ad loaded and reports each showing as earned or not. Awake creates the service
 * and starts IeInit, which waits for the title data, picks the ids, and only then initialises the
 * service and loads the first ad. AdUtil turns a showing's callback into a routine that callers
 * can await. Callbacks leave their results in shared values, which outlive the call that made
 * them.
 */
#include "economy/AdmobManager.h"

#include <algorithm>
#include <cctype>

#include "economy/StandInSheet.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "platform/AdServiceStandIn.h"
#include "platform/PlayFabClientAPI.h"
#include "ui/AlarmPopup.h"
#include "ui/BlackoutPanel.h"

namespace {
constexpr const char* kPlaceholderName = "AdPlaceholder";
engine::Ref<StandInSheet> placeholderSheet;
}  // namespace

AdmobManager* AdmobManager::Instance() {
  if (AdmobManager* manager = _instance.get()) return manager;
  engine::GameObject* go = engine::GameObject::Create("AdmobManager");
  engine::GameObject::DontDestroyOnLoad(go);
  go->AddComponent<ATTRequest>();
  return go->AddComponent<AdmobManager>();
}

void AdmobManager::Awake() {
  // A second copy leaves before it creates a service. Its service_ stays null, which LoadAd and
  // ShowRewardedAd both test for.
  if (_instance.get() && _instance.get() != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  _instance = this;
  service_ = std::make_unique<AdServiceStandIn>();
  AdServiceStandIn::placeholder = {&OpenPlaceholder, &ClosePlaceholder};
  StartCoroutine(IeInit(), "IeInit");
}

// Only the registered instance closes the sheet, so a duplicate removing itself does not shut a
// placeholder in use.
void AdmobManager::OnDestroy() {
  if (_instance.get() == this) ClosePlaceholder();
}

engine::Routine AdmobManager::IeInit() {
  // Three states: empty while no answer has come, then true or false. A failed request also stores
  // false, so the wait ends and the test ids are used.
  auto chosen = std::make_shared<std::optional<bool>>();
  PlayFab::PlayFabClientAPI::GetTitleData(
      {},
      [chosen](const PlayFab::GetTitleDataResult& result) {
        // A missing key becomes an empty text and selects the test ids. Case is ignored, so "TRUE"
        // selects production, while "1" does not.
        auto it = result.Data.find(kTitleDataKey);
        std::string value = it == result.Data.end() ? std::string() : it->second;
        std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
        *chosen = value == "true";
      },
      [chosen](const PlayFab::PlayFabError& error) {
        engine::Log::Warning("[AdmobManager] title data not read: " + error.GenerateErrorReport());
        *chosen = false;
      });
  auto answered = engine::WaitUntil([chosen] { return chosen->has_value(); });
  co_await answered;
  const bool production = **chosen;
  appId = production ? productionAppId : testAppId;
  rewardedId = production ? productionRewardedId : testRewardedId;
  service_->SetTestDeviceIds({testDeviceId});
  engine::Ref<AdmobManager> self(this);
  service_->Initialize([self] {
    AdmobManager* manager = self.get();
    if (!manager) return;
    engine::Log::Info("[AdmobManager] ad service ready");
    manager->initialized_ = true;
    manager->LoadAd();
  });
}

void AdmobManager::LoadAd() {
  // One load at a time: a call during a running load is dropped, and the flag falls on success and
  // failure alike.
  if (loading_ || !service_) return;
  loading_ = true;
  engine::Ref<AdmobManager> self(this);
  service_->LoadRewardedAd(rewardedId, [self](bool loaded, const std::string& error) {
    AdmobManager* manager = self.get();
    if (!manager) return;
    manager->loading_ = false;
    if (!loaded) engine::Log::Warning("[AdmobManager] rewarded ad not loaded: " + error);
  });
}

void AdmobManager::ShowRewardedAd(std::function<void(bool)> onRewarded) {
  if (!service_ || !service_->CanShowAd()) {
    engine::Log::Warning("[AdmobManager] no rewarded ad ready to show");
    // Without a new load one empty answer would leave the player without ads for the session.
    if (initialized_) LoadAd();
    // The refusal must still be reported, because ViewRewardedAd waits until this callback has
    // run.
    if (onRewarded) onRewarded(false);
    return;
  }
  // Earning the reward only sets the flag; the result goes out when the ad closes. Closing without
  // a claim therefore reports false.
  auto earned = std::make_shared<bool>(false);
  service_->Show([earned] { *earned = true; },
                 [earned, onRewarded = std::move(onRewarded)] {
                   if (onRewarded) onRewarded(*earned);
                 });
  LoadAd();
}

// ---- the placeholder: a dark sheet over everything with a claim and a close

void AdmobManager::OpenPlaceholder(std::function<void()> claim, std::function<void()> close) {
  StandInSheet::Open(placeholderSheet, kPlaceholderName, "광고 재생 중", "Ad playing", "",
                     {{"Btn_Claim", "보상 받기", "", engine::Color{0.2f, 0.6f, 0.3f, 1}, std::move(claim)},
                      {"Btn_Close", "닫기", "", engine::Color{0.7f, 0.2f, 0.2f, 1}, std::move(close)}});
}

void AdmobManager::ClosePlaceholder() { StandInSheet::Close(placeholderSheet); }

// ---- one viewing

engine::Routine AdUtil::ViewRewardedAd(std::function<void(bool)> onResult) {
  IsAdShowing = true;
  auto result = std::make_shared<std::optional<bool>>();
  AdmobManager::Instance()->ShowRewardedAd([result](bool earned) { *result = earned; });
  auto reported = engine::WaitUntil([result] { return result->has_value(); });
  co_await reported;
  // Lowered before onResult runs, so the callback already sees that no ad is showing.
  IsAdShowing = false;
  if (**result) ++adsWatched;
  if (onResult) onResult(**result);
}

// On failure it lifts the blackout that a slot's press raised. On success the blackout is left
// alone, for the caller to deal with.
engine::Routine AdUtil::ViewRewardedAdOrSay(std::function<void(bool)> onResult) {
  auto earned = std::make_shared<bool>(false);
  engine::Routine view = ViewRewardedAd([earned](bool e) { *earned = e; });
  co_await std::move(view);
  if (!*earned) {
    AlarmPopup::Show("광고 실패 또는 취소됨", AlarmPopupType::Persistent, 2.0f);
    BlackoutPanel::Show(false);
  }
  if (onResult) onResult(*earned);
}

void ATTRequest::Start() { engine::Log::Info("[ATTRequest] tracking consent is asked by the Apple build only"); }
