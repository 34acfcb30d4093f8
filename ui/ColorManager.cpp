/*
 * Turns the configured colour lists into maps by grade when the manager awakes, then answers
 * colour queries from them. Equipment and pet grades share the same two templates and differ only
 * in map, list and message.
 */
#include "ui/ColorManager.h"

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"

namespace {
// Clears first, so a rebuild drops old entries. emplace refuses an existing key, which keeps the
// first colour and triggers the warning.
template <class Map, class List>
void Build(Map& map, const List& list, const char* duplicate) {
  map.clear();
  for (const auto& pair : list)
    if (!map.emplace(pair.gradeType, pair.color).second)
      engine::Log::Warning(engine::Format(duplicate, EnumToString(pair.gradeType)));
}
template <class Map, class Grade>
engine::Color Lookup(const Map& map, Grade grade) {
  if (auto it = map.find(grade); it != map.end()) return it->second;
  engine::Log::Warning(engine::Format("해당 등급 타입의 색상을 찾을 수 없습니다: {0}", EnumToString(grade)));
  return engine::Color::white();
}
}  // namespace

void ColorManager::Awake() {
  Singleton<ColorManager>::Awake();
  Build(gradeColorDictionary, equipGradeColorList, "중복된 등급 타입 발견: {0}");
  Build(petGradeColorDictionary, petGradeColorList, "중복된 펫등급 타입 발견: {0}");
}

engine::Color ColorManager::GetColorByGradeType(Dev::EquipItemGradeType grade) const {
  return Lookup(gradeColorDictionary, grade);
}

engine::Color ColorManager::GetPetColorByGradeType(Dev::PetGradeType grade) const {
  return Lookup(petGradeColorDictionary, grade);
}

// Runs in Start because the maps are filled in Awake. Without a manager the image keeps its own
// colour.
void ColorImage::Start() {
  engine::Image* target = image.get();
  const ColorManager* colors = ColorManager::Instance();
  if (target && colors) target->SetColor(colors->GetColorByGradeType(equipItemGradeType));
}
