#pragma once
// The ad screens: "Popup_Ad" lists the goods ads with their day counts and the ad-remover offer;
// "Popup_full_Buff" holds the three buffs, the all-buff line and the way to the shop. BuffListener is a
// buff's badge (on the game screen and in the buff popup) with its seconds left.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/AdProductType.h"
#include "foundation/GameEvent.h"

class Pooling;

class Popup_Ad : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_Ad";
  engine::Ref<engine::GameObject> adRemoverOffer;  // shown to players without the ad remover

  void OnEnable() override;  // counts the visit; hides the offer for ad-remover owners
  static void Build(engine::GameObject& go);
};

class BuffListener : public engine::Component {
 public:
  engine::Ref<engine::GameObject> targetUi;  // shown while the buff runs
  engine::Ref<engine::Text> timeTmp;
  AdProductType adProductType = AdProductType::AD_GoldUp;
  bool isBlessMode = false;  // "무제한" was written once

  void Start() override;   // hidden, then follows the manager's buff event
  void Update() override;  // the seconds left while shown
  void Follow();           // listens to the manager's buff event (again after a new manager)

 private:
  engine::ObjectId followed_{};  // the manager listened to
};

class Popup_full_Buff : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_full_Buff";
  engine::Ref<engine::GameObject> allAngelBuffGo;
  engine::Ref<engine::Text> allAngelBuffTmp;
  engine::Ref<engine::GameObject> shopBtnGo;
  engine::Ref<::Pooling> pooling;

  void OnEnable() override;  // listens, counts the visit, shows the all-buff line and the shop button
  void OnDisable() override;
  void UpdateAllBuff();       // the all-buff line
  void GotoShop();           // the shop on its package tab; this popup goes back to its pool
  static void Build(engine::GameObject& go);

 private:
  std::vector<std::pair<int, EventSubscription>> subs_;  // record index (-1: the all-buff event), subscription
};

// The game screen's three buff badges, in a row under `parent`.
void BuildBuffBadges(engine::Transform* parent);
