// Every player text of the localization table and of the game screen has its glyphs in the text font, so
// no character draws as a box.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/RichText.h"
#include "hud/GameScreen.h"
#include "ui/MenuOpener.h"
#include "ui/Slot_Setting.h"

namespace {

// The text without its rich-text tags.
std::string Visible(const std::string& text) {
  std::string out;
  bool inTag = false;
  // The order of the three tests drops both brackets: '<' sets the flag before the copy and '>'
  // clears it after. "<b>Hi</b>" gives "Hi", and a '<' that is never closed hides the rest of the
  // text.
  for (char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) out += c;
    if (c == '>') inTag = false;
  }
  return out;
}

// Joins the table, the menu entries, the setting names, a list written out here and the dungeon
// alert. A text from elsewhere is covered only once it is added to that list.
std::vector<std::string> PlayerTexts() {
  std::vector<std::string> texts;
  std::ifstream in(std::string(IDLECATS_SOURCE_DIR) + "/content/tables/Entity_Localization.json");
  // Parsing throws on an unreadable file, so a bad path fails the test instead of leaving fewer
  // texts to check.
  const nlohmann::json table = nlohmann::json::parse(in);
  for (const auto& sheet : table["sheets"])
    for (const auto& row : sheet["list"]) {
      texts.push_back(row["ko"].get<std::string>());
      texts.push_back(row["en"].get<std::string>());
    }
  for (const GameScreen::MenuEntry& entry : GameScreen::MenuEntries()) {
    texts.push_back(entry.ko);
    texts.push_back(entry.en);
  }
  // One object serves for all the names, with its type set before each pair of reads. The cast
  // needs SettingType's values to run from 0 without gaps.
  Slot_Setting row;
  for (int i = 0; i < EnumCount<SettingType>(); ++i) {
    row.settingType = static_cast<SettingType>(i);
    texts.push_back(row.ThisTypeName(true));
    texts.push_back(row.ThisTypeName(false));
  }
  for (const char* text :
       {"로딩중입니다.", "준비 중입니다.", "Coming soon.", "미션 24 오픈", "일반성장 공격력 레벨 1000달성을 해야합니다.",
        "레벨이 부족합니다. 레벨.5 이후 컨텐츠 오픈됩니다. (현재레벨.1)",
        "Your level is too low. This content unlocks at level 5. (Current level: 1)", "설정", "Settings",
        "유저닉네임 : ", "ID : ", "Lv.1", "DPS", "x1.23A"})
    texts.push_back(text);
  texts.push_back(MenuOpener::DungeonAlert());
  return texts;
}

TEST(FontGlyphTest, EveryPlayerTextHasItsGlyphsInTheFont) {
  engine::FontLibrary fonts;
  ASSERT_TRUE(fonts.HasFont()) << "fonts-nanum is installed by scripts/deps.sh";
  // A set, so a character used in many texts is reported once.
  std::set<std::u32string> missing;
  for (const std::string& text : PlayerTexts())
    for (char32_t c : engine::DecodeUtf8(Visible(text)))
      if (c > U' ' && c != U'\u00A0' && !fonts.HasGlyph(c) && !fonts.HasGlyph(c, true)) missing.insert(std::u32string(1, c));
  std::string list;
  for (const auto& c : missing) list += engine::EncodeUtf8(c[0]) + " ";
  EXPECT_TRUE(missing.empty()) << "no glyph for: " << list;
}

}  // namespace
