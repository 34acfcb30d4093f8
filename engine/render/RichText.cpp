/*
 * Turns tagged UTF-8 text into positioned characters and then into a draw command. ParseRichText
 * decodes the text and stamps each character with the style its open tags give it. LayoutText
 * measures those characters, breaks them into lines, sets baselines and places boxes, and
 * MakeTextCommand scales the visible ones into glyphs. Character indices are the same in the
 * parsed list, the line ranges and the finished layout, so no step before the draw command may
 * drop or reorder characters.
 */
#include "engine/render/RichText.h"

// Sections: UTF-8, inline sprite codes, tag parsing, escaping, layout, draw command

#include <charconv>
#include <cmath>

#include "engine/base/Utf8.h"
#include "engine/render/FontLibrary.h"

namespace engine {

// ---- UTF-8

namespace {

// Decodes one code point at `i`, advancing it; malformed input yields U+FFFD and one byte.
char32_t DecodeOne(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: 0xED starts with bits 1110, so three bytes. A stray
  // continuation byte gives 0, and a sequence cut off by the end of the text is refused before
  // anything past it is read.
  int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte; each later byte adds six. ED 95 9C gives 0xD, then
  // 0x355, then 0xD55C.
  char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc >> 6) != 0x2) {
      // Skips only the lead byte, so the byte that broke the sequence is decoded afresh and a
      // valid character there is not lost.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += len;
  return cp;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) out.push_back(DecodeOne(text, i));
  return out;
}

// One encoder for the whole engine: the base layer's.
std::string EncodeUtf8(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

// ---- inline sprite codes

int InlineSpriteCodes::IndexOf(std::string_view name) {
  for (size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  // An unknown name is added at the end, so indices already given out stay valid.
  names_.emplace_back(name);
  return static_cast<int>(names_.size() - 1);
}

void InlineSpriteCodes::Set(std::string name, int index) {
  if (index < 0) return;
  // A name moved to a new index leaves its old slot blank rather than erased, since erasing would
  // shift the indices of the names after it.
  for (auto& n : names_)
    if (n == name) n.clear();
  // Growing to reach the index leaves empty names in the slots between.
  if (names_.size() <= static_cast<size_t>(index)) names_.resize(index + 1);
  names_[index] = std::move(name);
}

InlineSpriteCodes& InlineSpriteCodes::Shared() {
  static InlineSpriteCodes shared;
  return shared;
}

// ---- tag parsing

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Case-insensitive search for `needle` (lower case) in `hay` from `from`.
size_t FindNoCase(std::string_view hay, std::string_view needle, size_t from) {
  if (needle.size() > hay.size()) return std::string_view::npos;
  for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
    bool same = true;
    for (size_t k = 0; k < needle.size() && same; ++k) {
      char c = hay[i + k];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == needle[k];
    }
    if (same) return i;
  }
  return std::string_view::npos;
}

std::string_view Unquote(std::string_view v) {
  // The length check keeps a lone quote from counting as both the opening and the closing one.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
  return v;
}

bool ParseNumber(std::string_view v, float& out) {
  if (v.empty()) return false;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // The whole value must be a number, so "12px" fails because parsing stops before the end. The
  // finite check is needed because from_chars also accepts "inf" and "nan".
  return ec == std::errc() && p == v.data() + v.size() && std::isfinite(out) && out >= 0;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColor(std::string_view v, Color& out) {
  if (!v.empty() && v[0] == '#') {
    if (v.size() != 7 && v.size() != 9) return false;
    uint8_t ch[4] = {0, 0, 0, 255};
    // Steps through pairs of digits after the '#'. "#FF8000" fills three channels and leaves alpha
    // at 255; with nine characters the fourth pass, k = 6, sets alpha.
    for (size_t k = 0; k + 1 < v.size(); k += 2) {
      int hi = HexDigit(v[k + 1]), lo = HexDigit(v[k + 2]);
      if (hi < 0 || lo < 0) return false;
      ch[k / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color::FromRGBA8(ch[0], ch[1], ch[2], ch[3]);
    return true;
  }
  static const struct {
    const char* name;
    Color color;
  } named[] = {{"black", Color::black()},
               {"blue", {0, 0, 1, 1}},
               {"green", Color::green()},
               {"orange", Color::FromRGBA8(255, 128, 0)},
               {"purple", Color::FromRGBA8(160, 32, 240)},
               {"red", Color::red()},
               {"white", Color::white()},
               {"yellow", Color::FromRGBA8(255, 255, 0)}};
  std::string lower = Lower(v);
  for (const auto& n : named)
    if (lower == n.name) {
      out = n.color;
      return true;
    }
  return false;
}

// The style in force while parsing. Each stack holds the values of the open tags, with the
// innermost on top, and an empty stack falls back to the base style. Make copies the current
// values into the character, so a later closing tag does not alter characters already made.
struct ParseState {
  const RichTextStyle& base;
  InlineSpriteCodes& codes;
  std::vector<Color> colors;
  std::vector<float> sizes;
  std::vector<TextAlign> aligns;
  std::vector<std::pair<float, bool>> lineHeights;
  int bold = 0;

  RichChar Make(char32_t code, uint32_t source) const {
    RichChar c;
    c.code = code;
    c.source = source;
    c.color = colors.empty() ? base.color : colors.back();
    c.size = sizes.empty() ? base.size : sizes.back();
    c.bold = base.bold || bold > 0;
    c.alignSet = !aligns.empty();
    if (c.alignSet) c.align = aligns.back();
    if (!lineHeights.empty()) {
      c.lineHeight = lineHeights.back().first;
      c.lineHeightPercent = lineHeights.back().second;
    }
    return c;
  }
};

template <class T>
void Pop(std::vector<T>& v) {
  // A closing tag without an opening one is accepted and changes nothing.
  if (!v.empty()) v.pop_back();
}

// Applies one tag's body (between '<' and '>'); false when it is not a tag we know, so it shows as text.
bool ApplyTag(std::string_view body, ParseState& st, std::vector<RichChar>& out, uint32_t source) {
  std::string lower = Lower(body);
  if (lower == "b") return ++st.bold, true;
  // Stopping at zero keeps a stray closing tag from cancelling the next opening one.
  if (lower == "/b") return st.bold = std::max(0, st.bold - 1), true;
  if (lower == "br") {
    RichChar c = st.Make(U'\n', source);
    c.isBreak = true;
    out.push_back(c);
    return true;
  }
  if (lower == "/color") return Pop(st.colors), true;
  if (lower == "/size") return Pop(st.sizes), true;
  if (lower == "/align") return Pop(st.aligns), true;
  if (lower == "/line-height") return Pop(st.lineHeights), true;
  if (lower == "/noparse") return true;  // a stray closing tag has nothing to end

  size_t eq = body.find('=');
  if (eq == std::string_view::npos) return false;
  // The name comes from the lowered copy and the value from the original, so sprite names keep
  // their case. Lowering keeps the length, so the position of '=' fits both.
  std::string name = lower.substr(0, eq);
  std::string_view value = Unquote(body.substr(eq + 1));
  if (name == "color") {
    Color c;
    if (!ParseColor(value, c)) return false;
    st.colors.push_back(c);
    return true;
  }
  if (name == "size") {
    bool percent = !value.empty() && value.back() == '%';
    float n;
    if (!ParseNumber(percent ? value.substr(0, value.size() - 1) : value, n) || n <= 0) return false;
    // A percentage is of the base size, not of the enclosing tag's: with base 20, 50% inside a
    // size of 40 gives 10.
    st.sizes.push_back(percent ? st.base.size * n / 100.0f : n);
    return true;
  }
  if (name == "align") {
    std::string v = Lower(value);
    TextAlign a;
    if (v == "left") a = TextAlign::Left;
    else if (v == "center") a = TextAlign::Center;
    else if (v == "right") a = TextAlign::Right;
    else return false;
    st.aligns.push_back(a);
    return true;
  }
  if (name == "line-height") {
    bool percent = !value.empty() && value.back() == '%';
    float n;
    if (!ParseNumber(percent ? value.substr(0, value.size() - 1) : value, n)) return false;
    st.lineHeights.emplace_back(n, percent);
    return true;
  }
  if (name == "sprite name") {
    // Unquote removes only the outer quotes, so a tag with a second quoted attribute still has a
    // quote or space inside; it is refused and shows as text.
    if (value.empty() || value.find('"') != std::string_view::npos || value.find(' ') != std::string_view::npos)
      return false;
    int index = st.codes.IndexOf(value);
    // The sprite becomes one character whose code is the first inline code plus its index. The
    // non-empty sprite field is what later steps test to tell it from text.
    RichChar c = st.Make(InlineSpriteCodes::kFirstCode + static_cast<char32_t>(index), source);
    c.sprite = std::string(value);
    out.push_back(c);
    return true;
  }
  return false;
}

}  // namespace

std::vector<RichChar> ParseRichText(std::string_view text, const RichTextStyle& style, bool richText,
                                    InlineSpriteCodes* codes) {
  ParseState st{style, codes ? *codes : InlineSpriteCodes::Shared(), {}, {}, {}, {}, 0};
  std::vector<RichChar> out;
  // Each byte yields at most one character, so this is enough room.
  out.reserve(text.size());
  auto literal = [&](std::string_view part, size_t offset) {
    for (size_t i = 0; i < part.size();) {
      size_t at = i;
      char32_t cp = DecodeOne(part, i);
      // Dropping the carriage return makes "\r\n" a single line break.
      if (cp == U'\r') continue;
      // The source is the byte offset in the whole text, not in this part.
      RichChar c = st.Make(cp, static_cast<uint32_t>(offset + at));
      c.isBreak = cp == U'\n';
      out.push_back(c);
    }
  };
  size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      size_t close = text.find('>', i + 1);
      size_t nextOpen = text.find('<', i + 1);
      // Another '<' before the '>' means this one opens no tag: in "a < b <b>" the first is shown
      // as text and the second is parsed.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
        std::string_view body = text.substr(i + 1, close - i - 1);
        // Handled here rather than in ApplyTag because it consumes the text up to its closing tag
        // as well. Without a closing tag, the rest of the text is literal.
        if (Lower(body) == "noparse") {
          size_t end = FindNoCase(text, "</noparse>", close + 1);
          size_t stop = end == std::string_view::npos ? text.size() : end;
          literal(text.substr(close + 1, stop - close - 1), close + 1);
          // Ten is the length of "</noparse>".
          i = end == std::string_view::npos ? text.size() : end + 10;
          continue;
        }
        if (ApplyTag(body, st, out, static_cast<uint32_t>(i))) {
          i = close + 1;
          continue;
        }
      }
      // Emits only the '<' of a refused tag; the scan goes on right after it, so the rest shows as
      // plain text.
      literal(text.substr(i, 1), i);
      ++i;
      continue;
    }
    size_t next = richText ? text.find('<', i) : std::string_view::npos;
    if (next == std::string_view::npos) next = text.size();
    literal(text.substr(i, next - i), i);
    i = next;
  }
  return out;
}

// ---- escaping

std::string EscapeRichText(std::string_view typed) {
  // Everything sits inside <noparse>; a typed "</noparse>" is split across two noparse blocks so it
  // cannot end the block early: "</" + "</noparse><noparse>" + "noparse>".
  std::string out = "<noparse>";
  size_t from = 0;
  for (size_t at; (at = FindNoCase(typed, "</noparse>", from)) != std::string_view::npos; from = at + 10) {
    out.append(typed.substr(from, at - from));
    out += "</</noparse><noparse>";
    // Copies the eight characters after "</" as typed, so the user's upper and lower case
    // survives.
    out.append(typed.substr(at + 2, 8));
  }
  out.append(typed.substr(from));
  out += "</noparse>";
  return out;
}

// ---- layout

namespace {

bool IsSpace(const RichChar& c) { return c.sprite.empty() && (c.code == U' ' || c.code == U'\t' || c.code == 0x3000); }

// Punctuation that closes what stands before it: a line never starts with one.
bool IsClosing(const RichChar& c) {
  if (!c.sprite.empty()) return false;
  switch (c.code) {
    case U'.': case U',': case U'?': case U'!': case U')': case U']': case U'}': case U':': case U';':
    case U'\u300D': case U'\u300F': case U'\u3002': case U'\u3001': case U'\uFF0C': case U'\uFF1F':
    case U'\uFF01': case U'\uFF09': case U'\u2019': case U'\u201D': case U'\u2026':
      return true;
    default:
      return false;
  }
}

}  // namespace

int TextLayout::FindChar(char32_t code) const {
  for (size_t i = 0; i < chars.size(); ++i)
    if (chars[i].code == code) return static_cast<int>(i);
  return -1;
}

TextLayout LayoutText(std::string_view text, Rect rect, const TextSettings& settings, FontLibrary& fonts) {
  TextLayout layout;
  std::vector<RichChar> chars = ParseRichText(text, settings.style, settings.richText, settings.spriteCodes);
  const size_t n = chars.size();
  const TextMargins& mg = settings.margins;
  const float left = rect.x + mg.left, right = rect.xMax() - mg.right;
  const float top = rect.yMax() - mg.top, bottom = rect.y + mg.bottom;
  const float maxWidth = right - left;
  // When the margins leave no width, wrapping is off; otherwise every character would land on its
  // own line.
  const bool wrap = settings.wrap && maxWidth > 0;

  std::vector<float> adv(n);
  for (size_t i = 0; i < n; ++i) {
    const RichChar& c = chars[i];
    if (c.isBreak) adv[i] = 0;
    else if (!c.sprite.empty()) {
      // A sprite is as wide as its font is tall from ascent to descent, which makes its box
      // square.
      FontMetrics m = fonts.Metrics(c.size, c.bold);
      adv[i] = m.ascent + m.descent;
    } else adv[i] = fonts.Advance(c.code, c.size, c.bold);
  }

  // Lines as [begin, end) ranges. Lines break after spaces, so a word that fits a line stays whole (Korean
  // breaks between words as English does). Only a word longer than the line breaks inside, where it
  // overflows. Either way closing punctuation stays with the character before it.
  std::vector<std::pair<size_t, size_t>> ranges;
  // The line being built starts at lineStart. A breakAt beyond it is the latest place after a
  // space where the line may end; an equal one means there is none yet.
  size_t lineStart = 0, breakAt = 0;
  float width = 0;
  for (size_t i = 0; i < n; ++i) {
    const RichChar& c = chars[i];
    if (c.isBreak) {
      // The break character belongs to the line it ends, so a final newline still leaves an empty
      // line after it.
      ranges.emplace_back(lineStart, i + 1);
      lineStart = breakAt = i + 1;
      width = 0;
      continue;
    }
    bool space = IsSpace(c);
    // Spaces never force a wrap, so they may hang past the edge. Requiring i > lineStart gives
    // each line at least one character, and the 0.01 absorbs rounding.
    if (wrap && !space && i > lineStart && width + adv[i] > maxWidth + 0.01f) {
      // With characters 10 wide and a limit of 35, "ab cd" reaches 40 at 'c' and breaks at index
      // 3. The loop below steps back while the next line would start with closing punctuation, but
      // never empties the current line.
      size_t next = breakAt > lineStart ? breakAt : i;
      while (next > lineStart + 1 && next < n && IsClosing(chars[next])) --next;
      ranges.emplace_back(lineStart, next);
      lineStart = breakAt = next;
      width = 0;
      // Characters between the break and i have moved to the new line, so their width is counted
      // again.
      for (size_t k = lineStart; k < i; ++k) width += adv[k];
    }
    width += adv[i];
    if (space && !(i + 1 < n && IsClosing(chars[i + 1]))) breakAt = i + 1;
  }
  // Added even when the text is empty, so there is at least one line and front() and back() below
  // are valid.
  ranges.emplace_back(lineStart, n);

  // Vertical metrics and width per line, then the baselines from the top.
  const FontMetrics baseMetrics = fonts.Metrics(settings.style.size, settings.style.bold);
  float y = top, lastDescent = 0, lastGap = 0, maxLineWidth = 0;
  layout.lines.reserve(ranges.size());
  for (size_t li = 0; li < ranges.size(); ++li) {
    auto [a, b] = ranges[li];
    LineInfo line;
    line.firstChar = static_cast<int>(a);
    line.charCount = static_cast<int>(b - a);
    float gap = 0;  // the font's space between one line's descent and the next one's ascent
    // Happens only for empty text or after a final newline; the base font then gives the line its
    // height.
    if (a == b) {
      line.ascent = baseMetrics.ascent;
      line.descent = baseMetrics.descent;
      gap = baseMetrics.lineHeight - baseMetrics.ascent - baseMetrics.descent;
    }
    for (size_t k = a; k < b; ++k) {
      FontMetrics m = fonts.Metrics(chars[k].size, chars[k].bold);
      line.ascent = std::max(line.ascent, m.ascent);
      line.descent = std::max(line.descent, m.descent);
      gap = std::max(gap, m.lineHeight - m.ascent - m.descent);
    }
    // Trailing spaces and the break do not count towards the width, so centred and right-aligned
    // lines sit by their visible text.
    size_t end = b;
    while (end > a && (chars[end - 1].isBreak || IsSpace(chars[end - 1]))) --end;
    for (size_t k = a; k < end; ++k) line.width += adv[k];
    maxLineWidth = std::max(maxLineWidth, line.width);
    if (li == 0) {
      y -= line.ascent;
    } else {
      // Lines of mixed sizes sit apart by the taller neighbour's extent.
      float step = lastDescent + line.ascent + std::max(gap, lastGap);
      // The line's first character decides a set line height, which replaces the computed step.
      // With a base line height of 24, 150% steps 36 pixels, while a plain 30 steps 30.
      if (a < n && chars[a].lineHeight >= 0)
        step = chars[a].lineHeightPercent ? baseMetrics.lineHeight * chars[a].lineHeight / 100.0f : chars[a].lineHeight;
      y -= step;
    }
    line.baseline = y;
    lastDescent = line.descent;
    lastGap = gap;
    layout.lines.push_back(line);
  }
  // From the top to the last descent: two lines of ascent 16, descent 4 and gap 2 put the last
  // baseline 38 down, giving 42.
  const float textHeight = top - y + lastDescent;
  float shift = 0;
  // A negative shift moves the text down. A box of 100 with text 42 high shifts by -29 for middle
  // and -58 for bottom; text taller than the box moves up instead.
  if (settings.verticalAlign == VerticalAlign::Middle) shift = -((top - bottom) - textHeight) * 0.5f;
  else if (settings.verticalAlign == VerticalAlign::Bottom) shift = -((top - bottom) - textHeight);

  // Character positions.
  layout.chars.resize(n);
  float minX = right, maxX = left;
  for (size_t li = 0; li < layout.lines.size(); ++li) {
    LineInfo& line = layout.lines[li];
    line.baseline += shift;
    size_t a = line.firstChar, b = a + line.charCount;
    TextAlign align = settings.align;
    // The first character's tag aligns the whole line, so an align tag opened later in a line
    // first shows on the next one.
    if (a < b && chars[a].alignSet) align = chars[a].align;
    float x = left;
    if (align == TextAlign::Center) x = left + (maxWidth - line.width) * 0.5f;
    else if (align == TextAlign::Right) x = right - line.width;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x + line.width);
    for (size_t k = a; k < b; ++k) {
      const RichChar& c = chars[k];
      CharInfo& ci = layout.chars[k];
      FontMetrics m = fonts.Metrics(c.size, c.bold);
      ci.code = c.code;
      ci.sprite = c.sprite;
      ci.line = static_cast<int>(li);
      ci.color = c.color;
      ci.size = c.size;
      ci.bold = c.bold;
      ci.baseline = line.baseline;
      // Control characters below 0x20 are laid out but not drawn.
      ci.visible = !c.isBreak && !IsSpace(c) && (c.code >= 0x20 || !c.sprite.empty());
      // The box uses the character's own metrics on the shared baseline, so small letters in a
      // tall line keep small boxes.
      ci.bottomLeft = {x, line.baseline - m.descent};
      ci.topRight = {x + adv[k], line.baseline + m.ascent};
      x += adv[k];
    }
  }
  if (minX > maxX) minX = maxX = left;
  const LineInfo& first = layout.lines.front();
  const LineInfo& last = layout.lines.back();
  layout.bounds = Rect::MinMax(minX, last.baseline - last.descent, maxX, first.baseline + first.ascent);

  // Preferred width: the widest hard line, unwrapped.
  float hard = 0, hardTrimmed = 0, widest = 0;
  // The trimmed width catches up only at a non-space, so inner spaces count and trailing ones do
  // not: "ab" and two spaces, each 10 wide, give 20.
  for (size_t i = 0; i < n; ++i) {
    if (chars[i].isBreak) {
      widest = std::max(widest, hardTrimmed);
      hard = hardTrimmed = 0;
      continue;
    }
    hard += adv[i];
    if (!IsSpace(chars[i])) hardTrimmed = hard;
  }
  widest = std::max(widest, hardTrimmed);
  // The width ignores wrapping, but the height is that of the lines as wrapped.
  layout.preferredSize = {widest + mg.left + mg.right, textHeight + mg.top + mg.bottom};
  return layout;
}

Vector2 PreferredTextSize(std::string_view text, float width, const TextSettings& settings, FontLibrary& fonts) {
  // The zero height does no harm, because it affects only the vertical shift, which is not part of
  // the preferred size.
  return LayoutText(text, Rect{0, 0, width, 0}, settings, fonts).preferredSize;
}

// ---- draw command

TextCommand MakeTextCommand(const TextLayout& layout, Vector2 offset, float scale, float alpha) {
  TextCommand cmd;
  cmd.glyphs.reserve(layout.chars.size());
  for (const CharInfo& c : layout.chars) {
    // Skipped characters leave no gap, so glyph indices do not match layout indices.
    if (!c.visible) continue;
    TextGlyph g;
    g.code = c.code;
    // Scales about the layout's origin, then offsets: 10 at scale 2 with offset 5 becomes 25.
    Vector2 bl = c.bottomLeft * scale + offset, tr = c.topRight * scale + offset;
    g.rect = Rect::MinMax(bl.x, bl.y, tr.x, tr.y);
    g.baseline = c.baseline * scale + offset.y;
    g.size = c.size * scale;
    g.bold = c.bold;
    g.color = c.color;
    // Fades the glyph's copy of the colour, so one layout can be drawn again with another alpha.
    g.color.a *= alpha;
    g.sprite = c.sprite;
    cmd.glyphs.push_back(std::move(g));
  }
  return cmd;
}

}  // namespace engine
