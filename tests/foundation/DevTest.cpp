/*
 * Pins the number, name and parsing of enumerations whose values are stored, then the random,
 * threshold, large-number, direction and lookup helpers. Names are checked both ways: ToString
 * turns a number into text and Parse turns that text back, over members numbered without gaps from
 * 0 to the count less one. Helpers given unusable input are expected to return a fixed fallback,
 * and where a LogCapture is open the tests also count the lines it gathered.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <set>

#include "foundation/AdProductType.h"
#include "engine/base/Log.h"
#include "foundation/Dev.h"
#include "foundation/DirectionUtils.h"
#include "foundation/EnumTypeFinder.h"
#include "foundation/RedDotType.h"
#include "ui/AlarmPopup.h"
#include "ui/LanguageType.h"
#include "foundation/SettingType.h"

using engine::BigDouble;

// ---- enumeration names and counts (stored formats)

TEST(DevEnums, CountsAndMembersAtTheirStoredNumbers) {
  EXPECT_EQ(Dev::GetEnumCount<Dev::RewardType>(), 54);
  EXPECT_EQ(Dev::GetEnumCount<Dev::StageFlowType>(), 21);
  EXPECT_EQ(Dev::GetEnumCount<Dev::MissionType>(), 65);
  EXPECT_EQ(Dev::GetEnumCount<Dev::ContentType>(), 29);
  EXPECT_EQ(Dev::GetEnumCount<Dev::AlarmStatType>(), 26);
  EXPECT_EQ(Dev::GetEnumCount<Dev::EquipItemGradeType>(), 16);
  EXPECT_EQ(Dev::GetEnumCount<Dev::RingType>(), 20);
  EXPECT_EQ(Dev::GetEnumCount<Dev::SwordCostume>(), 10);
  EXPECT_EQ(Dev::GetEnumCount<RedDotType>(), 57);
  EXPECT_EQ(Dev::GetEnumCount<AdProductType>(), 21);

  struct Case {
    std::string name;
    int number;
    std::string expected;
  } cases[] = {
      {"RewardType", static_cast<int>(Dev::RewardType::None), "None"},
      {"RewardType", 23, "DamageRankDungeonTicket"},
      {"RewardType", 52, "ScoutTimePass"},
      {"MissionType", 40, "Achivement"},
      {"MissionType", 63, "DailyQuest"},
      {"SwordCostume", 7, "cha_sword_1008"},
      {"PetFxType", 3, "atk_Hit"},
      {"RedDotType", 19, "Rulette"},
      {"RedDotType", 56, "None"},
      {"StageFlowType", 20, "DungeonDefence_End"},
  };
  for (const Case& c : cases) {
    // An if chain picks the enumeration by name, since each one is its own type. A row whose name
    // has no branch leaves this text empty and fails, so a new enumeration in the table needs a
    // branch too.
    std::string got;
    if (c.name == "RewardType") got = Dev::ToString(static_cast<Dev::RewardType>(c.number));
    if (c.name == "MissionType") got = Dev::ToString(static_cast<Dev::MissionType>(c.number));
    if (c.name == "SwordCostume") got = Dev::ToString(static_cast<Dev::SwordCostume>(c.number));
    if (c.name == "PetFxType") got = Dev::ToString(static_cast<Dev::PetFxType>(c.number));
    if (c.name == "RedDotType") got = Dev::ToString(static_cast<RedDotType>(c.number));
    if (c.name == "StageFlowType") got = Dev::ToString(static_cast<Dev::StageFlowType>(c.number));
    EXPECT_EQ(got, c.expected) << c.name << " " << c.number;
  }
  // None is the last member here, not 0: with 54 reward types it sits at 53. A zeroed RewardType
  // is therefore some other member, and a member added before None shifts its number.
  EXPECT_EQ(static_cast<int>(Dev::RewardType::None), 53);
  EXPECT_EQ(static_cast<int>(Dev::PetGradeType::None), 10);
}

template <class E>
class EnumRoundTrip : public ::testing::Test {};
using RoundTripEnums = ::testing::Types<Dev::RewardType, Dev::MissionType, Dev::StageType, Dev::EStatType,
                                        Dev::AchievementType, Dev::DailyQuestType, RedDotType, SettingType,
                                        LanguageType, AlarmPopupType, AdProductType>;
TYPED_TEST_SUITE(EnumRoundTrip, RoundTripEnums);

// Runs once for each type in the list above, so an enumeration is covered just by adding it there.
// The set drops repeats, so its size equals the count only when no two members share a name.
TYPED_TEST(EnumRoundTrip, EveryMemberNameParsesBackToItsValueAndNamesAreDistinct) {
  std::set<std::string> names;
  for (int i = 0; i < Dev::GetEnumCount<TypeParam>(); ++i) {
    const auto e = static_cast<TypeParam>(i);
    const std::string name = Dev::ToString(e);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name.find_first_of(" ,\n"), std::string::npos) << name;
    EXPECT_EQ(Dev::Parse<TypeParam>(name), e) << name;
    names.insert(name);
  }
  EXPECT_EQ(static_cast<int>(names.size()), Dev::GetEnumCount<TypeParam>());
  const auto past = static_cast<TypeParam>(Dev::GetEnumCount<TypeParam>());
  EXPECT_EQ(Dev::ToString(past), std::to_string(Dev::GetEnumCount<TypeParam>())) << "an unnamed value is its number";
}

TEST(DevEnums, ParseIsExactUnlessAskedToIgnoreCase) {
  EXPECT_EQ(Dev::Parse<LanguageType>("En"), LanguageType::En);
  EXPECT_EQ(Dev::Parse<LanguageType>("en"), std::nullopt);
  EXPECT_EQ(Dev::Parse<LanguageType>("eN", true), LanguageType::En);
  EXPECT_EQ(Dev::Parse<LanguageType>(""), std::nullopt);
  EXPECT_EQ(Dev::Parse<LanguageType>("Ko "), std::nullopt);
  EXPECT_EQ(Dev::Parse<Dev::RewardType>("Gold"), Dev::RewardType::Gold);
  EXPECT_EQ(Dev::Parse<Dev::RewardType>("0"), std::nullopt) << "numbers are not names";
  EXPECT_EQ(Dev::DamageTypeNames::GetName(Dev::DamageType::SSCri), "SSCri");
  EXPECT_EQ(Dev::AdProductTypeNames::GetName(AdProductType::AD_RouletteSlotMachineCoinTicket),
            "AD_RouletteSlotMachineCoinTicket");
}

// ---- enumeration helpers

TEST(DevHelpers, EnumValueByIndexWarnsAndGivesTheFirstMemberOutsideTheRange) {
  EXPECT_EQ(Dev::GetEnumValueByIndex<Dev::StageType>(7), Dev::StageType::DungeonDefence);
  // Index 7 is the last valid one, so -1 and 8 sit just outside either end. The capture is opened
  // afresh in each pass, which keeps the expected warning count at 1 for both.
  for (int bad : {-1, 8}) {
    engine::LogCapture log;
    EXPECT_EQ(Dev::GetEnumValueByIndex<Dev::StageType>(bad), Dev::StageType::Normal);
    EXPECT_EQ(log.Count("잘못된 인덱스 값입니다. 기본값을 반환합니다."), 1u) << bad;
  }
}

TEST(DevHelpers, RandomValuesAvoidTheExcludedOnes) {
  // Eight grades remain once E and UR are excluded. If the draws are even, the chance that 500 of
  // them miss one is about 8 x (7/8)^500, far too small to make the test flicker.
  std::set<Dev::GradeType> seen;
  for (int i = 0; i < 500; ++i) {
    const auto g = Dev::GetRandomEnumValueExcluding<Dev::GradeType>({Dev::GradeType::E, Dev::GradeType::UR});
    EXPECT_NE(g, Dev::GradeType::E);
    EXPECT_NE(g, Dev::GradeType::UR);
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 8u);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(Dev::GetRandomEnumValueExcluding<Dev::StatusType>({Dev::StatusType::LifeSteal}), Dev::StatusType::Evade);
  std::set<Dev::GachaType> all;
  for (int i = 0; i < 200; ++i) all.insert(Dev::GetRandomEnumValue<Dev::GachaType>());
  EXPECT_EQ(all.size(), 3u);
  engine::LogCapture log;
  EXPECT_EQ(Dev::GetRandomEnumValueExcluding<Dev::StatusType>({Dev::StatusType::LifeSteal, Dev::StatusType::Evade}),
            Dev::StatusType::LifeSteal)
      << "nothing left: the first member, not a read past an empty list";
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(DevHelpers, FindClosestIndexPicksTheBandHoldingTheTarget) {
  // An index covers its threshold up to just below the next: 10 and 19 give 1, 20 gives 2. Two
  // targets outside the bands land on the last index, 25 because it lies past 20 and -1 because no
  // band holds it. An empty list gives -1, so a caller must check before indexing.
  const std::vector<int> thresholds{0, 10, 20};
  const auto self = [](int v) { return v; };
  struct Case {
    int target, expected;
  } cases[] = {{5, 0}, {0, 0}, {10, 1}, {19, 1}, {20, 2}, {25, 2}, {-1, 2}};
  for (const Case& c : cases) EXPECT_EQ(Dev::FindClosestIndex(thresholds, c.target, self), c.expected) << c.target;
  EXPECT_EQ(Dev::FindClosestIndex(std::vector<int>{}, 3, self), -1);
  EXPECT_EQ(Dev::FindClosestIndex(std::vector<int>{4}, 3, self), 0);
}

// ---- large numbers

TEST(DevNumbers, GoldUnitSummaryKeepsTheTopTwoGroupsWithTheirUnits) {
  // Digits are grouped by four and the top two groups are printed, the rest cut off: 123456789012
  // splits into 1234, 5678 and 9012, and the 9012 is dropped. A zero second group stays, which is
  // why 10000 reads 1만0 while 9999 has no unit at all.
  struct Case {
    BigDouble value;
    std::string expected;
  } cases[] = {
      {5, "5"},
      {0, "0"},
      {9999, "9999"},
      {10000, "1만0"},
      {12345678, "1234만5678"},
      {123456789012.0, "1234억5678만"},
      {BigDouble(1.0, 76), "1무한0무량대수"},
      {BigDouble(1.5, 20), "1해5000경"},
      {BigDouble(2.5), "2.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Dev::GetGoldUnitTextSummary(c.value), c.expected) << c.expected;
  EXPECT_EQ(Dev::GetGoldUnitTextSummary(BigDouble(1.0, 80)), BigDouble(1.0, 80).ToString())
      << "beyond the last unit: the plain text, not a unit that does not exist";
  EXPECT_EQ(Dev::GetGoldUnitTextSummary(BigDouble::PositiveInfinity()), "Infinity");
}

TEST(DevNumbers, BigDoubleToFloatClampsToTheFloatRange) {
  // 1e39 is above the largest float, about 3.4e38, and is held there instead of turning into
  // infinity. 1e-39 could still be a subnormal float, but the expected result is exactly 0.
  EXPECT_EQ(Dev::GetBigdoubleToFloat(BigDouble(1.0, 39)), FLT_MAX);
  EXPECT_EQ(Dev::GetBigdoubleToFloat(BigDouble(1.0, -39)), 0.0f);
  EXPECT_FLOAT_EQ(Dev::GetBigdoubleToFloat(BigDouble(1234.5)), 1234.5f);
  EXPECT_FLOAT_EQ(Dev::GetBigdoubleToFloat(BigDouble(-2.5, 10)), -2.5e10f);
}

TEST(DevNumbers, TextReadsAsAWholeNumberAndBadTextAsZero) {
  EXPECT_EQ(Dev::GetBigDouble_From_String("12.6"), BigDouble(13));
  EXPECT_EQ(Dev::GetBigDouble_From_String("1.5E+300"), BigDouble(1.5, 300));
  engine::LogCapture log;
  EXPECT_EQ(Dev::GetBigDouble_From_String("12,5"), BigDouble(0));
  EXPECT_EQ(log.lines().size(), 1u);
}

// ---- small static helpers

TEST(DirectionHelpers, SideDirectionsAlternateAroundTheCentre) {
  const engine::Vector3 forward{0, 0, 1};
  const auto dirs = DirectionUtils::CalculateSideDirections(forward, 10.0f, 3, true);
  ASSERT_EQ(dirs.size(), 4u);
  // The flag adds the centre to the 3 side directions, hence 4 results. Sides step outward in
  // pairs, +10 then -10, so the third one starts the next pair at +20.
  const float expectedAngles[] = {0, 10, -10, 20};
  for (size_t i = 0; i < dirs.size(); ++i) {
    const auto want = DirectionUtils::CalculateSideDirection(forward, expectedAngles[i]);
    EXPECT_NEAR(dirs[i].x, want.x, 1e-6f) << i;
    EXPECT_NEAR(dirs[i].z, want.z, 1e-6f) << i;
    EXPECT_NEAR(dirs[i].y, 0.0f, 1e-6f);
  }
  const auto quarter = DirectionUtils::CalculateSideDirection(forward, 90.0f);
  EXPECT_NEAR(std::fabs(quarter.x), 1.0f, 1e-5f) << "a turn about the vertical axis";
  EXPECT_NEAR(quarter.z, 0.0f, 1e-5f);
  EXPECT_EQ(DirectionUtils::CalculateSideDirections(forward, 10.0f, 2, false).size(), 2u);
}

namespace {
struct Slot : IEnumIdentifiable<Dev::EStatType> {
  Dev::EStatType type;
  explicit Slot(Dev::EStatType t) : type(t) {}
  Dev::EStatType GetEnumType() const override { return type; }
};
}  // namespace

TEST(EnumTypeFinderLookups, FirstMatchOrNoneAndPayTypeNames) {
  Slot atk(Dev::EStatType::Atk), def(Dev::EStatType::Def), def2(Dev::EStatType::Def);
  // The null entry sits before the match, so the search has to step over it, and def2 shows that
  // the first of two equal types wins. With a vector of values the result points into the vector
  // and is good only while its elements stay in place.
  std::vector<Slot*> slots{&atk, nullptr, &def, &def2};
  EXPECT_EQ(EnumTypeFinder::FindByEnum(slots, Dev::EStatType::Def), &def);
  EXPECT_EQ(EnumTypeFinder::FindByEnum(slots, Dev::EStatType::MaxHP), nullptr);
  std::vector<Slot> values{Slot(Dev::EStatType::MaxHP)};
  EXPECT_EQ(EnumTypeFinder::FindByEnum(values, Dev::EStatType::MaxHP), &values[0]);

  EXPECT_EQ(EnumTypeFinder::ShopPayTypeHelper::GetShopPayTypeName(ShopPayType::Price), "Price");
  EXPECT_EQ(EnumTypeFinder::ShopPayTypeHelper::GetShopPayTypeName(ShopPayType::EventReward), "EventReward");
  EXPECT_EQ(EnumTypeFinder::ShopPayTypeHelper::GetShopPayTypeName(static_cast<ShopPayType>(4)), "알 수 없음");
}
