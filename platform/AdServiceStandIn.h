#pragma once
// Our stand-in for the ad SDK: nothing leaves the machine. An ad loads in `loadSeconds` of game time and
// shows a full-screen placeholder for `showSeconds`; each showing's outcome is the next of `outcomes`, taken
// in turn (rewarded, skipped, failed, no fill). A no-fill makes the load fail; a failed ad closes at once.
// In a window (`interactive`) the placeholder waits for the player: "보상 받기" once the time has run, or close.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AdService.h"
#include "platform/StandInHost.h"

enum class AdOutcome : int { Rewarded = 0, Skipped = 1, Failed = 2, NoFill = 3 };

struct AdServiceSettings {
  float loadSeconds = 1;
  float showSeconds = 5;
  std::vector<AdOutcome> outcomes{AdOutcome::Rewarded};
  bool interactive = false;  // a player decides (window run)
};

class AdServiceStandIn : public IAdService {
 public:
  static inline AdServiceSettings settings;  // set by the app from its flags; tests set their own
  // "rewarded", "skipped", "failed", "nofill" or a comma list of them; none on any other word or an empty item.
  static std::optional<std::vector<AdOutcome>> ParseOutcomes(std::string_view text);
  static const char* OutcomeName(AdOutcome outcome);

  // What draws the placeholder: called with true when a showing starts (and a claim and a close the
  // player may use), false when it ends. Empty: nothing is drawn.
  struct Placeholder {
    std::function<void(std::function<void()> claim, std::function<void()> close)> open;
    std::function<void()> close;
  };
  static inline Placeholder placeholder;

  void SetTestDeviceIds(std::vector<std::string> ids) override { testDevices_ = std::move(ids); }
  void Initialize(std::function<void()> onInitialized) override;
  void LoadRewardedAd(const std::string& unitId, std::function<void(bool, std::string)> onLoaded) override;
  bool CanShowAd() const override { return loaded_ && !showing_; }
  void Show(std::function<void()> onEarned, std::function<void()> onClosed) override;

  void Claim();  // the player's "보상 받기": the reward once the time has run, then the close
  void Close();  // the player's close: skipped when before the reward

  const std::vector<std::string>& testDevices() const { return testDevices_; }
  const std::string& unitId() const { return unitId_; }
  bool showing() const { return showing_; }
  int shown() const { return shown_; }  // showings started

 private:
  AdOutcome NextOutcome();
  void Finish(bool earned);

  StandInHost host_{"AdServiceStandIn"};
  std::vector<std::string> testDevices_;
  std::string unitId_;
  bool initialized_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  bool timeRun_ = false;     // the showing's time has run
  int shown_ = 0;
  size_t nextOutcome_ = 0;
  std::optional<AdOutcome> pending_;  // the outcome drawn for the loaded ad
  std::function<void()> onEarned_, onClosed_;
};
