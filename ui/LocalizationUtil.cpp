/*
 * Turns enum values into display names through tables keyed by the enum's number, each holding a
 * Korean and an English text. The overloads choose the table, and Pick chooses the text by the
 * language at the time of the call. Nothing returned follows a later language change, so callers
 * must ask again after one. The two composed texts branch on the same language test.
 */
#include "ui/LocalizationUtil.h"

#include <map>
#include <utility>

#include "engine/base/TextFormat.h"
#include "foundation/FormatHelper.h"
#include "foundation/KeyUtil.h"
#include "ui/LocalizationManager.h"

namespace {

using Names = std::map<int, std::pair<std::string, std::string>>;  // value to (Korean, English)

// Tests for "not Korean", so without a store, where the language reads as Ko, the Korean texts are
// used.
bool English() { return LocalizationManager::Language() != LanguageType::Ko; }

// The caller supplies a miss text per language because the public functions differ there. A value
// counts as missing only if its number has no row; a row with empty texts is a hit.
template <class E>
std::string Pick(const Names& names, E value, std::string_view missKo, std::string_view missEn) {
  auto it = names.find(static_cast<int>(value));
  if (it == names.end()) return std::string(English() ? missEn : missKo);
  return English() ? it->second.second : it->second.first;
}

template <class E>
std::string Name(const Names& names, E value) {
  return Pick(names, value, LocalizationUtil::kUnknown, LocalizationUtil::kUnknown);
}

// Built once, on first use. The enum's count drives the loop, so `ko` needs a text for each
// counted value, in enum order; a new ring type needs its Korean name added here. The English name
// is the enumerator's own name.
const Names& RingNames() {
  static const Names names = [] {
    static const char* ko[] = {"고양이 발톱의 여신 엔젤링", "그림자의 여신 엔젤링", "요정의 여신 엔젤링",
                               "바람의 여신 엔젤링",        "대지의 여신 엔젤링",   "안개의 여신 엔젤링",
                               "바다의 여신 엔젤링",        "불꽃의 여신 엔젤링",   "얼음의 여신 엔젤링",
                               "숲의 여신 엔젤링",          "서풍의 여신 엔젤링",   "일식의 여신 엔젤링",
                               "마력의 여신 엔젤링",        "달빛의 여신 엔젤링",   "태양의 여신 엔젤링",
                               "황혼의 여신 엔젤링",        "천둥의 여신 엔젤링",   "빛의 여신 엔젤링",
                               "심연의 여신 엔젤링",        "천상의 여신 엔젤링"};
    Names n;
    for (int i = 0; i < Dev::GetEnumCount<Dev::RingType>(); ++i)
      n[i] = {ko[i], EnumToString(static_cast<Dev::RingType>(i))};
    return n;
  }();
  return names;
}

// The numbers here and in the tables below are the enumerators' values, so reordering an enum
// without its table silently shifts the names. EvolveType 1, for example, reads "Evolved HP".
const Names kEvolve = {{0, {"진화 공격력", "Evolved Attack Power"}},
                       {1, {"진화 체력", "Evolved HP"}},
                       {2, {"진화 럭키보상확률", "Evolved Lucky Reward"}},
                       {3, {"진화 냥냥타공격력", "Evolved Cat Strike"}},
                       {4, {"진화 신의심판 공격력", "Evolved Divine Judgment"}},
                       {5, {"진화 골드획득량", "Evolved Gold Gain"}}};
const Names kCatStatDetail = {{0, {"공격력", "Attack Power"}},
                              {1, {"쿨타임", "Cooldown"}},
                              {2, {"보유효과", "Passive Effect"}},
                              {3, {"에러", "Error"}}};
const Names kStone = {{0, {"공격석", "AttackStone"}},
                      {1, {"골드석", "GoldStone"}},
                      {2, {"회복석", "RecoveryStone"}},
                      {3, {"럭키석", "LuckyBoxStone"}}};
// Keyed by the same enum as kStone: a new stone needs a row in both, or its name or its
// description falls back to the miss text.
const Names kStoneDesc = {{0, {"공격력 증가에 필요한 스톤", "Stone required to increase Attack Power"}},
                          {1, {"골드량 증가에 필요한 스톤", "\tStone required to increase Gold Amount"}},
                          {2, {"쿨타임 증가에 필요한 스톤", "Stone required to increase Cooldown"}},
                          {3, {"럭키박스 확률증가에 필요한 스톤", "Stone required to increase Lucky Box Chance"}}};
// Numbered differently from kEStat, so the two can't stand in for each other: 6 is Cat Strike
// damage here but critical chance there.
const Names kEquip = {{0, {"공격", "Attack Power"}},
                      {1, {"최대 체력", "Health"}},
                      {2, {"방어", "Defense"}},
                      {3, {"공격 속도", "Attack Speed(%)"}},
                      {4, {"이동 속도", "Movement Speed(%)"}},
                      {5, {"체력 회복(초당)", "HP Recovery(s)"}},
                      {6, {"냥냥타 공격력(%)", "Cat Strike Damage(%)"}},
                      {7, {"신의심판 공격력(%)", "Divine Judgment Damage(%)"}},
                      {8, {"치명타 공격력(%)", "Critical Damage(%)"}},
                      {9, {"즉사 확률(%)", "Instant Kill Chance(%)"}},
                      {10, {"피격 회복", "Hit Recovery"}},
                      {11, {"골드 획득량", "Gold Gain"}},
                      {12, {"회피확률(%)", "Evasion Chance(%)"}}};
const Names kEStat = {{0, {"공격력", "Attack Power"}},
                      {1, {"체력", "Health"}},
                      {2, {"방어력", "Defense"}},
                      {3, {"공격속도(%)", "Attack Speed(%)"}},
                      {4, {"이동속도(%)", "Movement Speed(%)"}},
                      {5, {"체력회복(초당 회복)", "Health Recovery (per second)"}},
                      {6, {"치명타 확률(%)", "Critical Chance(%)"}},
                      {7, {"치명타 공격력(%)", "Critical Damage(%)"}},
                      {8, {"냥냥타 확률(%)", "Cat Strike Chance(%)"}},
                      {9, {"냥냥타 공격력(%)", "Cat Strike Damage(%)"}},
                      {10, {"신의 심판 확률(%)", "Divine Judgment Chance(%)"}},
                      {11, {"신의 심판 공격력(%)", "Divine Judgment Damage(%)"}},
                      {12, {"골드 획득량", "Gold Gain"}}};
// Close to the costume table but not interchangeable: 2 is critical damage here and gold gain
// there.
const Names kClassStat = {{0, {"공격력 증가", "Attack Power"}},
                          {1, {"체력 증가", "HP"}},
                          {2, {"크리티컬 데미지 증가", "Critical Damage"}},
                          {3, {"골드 획득량 증가", "Gold Gain"}}};
const Names kCostumeStat = {
    {0, {"공격력 증가", "Attack Power"}}, {1, {"체력 증가", "HP"}}, {2, {"골드 획득량 증가", "Gold Gain"}}};
// Value 3 has a row with empty texts, so it yields an empty string rather than kUnknown.
const Names kCallPet = {{0, {"공격력 추가", "Attack Power"}},
                        {1, {"체력 증가", "HP"}},
                        {2, {"크리티컬 데미지 증가", "Critical Damage"}},
                        {3, {"", ""}}};

// Copied on first call instead of at static initialization, so it doesn't depend on KeyUtil's
// table in another source file being constructed first. Later changes to that table would not show
// up here.
const Names& StageNames() {
  static const Names names = [] {
    Names n;
    for (const auto& [type, texts] : KeyUtil::StageTypeTranslations) n[static_cast<int>(type)] = texts;
    return n;
  }();
  return names;
}

}  // namespace

// An exact match on one of these overloads beats the header's catch-all template. An enum without
// its own overload still compiles but reads as kUnknown, so adding a table is not enough.
std::string LocalizationUtil::GetKoreanStatName(Dev::RingStoneType value) { return Name(kStone, value); }
std::string LocalizationUtil::GetKoreanStatName(Dev::RingType value) { return Name(RingNames(), value); }
std::string LocalizationUtil::GetKoreanStatName(Dev::EquipItemEstatType value) { return Name(kEquip, value); }
std::string LocalizationUtil::GetKoreanStatName(Dev::CatStatDetailType value) { return Name(kCatStatDetail, value); }
std::string LocalizationUtil::GetKoreanStatName(Dev::ClassStatType value) { return Name(kClassStat, value); }
std::string LocalizationUtil::GetKoreanStatName(Dev::EStatType value) { return Name(kEStat, value); }
std::string LocalizationUtil::GetKoreanStatName(EvolveType value) { return Name(kEvolve, value); }
std::string LocalizationUtil::GetKoreanStatName(Dev::StageType value) { return Name(StageNames(), value); }
std::string LocalizationUtil::GetKoreanStatName(Dev::CostumeStatType value) { return Name(kCostumeStat, value); }
std::string LocalizationUtil::GetKoreanStatName(Dev::CallPetType value) { return Name(kCallPet, value); }

// Uses the same table as the overload above; only a miss in English differs, giving "Unknown"
// instead of the Korean text.
std::string LocalizationUtil::GetKoreanStatNameByEnum(Dev::EquipItemEstatType value) {
  return Pick(kEquip, value, kUnknown, "Unknown");
}

std::string LocalizationUtil::GetRingStoneDescName(Dev::RingStoneType value) {
  return Pick(kStoneDesc, value, kUnknown, "Unknown");
}

// With "Ring" and 30 the English form is "Ring", a line break, then "Lv 30+ to unlock" with 30+ in
// red. In Korean the name is joined outside the format string and only the level is coloured.
std::string LocalizationUtil::GetUnlockDescription(std::string_view text, int level) {
  if (English()) return engine::Format("{0}\nLv <color=red>{1}+</color> to unlock", text, level);
  return std::string(text) + "이\n" + engine::Format("<color=red>{0}</color>lv이상 오픈", level);
}

// The buffer is cleared first, so `name` must not view into it. The text stays in the buffer and
// is also returned as a copy. In English, "Cat" with a count of 10 starts "Cat 10 Draws", and with
// 1 "Cat 1 Draw".
std::string LocalizationUtil::GetGachaTypeDesc(std::string& builder, std::string_view name, int count, double pay) {
  builder.clear();
  builder += name;
  if (English()) {
    builder += " ";
    builder += std::to_string(count);
    builder += " Draw";
    if (count > 1) builder += "s";
    builder += "\n<size=80%><color=green><sprite name=";
  } else {
    builder += " <color=red>";
    builder += std::to_string(count);
    builder += "</color>개 뽑기\n<size=80%><color=green><sprite name=";
  }
  // The sprite is looked up by the name of the RewardType whose value is 1, so renaming or
  // renumbering that enumerator changes the icon tag.
  builder += EnumToString(static_cast<Dev::RewardType>(1));
  builder += "> x";
  builder += FormatHelper::Format(BigDouble(pay), 2, true);
  builder += "</color>";
  return builder;
}
