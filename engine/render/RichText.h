#pragma once
// Rich text: the tags the game writes, escaping for typed text, and layout into a rectangle with wrapping.
//
// Tags: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (black blue green orange purple red white yellow),
// <b>, <size=N>, <size=N%>, <align=left|center|right>, <line-height=N> (pixels), <line-height=N%> (of the
// base font's line height), each closed by </tag>; <sprite name=X> or <sprite name="X">; <br> and "\n";
// <noparse>…</noparse> shows its inside as written. Names are case-insensitive. A malformed or unknown tag
// shows as text. Layout space has y pointing up, like the screen and the canvas.
//
// Sections: parsing, inline sprite codes, layout settings and results, functions

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

class FontLibrary;

// ---- parsing

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// One character after parsing, with the style in effect where it stands.
struct RichChar {
  char32_t code = 0;          // inline sprite: its private-use code (see InlineSpriteCodes)
  std::string sprite;         // inline sprite name, empty otherwise
  Color color = Color::white();
  float size = 36;            // pixels
  bool bold = false;
  bool alignSet = false;      // an <align> tag is in effect
  TextAlign align = TextAlign::Left;
  float lineHeight = -1;      // <line-height> in effect: its number, or -1 for none
  bool lineHeightPercent = false;  // the number is a percentage of the base font's line height
  bool isBreak = false;       // "\n" or <br>
  uint32_t source = 0;        // byte offset in the source text
};

// The style a label starts with.
struct RichTextStyle {
  float size = 36;
  Color color = Color::white();
  bool bold = false;
};

// ---- inline sprite codes

// Inline sprites carry code U+E000 + index. The index comes from this table (the label's sprite sheet);
// a name not yet in it is appended, so the first sprite registered is U+E000.
class InlineSpriteCodes {
 public:
  int IndexOf(std::string_view name);        // adds the name when missing
  void Set(std::string name, int index);     // pins a name to an index
  static InlineSpriteCodes& Shared();        // the table used when a label names none
  static constexpr char32_t kFirstCode = 0xE000;

 private:
  std::vector<std::string> names_;
};

// ---- layout settings and results

// Margins on the label: they shrink the rectangle text is laid out in.
struct TextMargins {
  float left = 0, top = 0, right = 0, bottom = 0;
};

struct TextSettings {
  RichTextStyle style;
  TextAlign align = TextAlign::Left;            // lines without an <align> tag
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool wrap = true;                             // word wrap at the rectangle's width (less margins)
  bool richText = true;                         // false: tags are plain text
  TextMargins margins;
  InlineSpriteCodes* spriteCodes = nullptr;     // null: InlineSpriteCodes::Shared()
};

// One character after layout (spaces and breaks included, not visible).
struct CharInfo {
  char32_t code = 0;
  std::string sprite;
  bool visible = false;
  int line = 0;
  Vector2 bottomLeft, topRight;   // the character's cell; an inline sprite's square
  float baseline = 0;
  Color color;
  float size = 0;
  bool bold = false;
  Vector2 center() const { return (bottomLeft + topRight) * 0.5f; }
};

struct LineInfo {
  int firstChar = 0, charCount = 0;  // into TextLayout::chars
  float width = 0;                   // without trailing spaces
  float baseline = 0;
  float ascent = 0, descent = 0;
};

struct TextLayout {
  std::vector<CharInfo> chars;
  std::vector<LineInfo> lines;
  Vector2 preferredSize;   // unwrapped width of the widest line, wrapped height; margins included
  Rect bounds;             // the laid-out text's extent
  int FindChar(char32_t code) const;  // first character with the code, or -1
};

// ---- functions

std::vector<RichChar> ParseRichText(std::string_view text, const RichTextStyle& style, bool richText = true,
                                    InlineSpriteCodes* codes = nullptr);
std::string EscapeRichText(std::string_view typed);  // shows typed text as written inside markup
TextLayout LayoutText(std::string_view text, Rect rect, const TextSettings& settings, FontLibrary& fonts);
Vector2 PreferredTextSize(std::string_view text, float width, const TextSettings& settings, FontLibrary& fonts);

// The draw command of a layout, moved by `offset` after scaling by `scale`, alpha multiplied.
TextCommand MakeTextCommand(const TextLayout& layout, Vector2 offset = {}, float scale = 1, float alpha = 1);

// UTF-8 decoding shared by text code: invalid bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(char32_t code);

}  // namespace engine
