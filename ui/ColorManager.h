#pragma once
// The colours of the equipment and cat grades (set where the scene object is built), and the on/off
// colours of affordable buttons. ColorImage tints its image by an equipment grade.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"

struct GradeColorPair {
  engine::Color color;
  Dev::EquipItemGradeType gradeType = Dev::EquipItemGradeType::E;
};

struct PetGradeColorPair {
  engine::Color color;
  Dev::PetGradeType gradeType = Dev::PetGradeType::E;
};

class ColorManager : public Singleton<ColorManager> {
 public:
  std::vector<GradeColorPair> equipGradeColorList;
  std::vector<PetGradeColorPair> petGradeColorList;
  std::vector<engine::Color> btnOnOffColorList;  // 0: affordable, 1: not affordable
  std::map<Dev::EquipItemGradeType, engine::Color> gradeColorDictionary;
  std::map<Dev::PetGradeType, engine::Color> petGradeColorDictionary;

  void Awake() override;  // builds both maps in list order; a repeated grade keeps its first colour
  engine::Color GetColorByGradeType(Dev::EquipItemGradeType grade) const;  // white with a warning if missing
  engine::Color GetPetColorByGradeType(Dev::PetGradeType grade) const;
};

class ColorImage : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  Dev::EquipItemGradeType equipItemGradeType = Dev::EquipItemGradeType::E;
  void Start() override;
};
