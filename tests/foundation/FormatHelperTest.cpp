/*
 * Checks how large numbers are written with unit suffixes and read back, and how times, levels,
 * sprite tags and sound paths are put together. Format and ParseFromString share one unit table,
 * where each step up is a factor of 1000, so the two must agree on its order. Time text also
 * depends on the current localization manager, which is static and is dropped after each language
 * test.
 */
#include "foundation/FormatHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "ui/LocalizationManager.h"

namespace {

// Mantissa times ten to the exponent, for values such as 1e2040 that no double literal can hold.
BigDouble Big(double mantissa, std::int64_t exponent) { return BigDouble(mantissa, exponent); }

struct FormatCase {
  BigDouble value;
  int precision;
  bool allowDecimalForSmallNumbers;
  const char* expected;
};

TEST(FormatHelperFormat, UnitSuffixesRoundingAndSpecialValues) {
  // The unit index is the exponent divided by 3, rounded down, and the remainder stays in the
  // number: 4.56e19 gives index 6, AB, and 45.60. The unit is fixed before rounding, so 999999
  // picks K and then rounds up to 1000.00K instead of moving on to M. A negative value that rounds
  // to nothing loses its sign, as -0.004 does.
  const FormatCase cases[] = {
      // the screens' usual call: two decimals, none below 1000
      {0, 2, true, "0"},
      {999, 2, true, "999"},
      {999.6, 2, true, "1000"},  // rounded after the unit was chosen
      {1000, 2, true, "1.00K"},
      {1234, 2, true, "1.23K"},
      {999999, 2, true, "1000.00K"},
      {1e6, 2, true, "1.00M"},
      {1.5e9, 2, true, "1.50B"},
      {1e12, 2, true, "1.00T"},
      {Big(9.99999, 14), 2, true, "1000.00T"},
      {1e15, 2, true, "1.00AA"},
      {Big(4.56, 19), 2, true, "45.60AB"},
      {Big(1, 91), 2, true, "10.00AZ"},
      {Big(1, 93), 2, true, "1.00BA"},
      {Big(1, 2040), 2, true, "1.00ZZ"},
      // beyond the last unit the scaled part grows; past a double's range it keeps its exponent form
      {Big(1, 2043), 2, true, "1000.00ZZ"},
      {Big(2.5, 3000), 2, true, "2.5E+960ZZ"},
      // negative
      {-1500, 2, true, "-1.50K"},
      {-999999, 2, true, "-1000.00K"},
      {-7, 2, true, "-7"},
      {-7, 2, false, "-7.00"},
      // tiny
      {0.4, 2, true, "0"},
      {0.5, 2, false, "0.50"},
      {Big(1, -7), 2, false, "0.00"},
      {Big(-4, -3), 2, false, "0.00"},
      {Big(1, -9000), 3, false, "0.000"},
      // the flag clear keeps the precision for small numbers
      {5, 2, false, "5.00"},
      {1234, 0, false, "1K"},
      {1234, 3, true, "1.234K"},
      // halves go to the even neighbour
      {2.5, 0, true, "2"},
      {3.5, 0, true, "4"},
      {2500, 0, false, "2K"},
      {3500, 0, false, "4K"},
      {1.125, 2, false, "1.12"},
      // special values
      {BigDouble::NaN(), 2, true, "NaN"},
      {BigDouble::PositiveInfinity(), 2, true, "Infinity"},
      {BigDouble::NegativeInfinity(), 2, true, "-Infinity"},
  };
  for (const FormatCase& c : cases)
    EXPECT_EQ(FormatHelper::Format(c.value, c.precision, c.allowDecimalForSmallNumbers), c.expected)
        << c.value.ToString() << " precision " << c.precision << " flag " << c.allowDecimalForSmallNumbers;
}

TEST(FormatHelperParse, NumbersWithUnitsInAnyCaseHighestUnitFirst) {
  // 2AB also ends in B, so the longer unit has to be matched first; cutting at B would leave 2A,
  // which is not a number.
  struct Case {
    const char* text;
    BigDouble expected;
  } cases[] = {
      {"7", 7},
      {"1.5k", 1500},
      {"1.5K", 1500},
      {"12b", 1.2e10},
      {"2AB", 2e18},
      {"2ab", 2e18},
      {"1.00AA", 1e15},
      {"1.00ZZ", Big(1, 2040)},
      {"1000.00ZZ", Big(1, 2043)},
      {"-1.50K", -1500},
      {"0", 0},
      {"0.50", 0.5},
      {"1e5", 1e5},
      {" 3 ", 3},
      {"1.5T", 1.5e12},
      {"2.5E+960ZZ", Big(2.5, 3000)},
  };
  for (const auto& c : cases) {
    const BigDouble got = FormatHelper::ParseFromString(c.text);
    EXPECT_EQ(got.Exponent(), c.expected.Exponent()) << c.text;
    EXPECT_NEAR(got.Mantissa(), c.expected.Mantissa(), 1e-12) << c.text;
  }
}

TEST(FormatHelperParse, TextWithoutANumberFailsWithFormatError) {
  for (const char* text : {"abc", "", "K", "1,5K", "1.5Q", "--1", "1.5 K K", "+"}) {
    try {
      FormatHelper::ParseFromString(text);
      ADD_FAILURE() << "parsed: \"" << text << "\"";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Invalid number format.") << text;
    }
  }
}

TEST(FormatHelperParse, FormattedTextReadsBackWithinItsRounding) {
  // Two decimals are kept, so the mantissa comes back only roughly: -98765.4 is written as -98.77K
  // and read as -98770. The samples avoid rounding up to a new power of ten, where the exponents
  // would differ, as with 999999 read back as 1000000.
  for (const BigDouble& v : {BigDouble(1234), BigDouble(-98765.4), Big(3.21, 15), Big(7.77, 100), Big(1.01, 2040)}) {
    const std::string text = FormatHelper::Format(v, 2, true);
    const BigDouble back = FormatHelper::ParseFromString(text);
    EXPECT_EQ(back.Exponent(), v.Exponent()) << text;
    EXPECT_NEAR(back.Mantissa(), v.Mantissa(), 0.01) << text;
  }
}

TEST(FormatHelperUnits, SixHundredEightyOneUnitsFirstLetterOuter) {
  const auto& u = FormatHelper::Units();
  // One empty unit, four single letters and 26 x 26 pairs make 681. A pair sits at 5 + 26 x first
  // + second, counting letters from 0: BA is 5 + 26 = 31 and ZZ is 5 + 650 + 25 = 680, which
  // stands for 10^2040.
  ASSERT_EQ(u.size(), 681u);
  EXPECT_EQ(u[0], "");
  EXPECT_EQ(u[1], "K");
  EXPECT_EQ(u[4], "T");
  EXPECT_EQ(u[5], "AA");
  EXPECT_EQ(u[6], "AB");
  EXPECT_EQ(u[30], "AZ");
  EXPECT_EQ(u[31], "BA");
  EXPECT_EQ(u[680], "ZZ");
}

class FormatHelperLanguage : public ::testing::Test {
 protected:
  void TearDown() override { LocalizationManager::SetCurrent(nullptr); }
  // The local pointer ends with this method, so later calls rely on SetCurrent to keep the manager
  // alive until TearDown drops it.
  void Use(LanguageType language) {
    auto manager = std::make_shared<LocalizationManager>();
    manager->SetCurrentLanguage(language);
    LocalizationManager::SetCurrent(manager);
  }
};

TEST_F(FormatHelperLanguage, TimeTextInKoreanAndEnglishEndsWithABlank) {
  EXPECT_EQ(FormatHelper::FormatTime(1, 2, 3), "01시간 02분 03초 ") << "Korean without a manager";
  Use(LanguageType::En);
  EXPECT_EQ(FormatHelper::FormatTime(1, 2, 3), "01h 02m 03s ");
  EXPECT_EQ(FormatHelper::FormatTime(123, 0, 59), "123h 00m 59s ");
  Use(LanguageType::Ko);
  EXPECT_EQ(FormatHelper::FormatTime(0, 10, 5), "00시간 10분 05초 ");
}

TEST(FormatHelperFragments, SpriteLevelGoodsAndSoundTexts) {
  // The sprite name is the reward's member name, so renaming a member changes the tag.
  EXPECT_EQ(FormatHelper::FormatGoodsAmount(Dev::RewardType::Gem, "1.50K"), "<sprite name=Gem>x1.50K");
  EXPECT_EQ(FormatHelper::FormatGoodsAmount(Dev::RewardType::ScoutTimePass, "3"), "<sprite name=ScoutTimePass>x3");
  EXPECT_EQ(FormatHelper::FormatSpriteName("Gold"), "<sprite name=Gold>");
  EXPECT_EQ(FormatHelper::FormatLevel(12), "Lv.12");
  EXPECT_EQ(FormatHelper::FormatLevel(-1), "Lv.-1");
  EXPECT_EQ(FormatHelper::FormatSoundName("Click"), "Assets/Sound/Click.wav");
}

}  // namespace
