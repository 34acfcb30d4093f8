/*
 * Maps the region rows to their columns and resolves which two pictures a region shows, relying on
 * the row order of the first sheet.
 */
#include "foundation/tables/RegionTables.h"

#include "foundation/tables/TableSchema.h"

const TableSchema<Entity_Region::Param>& Entity_Region::Param::Columns() {
  static const auto s = TableSchema<Param>()
                            .Col("prefab", &Param::prefab)
                            .Col("nameKo", &Param::nameKo)
                            .Col("nameEn", &Param::nameEn)
                            .Col("ground", &Param::ground)
                            .Col("background", &Param::background);
  return s;
}

Entity_Region::Pictures Entity_Region::PicturesOf(std::string_view prefab) const {
  Pictures pictures;
  if (sheets.empty()) return pictures;
  const auto& rows = sheets.front().list;
  size_t at = 0;
  while (at < rows.size() && rows[at].prefab != prefab) ++at;
  if (at == rows.size()) return pictures;
  bool ground = false, background = false;
  // Walks from the matching row back to row 0, settling each picture separately: if row 2 names
  // neither, row 1 only a background and row 0 both, the result is row 1's background with row 0's
  // ground.
  for (size_t i = at + 1; i-- > 0 && !(ground && background);) {
    if (!ground && !rows[i].ground.empty()) {
      pictures.ground = rows[i].ground;
      ground = true;
    }
    if (!background && !rows[i].background.empty()) {
      pictures.background = rows[i].background;
      background = true;
    }
  }
  return pictures;
}
