#pragma once
// The idle reward's two popups: the chest badge on the game screen (one chest picture per grade) and the full
// popup it opens, which pays experience and cat kills at once and lists the goods (lucky boxes and gold) to
// claim plainly or for 100 gems at x1.5. Cats from lucky boxes are drawn, and so granted, when it opens.

#include <queue>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "rewards/IdleRewardManager.h"

class Pooling;
class ItemResult;
class PopUp_Full_adRulette;

class Popup_idle_reward : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_idle_reward";
  static inline engine::Ref<Popup_idle_reward> Instance;  // the live badge, at most one

  engine::Ref<::Pooling> pooling;
  std::vector<engine::Ref<engine::GameObject>> gradeRewardGo;  // one chest per grade 0, 1, 2
  engine::Ref<engine::Text> time;
  engine::Ref<engine::Button> button;  // the badge itself
  IdleRewardState::Offer offer;

  // The badge for this offer (the live one re-initialised); the offer is on from here and kept in the save.
  static void Show(const IdleRewardState::Offer& offer);
  void Init(const IdleRewardState::Offer& offer);
  void OnReward();  // the tap: the full popup opens, the badge goes back to its pool
  void OnEnable() override;
  void OnDestroy() override;
  static void Build(engine::GameObject& go);
};

class Popup_full_idleReward : public engine::Component {
 public:
  static constexpr const char* kTemplate = "popup_full_idleReward";
  static constexpr int kGemPrice = 100;
  static constexpr float kGemScale = 1.5f;

  engine::Ref<engine::Text> timeTmp;
  engine::Ref<engine::Button> getReward, getGemReward, getAdsReward;
  engine::Ref<::Pooling> pooling;
  engine::Ref<engine::Transform> contentsTran;  // parent of the item views
  engine::Ref<engine::Text> idleGoldObtainTmp;  // the details
  engine::Ref<PopUp_Full_adRulette> popupAdRulette;  // the wheel while it is open
  std::vector<ItemResultDataPtr> itemResultDatas;
  std::vector<engine::Ref<ItemResult>> _itemResults, _catItemResults;
  IdleRewardData idleRewardData;

  // Shows the offer; the first opening of an offer builds its list and pays experience and cat kills, later
  // ones (after a restart) show the kept list and pay nothing again.
  void Init(const IdleRewardState::Offer& offer);
  void GetReward();                         // the list as it is
  void GetGemReward();                      // 100 gems for x1.5; nothing with fewer
  void GetAdsReward();                      // an ad (none with the ad remover), then the multiplier wheel
  void OnRewardReceived(float rewardScale);  // grants the goods scaled, ends the offer, closes
  void OnEnable() override;
  void OnDisable() override;

  // The goods list of these lucky-box rows and idle kills (rows outside the sheet skipped), merged.
  static std::vector<ItemResultDataPtr> BuildList(const std::vector<int>& rows, int kills);
  static BigDouble IdleGold(int kills);
  static float GrantIdleExp(int kills);   // raises the experience event; the amount given
  static void GrantIdleCatKills(int kills);
  static std::string DetailsText(const IdleRewardData& data);
  static void Build(engine::GameObject& go);

 private:
  void ClearItems();
  engine::Routine IeGetAdsReward();
  IdleRewardState::Offer offer_;
  bool adBusy_ = false;  // an ad or the wheel is under way: further taps wait for it
};
