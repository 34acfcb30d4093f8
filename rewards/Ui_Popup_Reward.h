#pragma once
// The titled list popup: a title and one "ItemResult" row per entry, closed by its button. Inits and Init
// grant what they list first (as the local grant does: goods into the wallet, a cat into the cat collection)
// and then show it, so closing it at once loses nothing; ShowInits only shows.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ItemResultData.h"

class ItemResult;
class Pooling;

class Ui_Popup_Reward : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui_Popup_Reward";

  engine::Ref<engine::Text> popupNameText;
  engine::Ref<::Pooling> pooling;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Transform> contentFolder;
  std::vector<engine::Ref<ItemResult>> itemResultArray;  // rows being cleared
  ItemResultDataPtr itemResultData;
  std::vector<ItemResultDataPtr> itemResultDatas;

  void Awake() override;
  void Inits();      // grants and shows itemResultDatas
  void Init();       // grants and shows itemResultData
  void ShowInits();  // shows itemResultDatas without granting

 private:
  void Start(std::vector<ItemResultDataPtr> entries, bool grant);
  engine::Routine IeClearThenFill(std::vector<ItemResultDataPtr> entries);
};
