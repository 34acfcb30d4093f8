#pragma once
// Drives the rewarded-video ad service (our stand-in for the ad SDK): the ids by title data, one ad kept
// loaded, and a showing that reports whether the player earned the reward. Kept alive across scene loads.
//
// AdUtil wraps one viewing as a routine; ATTRequest is the tracking-consent step, a log line on this platform.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "platform/AdService.h"

class AdmobManager : public engine::Component {
 public:
  // The ids are settings: production ones when title data "AdmobGoogle" is "true", else the public test ids.
  static inline std::string productionAppId = "idlecats-android-app";
  static inline std::string productionRewardedId = "idlecats-android-rewarded";
  static inline std::string testAppId = "test-app";
  static inline std::string testRewardedId = "test-rewarded";
  static inline std::string testDeviceId = "idlecats-test-device";
  static constexpr const char* kTitleDataKey = "AdmobGoogle";

  std::string appId;       // the app id chosen
  std::string rewardedId;  // the ad unit id used

  static AdmobManager* Instance();  // created (object "AdmobManager", kept across loads) when missing
  void Awake() override;           // a second instance removes itself; else starts IeInit
  void OnDestroy() override;

  // Shows the loaded ad and at once loads the next one; onRewarded(true) when the reward was earned, false
  // when the ad closed without it or none could be shown.
  void ShowRewardedAd(std::function<void(bool)> onRewarded);
  IAdService* service() { return service_.get(); }
  bool initialized() const { return initialized_; }

 private:
  engine::Routine IeInit();
  void LoadAd();
  static void OpenPlaceholder(std::function<void()> claim, std::function<void()> close);
  static void ClosePlaceholder();

  std::unique_ptr<IAdService> service_;
  bool initialized_ = false;
  bool loading_ = false;
  static inline engine::Ref<AdmobManager> _instance;
};

class AdUtil {
 public:
  static inline bool IsAdShowing = false;  // an ad is being shown
  static inline int adsWatched = 0;        // ads watched to their reward this run

  // Shows one rewarded ad; onResult(true) when the reward was earned.
  static engine::Routine ViewRewardedAd(std::function<void(bool)> onResult);
  // The same; an ad not watched to its reward also says so ("광고 실패 또는 취소됨") and lifts the blackout.
  static engine::Routine ViewRewardedAdOrSay(std::function<void(bool)> onResult);
};

class ATTRequest : public engine::Component {
 public:
  void Start() override;  // the tracking request belongs to the Apple build: a log line here
};
