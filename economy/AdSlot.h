#pragma once
// One ad product on the ad screens: its name, its uses of the day, a button that watches an ad (or uses the
// free try, or an ad-remover's right) and, for a buff, whether it runs and its seconds left.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/AdProductType.h"
#include "foundation/GameEvent.h"

struct AdData;

class AdSlot : public engine::Component {
 public:
  AdProductType adProductType = AdProductType::AD_Gem;
  engine::Ref<engine::Text> titleTmp, descTmp, buyBtnTmp, buyCountTmp, lockTmp, timeTmp, angelAllBuffDescTmp;
  engine::Ref<engine::GameObject> lockGo, loadingGo, btnGo, timeGo, angelAllBuffDesc;
  engine::Ref<engine::Button> buyBtn;
  bool isOnceFree = false;  // label the buff's one free use

  void Awake() override;      // loading shown, lock and button hidden
  void OnEnable() override;   // listens to its buff and the manager's events, then shows its state
  void OnDisable() override;  // stops listening
  void LateUpdate() override;  // the seconds left while the time shows

  void IeInit();    // the set-up: the lock, the texts and the day count
  void GetAdBuff();  // a buff's running state
  void Purchase();  // the button

 private:
  AdData* cachedAdData = nullptr;
  bool buttonWired_ = false;
  EventSubscription buffSub_, allBuffSub_, allRewardSub_;
};

// Builds one slot under `parent` (named "Slot_" + the type's name): a panel with its picture, texts, the
// watch button and the lock cover; a buff slot adds its time and the all-buff line.
AdSlot* BuildAdSlot(engine::Transform* parent, AdProductType type, engine::Vector2 size, engine::Vector2 position,
                    bool isOnceFree);
