#pragma once
// The rewarded-video ad service the game drives, in the shape a phone's ad SDK has: register test devices,
// initialise with a completion, load a rewarded ad for a unit id, ask whether it can be shown, show it with
// a report when the player earned the reward and one when it closed.

#include <functional>
#include <string>
#include <vector>

class IAdService {
 public:
  virtual ~IAdService() = default;

  virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;     // devices that are served test ads
  virtual void Initialize(std::function<void()> onInitialized) = 0;    // the completion runs once, when ready
  // Loads one rewarded ad; the completion gets true when it loaded, else false and the reason.
  virtual void LoadRewardedAd(const std::string& unitId, std::function<void(bool, std::string)> onLoaded) = 0;
  virtual bool CanShowAd() const = 0;                                  // a loaded ad waits to be shown
  // Shows the loaded ad: onEarned when the player earned the reward, then onClosed when it went away.
  virtual void Show(std::function<void()> onEarned, std::function<void()> onClosed) = 0;
};
