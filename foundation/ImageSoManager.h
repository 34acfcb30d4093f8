#pragma once
// The image holder, built into the application at "Data/ImageSO": the sprite lists the screens pick from by
// name (GetSprite::GetSpriteByName) or by index. The lists are filled with the screens that show them.

#include <string_view>
#include <vector>

#include "foundation/GetSprite.h"

class ImageSO {
 public:
  virtual ~ImageSO() = default;

  SpriteList catSpr;                    // cat portraits by species number
  SpriteList artifactSprs;
  SpriteList transcendentArtifactSprs;
  SpriteList ringSprs;
  SpriteList ringFrameSprs;
  struct EquipImgData {
    SpriteList equipImgDatas;  // by grade
  };
  std::vector<EquipImgData> equipsImgData;  // by EquipType
  SpriteList upgradeSprs;
  SpriteList t_upgradeSprs;
  SpriteList evolveSprs;
  SpriteList rewardSpr;                 // goods icons, named like their RewardType
  SpriteList stoneSpr;
  SpriteList catFrameSpr;
  SpriteList slot_frameSpr;
  SpriteList diceSpr;
  SpriteList itemResult_frame_Spr;
  SpriteList equipNoneSpr;
  std::optional<Sprite> frameNoneSpr;
  SpriteList swordCostumeSpr;
  SpriteList charCostumeSpr;
  SpriteList charCostumePrSpr;
  std::optional<Sprite> catGachaBox;
  std::optional<Sprite> slotInitImage;
};

class ImageSoManager : public ImageSO {
 public:
  static constexpr std::string_view kPath = "Data/ImageSO";
  static ImageSoManager* Load(std::string_view path);  // the holder at that path; none for any other path
};
