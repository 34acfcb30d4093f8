#pragma once
// The regions of the field, one row each in the order the chapters reach them: the ground template the
// stage rows name, the region's name in both languages and its two pictures.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/tables/Table.h"

class Entity_Region : public TableRows<Entity_Region> {
 public:
  static constexpr const char* kAddress = "Entity_Region";
  struct Param {
    std::string prefab;      // the ground template of the region's stages ("Stage_<key>")
    std::string nameKo;
    std::string nameEn;
    std::string ground;      // the soil under the fighters; empty: the previous region's
    std::string background;  // the sky behind the field; empty: the previous region's
    static const TableSchema<Param>& Columns();
  };
  using Sheet = TableSheet<Param>;
  std::vector<Sheet> sheets;

  // The pictures a region shows.
  struct Pictures {
    std::string ground = "ground_grass";
    std::string background = "field_sky";
  };
  // The pictures of the region whose ground is `prefab`: its own, or for a picture its row leaves empty
  // that of the nearest earlier row naming one (a region without pictures keeps the previous region's);
  // the first region's field when no row before names one or no row has that ground.
  Pictures PicturesOf(std::string_view prefab) const;
};
