#pragma once
// The boss-ready and mode display of the battle screen with the boss and breakthrough buttons. In repeat
// mode a full gauge shows the boss-ready display; the breakthrough button flips the saved mode (normal
// stages only). Every start of the game scene and every transition falls back to the normal display.

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/EnumNames.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/StageData.h"

GAME_ENUM(StageBreakthroughType, Looping, Clearable, BreakthroughInProgress)

class StageHandler : public Singleton<StageHandler> {
 public:
  engine::Ref<engine::GameObject> loopingTextGo, clearableTextGo, breakthroughInProgressTextGo;
  engine::Ref<engine::Button> bossBtn, breakthroughBtn;
  engine::Ref<engine::GameObject> breakthroughOnGo;  // shown in breakthrough mode
  engine::Ref<engine::Image> battleNormalImg, battleBossImg;
  engine::Ref<engine::GameObject> bossReadyGo;
  bool isBoss = false;  // the boss button was used on this stage

  StageBreakthroughType GetStageBreakthroughType() const { return _stageBreakthroughType; }
  void SetStageBreakthroughType(StageBreakthroughType type);  // shows that type's text only

  void Awake() override;  // subscribes; AutoOff once the first start has completed
  void BossReady();       // after each repeat-mode spawn: the boss-ready display when the gauge is full
  void BossStart();       // the boss button
  void FirstMisionBtnClick();  // the breakthrough button
  void ChangeImg();       // the display of the saved mode
  void AutoOff();         // back to repeat mode
  void StageTransition(const StageData& data);

 private:
  engine::Routine IeAutoOff();
  static void Show(const engine::Ref<engine::GameObject>& go, bool on);
  static void Show(const engine::Ref<engine::Image>& image, bool on);

  StageBreakthroughType _stageBreakthroughType = StageBreakthroughType::Looping;
  EventSubscription _repeatImg, _stageTransition;
};
