#pragma once
// One reward row: the goods' picture and amount (ItemResult), or a cat's portrait in its grade frame
// (ItemResult_Cat), popping in from scale 0 to full size when shown. Pooled: Pooling sends it back.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/ItemResultData.h"

class Pooling;

class ItemResult : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ItemResult";
  static constexpr float kGrowSeconds = 0.5f;

  engine::Ref<engine::Image> itemImg;  // the goods' picture, named after its kind
  engine::Ref<engine::Text> itemTmp;   // the amount, without fraction
  engine::Ref<::Pooling> pooling;
  ItemResultDataPtr itemResultData;    // the shown entry

  // Shows the entry and grows to scale 1; none logs and shows nothing.
  virtual void Init(const ItemResultDataPtr& entry);
  void Init(const ItemResultData* entry);  // a copy of the entry, for callers that hold it elsewhere
  virtual void Pooling();  // back to its pool

  // The amount as the row writes it.
  static std::string AmountText(const BigDouble& amount);
  static void Register();  // the "ItemResult" and "ItemResult_Cat" templates
  // The template name for an entry's row.
  static const char* TemplateFor(const ItemResultData& entry);

 protected:
  bool Show(const ItemResultDataPtr& entry);  // the shared part of both rows; false for none
  engine::Tween _grow;
};

class ItemResult_Cat : public ItemResult {
 public:
  static constexpr const char* kTemplate = "ItemResult_Cat";
  engine::Ref<engine::Image> itemGradeBgImg;  // the grade frame

  using ItemResult::Init;

  void Init(const ItemResultDataPtr& entry) override;  // the portrait of its PetSlotData, the frame of its grade
  void Pooling() override;
};
