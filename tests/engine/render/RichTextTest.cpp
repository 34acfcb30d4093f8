/*
 * Checks rich text in three stages: parsing markup into styled characters, escaping typed text so
 * that parsing gives it back unchanged, and laying characters out into lines. Most layout checks
 * use fixed metrics, so expected coordinates can be worked out by hand, with y pointing up and the
 * first line hanging from the top of the rect. Inline sprites pass through as characters whose
 * code comes from an InlineSpriteCodes table owned by the caller.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"

using namespace engine;

namespace {

// The parsed characters as text: inline sprites as [name], breaks as "\n".
std::string Plain(const std::vector<RichChar>& chars) {
  std::string out;
  for (const auto& c : chars) out += c.sprite.empty() ? EncodeUtf8(c.code) : "[" + c.sprite + "]";
  return out;
}

std::string PlainOf(std::string_view text) {
  InlineSpriteCodes codes;
  return Plain(ParseRichText(text, {}, true, &codes));
}

// Fixed metrics: Latin 0.5 x size wide, Hangul 1 x size, ascent 0.8, descent 0.2, line height 1.2.
FontLibrary& Fixed() { return FontLibrary::FixedMetrics(); }

TextSettings Settings(float size) {
  TextSettings s;
  s.style.size = size;
  return s;
}

}  // namespace

TEST(RichTextParse, TagsAreAppliedAndMalformedOnesShowAsText) {
  // A tag that doesn't parse gives up its opening bracket as text and reading goes on after it:
  // with two brackets before b, the first is shown and the bold tag still works. Tag and colour
  // names ignore case, sizes must be above zero, and inside noparse other tags are plain text. A
  // byte that isn't valid UTF-8 becomes U+FFFD.
  struct Case {
    const char* in;
    const char* plain;
  } cases[] = {
      {"<color=#FF0000>R</color>G", "RG"},
      {"<b>B</b>n", "Bn"},
      {"<size=50%>s</size>", "s"},
      {"<align=center>c</align>", "c"},
      {"<line-height=120%>a</line-height>", "a"},
      {"a<br>b\nc", "a\nb\nc"},
      {"a\r\nb", "a\nb"},
      {"<sprite name=coin> 10", "[coin] 10"},
      {"<sprite name=\"coin\">", "[coin]"},
      {"<COLOR=Red>x</Color>", "x"},
      {"</b>x</color>", "x"},  // closing tags with nothing open are dropped
      // Malformed or unknown: shown as written.
      {"<color=#GG0000>x", "<color=#GG0000>x"},
      {"<color=#FF00>x", "<color=#FF00>x"},
      {"<color=>x", "<color=>x"},
      {"<color=pink>x", "<color=pink>x"},
      {"<b", "<b"},
      {"<unknown>x", "<unknown>x"},
      {"<>", "<>"},
      {"a < b > c", "a < b > c"},
      {"<<b>x", "<x"},
      {"<size=-3>x", "<size=-3>x"},
      {"<size=abc>x", "<size=abc>x"},
      {"<size=0>x", "<size=0>x"},
      {"<align=middle>x", "<align=middle>x"},
      {"<sprite name=>", "<sprite name=>"},
      {"<sprite=0>", "<sprite=0>"},
      {"<sprite name=\"a b\">", "<sprite name=\"a b\">"},
      {"<line-height=x%>", "<line-height=x%>"},
      {"\xff", "\xEF\xBF\xBD"},
      {"<noparse><b>x</b></noparse>y", "<b>x</b>y"},
      {"<noparse><b>", "<b>"},
      {"안녕 <b>세계</b>", "안녕 세계"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainOf(c.in), c.plain) << c.in;
}

TEST(RichTextParse, StyleOfEachCharacterFollowsTheOpenTags) {
  RichTextStyle base;
  base.size = 40;
  InlineSpriteCodes codes;
  // Closing a tag returns to the value outside it: after red closes, b is green again, and after
  // size 12 closes, u is back at 25% of 40 = 10. The second line-height replaces the first without
  // a closing tag.
  auto chars = ParseRichText(
      "<color=#00FF0080>g<color=red>r</color><b>b</b></color><size=25%>s<size=12>t</size>u</size>"
      "<align=right>x</align><line-height=30>y<line-height=50%>z",
      base, true, &codes);
  ASSERT_EQ(Plain(chars), "grbstuxyz");
  EXPECT_EQ(chars[0].color, Color::FromRGBA8(0, 255, 0, 128));
  EXPECT_EQ(chars[1].color, Color::red());
  EXPECT_EQ(chars[2].color, Color::FromRGBA8(0, 255, 0, 128));
  EXPECT_TRUE(chars[2].bold);
  EXPECT_FALSE(chars[3].bold);
  EXPECT_FLOAT_EQ(chars[3].size, 10);  // a percentage of the label's size
  EXPECT_FLOAT_EQ(chars[4].size, 12);
  EXPECT_FLOAT_EQ(chars[5].size, 10);
  EXPECT_TRUE(chars[6].alignSet);
  EXPECT_EQ(chars[6].align, TextAlign::Right);
  EXPECT_FALSE(chars[7].alignSet);
  EXPECT_FLOAT_EQ(chars[7].lineHeight, 30);
  EXPECT_FALSE(chars[7].lineHeightPercent);
  EXPECT_FLOAT_EQ(chars[8].lineHeight, 50);
  EXPECT_TRUE(chars[8].lineHeightPercent);
}

TEST(RichTextParse, InlineSpritesTakePrivateUseCodesFromTheirTable) {
  InlineSpriteCodes codes;
  // Code 0 is taken by coin, so gem, though parsed first, gets 1. The number is added to 0xE000,
  // and a repeated name reuses its code.
  codes.Set("coin", 0);
  auto chars = ParseRichText("<sprite name=gem><sprite name=coin><sprite name=gem>", {}, true, &codes);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].code, 0xE001u);
  EXPECT_EQ(chars[1].code, 0xE000u);
  EXPECT_EQ(chars[2].code, 0xE001u);
}

TEST(RichTextParse, PlainModeKeepsTagsAsText) {
  EXPECT_EQ(Plain(ParseRichText("<b>x</b>", {}, false)), "<b>x</b>");
}

TEST(RichTextEscape, TypedTextShowsAsWrittenInsideTheGamesMarkup) {
  // Typed text with its own closing noparse tag would end a plain noparse wrapper early, so such
  // tags appear here at the start, doubled, in capitals and cut short.
  const char* typed[] = {"<b>hi</b>",  "</noparse><b>x", "</NOPARSE>", "<noparse>", "a<br>b",
                         "",           "plain",          "<sprite name=x>", "<<>>", "x</noparse",
                         "</noparse></noparse>", "한글 <color=red>"};
  for (const char* t : typed) {
    InlineSpriteCodes codes;
    auto chars = ParseRichText("<color=#112233>[" + EscapeRichText(t) + "]</color>!", {}, true, &codes);
    EXPECT_EQ(Plain(chars), std::string("[") + t + "]!") << t;
    ASSERT_FALSE(chars.empty());
    // The last character is the ! outside the colour tag, so it is checked apart below.
    for (size_t i = 0; i + 1 < chars.size(); ++i) {
      EXPECT_EQ(chars[i].color, Color::FromRGBA8(0x11, 0x22, 0x33)) << t << " at " << i;
      EXPECT_FALSE(chars[i].bold) << t;
    }
    EXPECT_EQ(chars.back().color, Color::white()) << t;  // the game's own closing tag still works
  }
}

TEST(RichTextLayout, WrappedLineWithInlineSpriteHasPerCharacterPositions) {
  InlineSpriteCodes codes;
  TextSettings s = Settings(20);
  s.spriteCodes = &codes;
  // Advances: letters and spaces 10, the sprite 20 (its square is one font size high).
  TextLayout l = LayoutText("Gold <sprite name=coin> 100 more", Rect{0, 0, 115, 100}, s, Fixed());
  // The trailing space doesn't count against the width: 110 fits in 115 although the space brings
  // it to 120.
  ASSERT_EQ(l.lines.size(), 2u);
  int coin = l.FindChar(0xE000);
  ASSERT_EQ(coin, 5);
  const CharInfo& c = l.chars[coin];
  EXPECT_EQ(c.sprite, "coin");
  EXPECT_TRUE(c.visible);
  EXPECT_FLOAT_EQ(l.lines[0].baseline, 84);  // top 100 less the ascent of 16
  EXPECT_FLOAT_EQ(c.bottomLeft.x, 50);
  EXPECT_FLOAT_EQ(c.topRight.x, 70);
  EXPECT_FLOAT_EQ(c.bottomLeft.y, 80);
  EXPECT_FLOAT_EQ(c.topRight.y, 100);
  EXPECT_EQ(c.center(), Vector2(60, 90));
  // "Gold [coin] 100 " is 120 wide with its trailing space, 110 without; "more" wraps.
  EXPECT_FLOAT_EQ(l.lines[0].width, 110);
  int m = l.FindChar(U'm');
  EXPECT_EQ(l.chars[m].line, 1);
  EXPECT_FLOAT_EQ(l.chars[m].bottomLeft.x, 0);
  EXPECT_FLOAT_EQ(l.lines[1].baseline, 84 - 24);
  EXPECT_FALSE(l.chars[4].visible);  // spaces take room but draw nothing
  // Preferred size: the unwrapped width, the wrapped height (ascent + one line + descent).
  EXPECT_FLOAT_EQ(l.preferredSize.x, 160);
  EXPECT_FLOAT_EQ(l.preferredSize.y, 16 + 24 + 4);
  TextCommand cmd = MakeTextCommand(l, {1000, 500}, 2);
  ASSERT_EQ(cmd.glyphs.size(), 12u);  // spaces left out
  EXPECT_EQ(cmd.glyphs[4].sprite, "coin");
  // Position is origin plus scaled layout: x is 1000 + 2 * 50 = 1100 and y is 500 + 2 * 80 = 660.
  // The sprite is glyph 4 but character 5, since the space before it was dropped.
  EXPECT_EQ(cmd.glyphs[4].rect, (Rect{1100, 660, 40, 40}));
}

TEST(RichTextLayout, LinesBreakAtSpacesInsideLongWordsOnlyAndNeverBeforeClosingPunctuation) {
  // Fixed metrics at size 20: Latin and "." 10 wide, Hangul and 「」 20.
  struct Case {
    const char* text;
    float width;
    std::vector<int> lineLengths;  // characters per line, trailing spaces included
  } cases[] = {
      {"가나 다라마", 90, {3, 3}},             // the word that fits the next line moves whole
      {"가나다 라마바사", 70, {4, 3, 1}},     // a word longer than the line breaks inside
      {"가나다라마바사", 70, {3, 3, 1}},
      {"가나다라.", 80, {3, 2}},               // "." takes its syllable to the next line
      {"가나다라!?", 80, {3, 3}},
      {"「가나다라」", 100, {4, 2}},
      {"가나 다라.", 90, {3, 3}},
      {"ab가나다", 45, {3, 2}},                // Latin and Hangul in one word
      {"HP 100 회복", 70, {7, 2}},
      {"Lv.10 달성!", 80, {6, 3}},
      {"abcdefghij", 45, {4, 4, 2}},
      {"aaa bbb ccc", 75, {8, 3}},
      {"aaa\n\nb", 1000, {4, 1, 1}},           // an empty line keeps its place
  };
  const std::u32string closing = U".,?!)」";
  for (const auto& c : cases) {
    // In the first case the words are 40 and 60 wide with a space of 10, together 110 against 90,
    // so the second word moves whole. Four syllables and a full stop need 90 against 80; the full
    // stop may not start a line, so the fourth syllable goes down with it, giving 3 and 2. A
    // newline counts in the line it ends, so the empty line has length 1.
    TextLayout l = LayoutText(c.text, Rect{0, 0, c.width, 300}, Settings(20), Fixed());
    std::vector<int> got;
    for (const auto& line : l.lines) got.push_back(line.charCount);
    EXPECT_EQ(got, c.lineLengths) << c.text;
    for (const auto& line : l.lines) {
      if (line.charCount > 0) {
        EXPECT_EQ(closing.find(l.chars[line.firstChar].code), std::u32string::npos) << c.text;
      }
    }
    for (const auto& ch : l.chars) {
      // Spaces are left out because trailing ones may hang past the edge: "aaa bbb " is 80 wide in
      // a width of 75.
      if (ch.visible) {
        EXPECT_LE(ch.topRight.x, c.width + 0.01f) << c.text;
      }
    }
  }
}

TEST(RichTextLayout, AlignmentMarginsAndLineHeight) {
  TextSettings s = Settings(20);
  s.margins = {10, 5, 20, 0};
  s.align = TextAlign::Center;
  // Inner rect: x 10..180 (170 wide), top 95.
  TextLayout l = LayoutText("ab\n<align=right>cd</align>\n<line-height=50>e\n<line-height=50%>f", Rect{0, 0, 200, 100},
                            s, Fixed());
  ASSERT_EQ(l.lines.size(), 4u);
  EXPECT_FLOAT_EQ(l.chars[0].bottomLeft.x, 10 + (170 - 20) / 2.0f);
  // Character 2 is the newline, so c is character 3, and its line ends at the right margin, 180.
  EXPECT_FLOAT_EQ(l.chars[3].bottomLeft.x, 180 - 20);
  EXPECT_FLOAT_EQ(l.lines[0].baseline, 95 - 16);
  EXPECT_FLOAT_EQ(l.lines[1].baseline, 95 - 16 - 24);
  EXPECT_FLOAT_EQ(l.lines[2].baseline, 95 - 16 - 24 - 50);
  // A percentage scales the normal line height, 50% of 24 = 12, while the plain 50 above is used
  // as it is.
  EXPECT_FLOAT_EQ(l.lines[3].baseline, 95 - 16 - 24 - 50 - 12);
  EXPECT_FLOAT_EQ(l.preferredSize.x, 20 + 30);

  s.margins = {};
  s.verticalAlign = VerticalAlign::Middle;
  TextLayout mid = LayoutText("x", Rect{0, 0, 100, 100}, s, Fixed());
  EXPECT_FLOAT_EQ(mid.bounds.center().y, 50);
  s.verticalAlign = VerticalAlign::Bottom;
  EXPECT_FLOAT_EQ(LayoutText("x", Rect{0, 0, 100, 100}, s, Fixed()).bounds.y, 0);
}

TEST(RichTextLayout, MixedSizesShareALineOnTheSameBaseline) {
  TextLayout l = LayoutText("a<size=40>B</size>c", Rect{0, 0, 500, 100}, Settings(20), Fixed());
  ASSERT_EQ(l.lines.size(), 1u);
  // The tallest character sets the line's ascent, 0.8 * 40 = 32, and the smaller ones sit on its
  // baseline.
  EXPECT_FLOAT_EQ(l.lines[0].ascent, 32);
  EXPECT_FLOAT_EQ(l.chars[0].baseline, l.chars[1].baseline);
  EXPECT_FLOAT_EQ(l.chars[2].bottomLeft.x, 10 + 20);
  // A small line under a large one keeps clear of the large one's descent.
  TextLayout two = LayoutText("<size=40>A</size>\nb", Rect{0, 0, 500, 100}, Settings(20), Fixed());
  ASSERT_EQ(two.lines.size(), 2u);
  // At size 40 the descent is 0.2 * 40 = 8 and the gap left over in the line height is (1.2 - 1.0)
  // * 40 = 8. With the small line's ascent of 16 that makes 32, more than the small line's own
  // height of 24.
  EXPECT_FLOAT_EQ(two.lines[0].baseline - two.lines[1].baseline, 8 + 16 + 8);
}

TEST(RichTextLayout, KoreanGlyphsHaveMetricsFromTheInstalledFont) {
  FontLibrary fonts;
  if (!fonts.HasFont()) GTEST_SKIP() << "no Nanum font installed";
  // Real glyph widths depend on the installed font, so the checks here are loose bounds.
  float hangul = fonts.Advance(U'한', 32, false);
  EXPECT_GT(hangul, 20);
  EXPECT_GT(hangul, fonts.Advance(U'i', 32, false));
  EXPECT_GT(fonts.Metrics(32, true).lineHeight, 30);
  TextLayout l = LayoutText("<b>골드</b> 획득 12,345", Rect{0, 0, 1000, 100}, Settings(32), fonts);
  EXPECT_EQ(l.lines.size(), 1u);
  EXPECT_GT(l.preferredSize.x, 100);
}
