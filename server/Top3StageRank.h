#pragma once
// The title's row of the three best stage players: hidden until the login has succeeded, then filled
// from the title data "Top3StageRank" (a JSON array of {PlayFabId, DisplayName, Rank, Score}).

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class Top3StageRank : public engine::Component {
 public:
  engine::Ref<engine::GameObject> content;
  std::vector<engine::Ref<engine::Text>> names;

  void Start() override;
  // Puts entry i's DisplayName into label i while both exist; false (labels kept) when the text does not read.
  bool Apply(const std::string& documentText);

 private:
  engine::Routine IeShow();
};
