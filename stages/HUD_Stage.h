#pragma once
// The battle screen's stage display: the stage number and name and the stage gauge (kills toward the
// boss, filled by the stage gauge routine). Each transition empties the gauge and writes the new stage.

#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/StageData.h"

class LocalizationManager;

class HUD_Stage : public Singleton<HUD_Stage> {
 public:
  engine::Ref<engine::Text> stageNumText;
  engine::Ref<engine::Text> stageName;
  engine::Ref<engine::Image> stageBarImg;  // fill 0..1: the stage gauge

  engine::Image* StageBarImg() const { return stageBarImg.get(); }

  void Awake() override;  // subscribes once the first start has completed
  void GetStageData(const StageData& data);

  // A stage type's display name in the current language.
  static std::string StageTypeName(Dev::StageType type);

 private:
  engine::Routine IeInit();
  EventSubscription _stageTransition;
  std::optional<StageData> _shown;                 // the stage on show
  std::weak_ptr<LocalizationManager> _language;   // the store whose language switches it follows
};
