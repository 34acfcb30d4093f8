/*
 * Holds a label's settings and the glyph layout made from them. Most setters return early on an
 * equal value and otherwise call Changed, which marks the layout stale and reports the change;
 * ForceMeshUpdate rebuilds it later, and Draw calls that before making its draw command. The
 * preferred-size methods measure afresh from the same Settings and neither read nor replace the
 * kept layout.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
// A size fitter or layout group here or on the parent may follow the text (the layout it dirties).
bool LayoutFollows(const RectTransform& rt) {
  // Looks one level up only. Without a parent the second entry is null, hence the null test.
  for (const RectTransform* at : {&rt, static_cast<const RectTransform*>(rt.parentRect())})
    if (at && (at->gameObject()->GetComponent<LayoutGroup>() || at->gameObject()->GetComponent<ContentSizeFitter>()))
      return true;
  return false;
}
}  // namespace

void Text::Changed() {
  dirty_ = true;
  RectTransform& rt = rectTransform();
  if (LayoutFollows(rt)) rt.MarkLayoutDirty();
  else MarkUiLookChanged();  // nothing lays out after it: only its look changed
}

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  Changed();
}
void Text::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  Changed();
}
void Text::SetBold(bool on) {
  if (on == bold_) return;
  bold_ = on;
  Changed();
}
void Text::SetAlignment(TextAlign a) {
  if (a == align_) return;
  align_ = a;
  Changed();
}
void Text::SetVerticalAlignment(VerticalAlign a) {
  if (a == valign_) return;
  valign_ = a;
  Changed();
}
void Text::SetWordWrapping(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  Changed();
}
void Text::SetRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Changed();
}
void Text::SetMargins(TextMargins m) {
  margins_ = m;
  Changed();
}
void Text::SetSpriteCodes(InlineSpriteCodes* codes) {
  codes_ = codes;
  Changed();
}

TextSettings Text::Settings() const {
  TextSettings s;
  s.style.size = fontSize_;
  s.style.color = color_;
  s.style.bold = bold_;
  s.align = align_;
  s.verticalAlign = valign_;
  s.wrap = wrap_;
  s.richText = richText_;
  s.margins = margins_;
  s.spriteCodes = codes_;
  return s;
}

void Text::ForceMeshUpdate() {
  RectTransform& rt = rectTransform();
  Rect r = rt.rect();
  FontLibrary& fonts = UiFonts();
  // Colour, rectangle and font library can differ without Changed having run, so each is compared
  // with what the last layout used. Colour counts because Settings passes it into the layout.
  if (!dirty_ && laidOutRectVersion_ == rt.rectVersion() && laidOutColor_ == color_ && laidOutFonts_ == &fonts) return;
  layout_ = LayoutText(text_, r, Settings(), fonts);
  dirty_ = false;
  laidOutRectVersion_ = rt.rectVersion();
  laidOutColor_ = color_;
  laidOutFonts_ = &fonts;
}

Vector2 Text::GetPreferredValues(float width) { return PreferredTextSize(text_, width, Settings(), UiFonts()); }

float Text::preferredWidth() {
  TextSettings s = Settings();
  // Wrapping is off in this copy only; the label keeps its own setting.
  s.wrap = false;
  return PreferredTextSize(text_, 1e9f, s, UiFonts()).x;
}

float Text::preferredHeight() { return GetPreferredValues(rectTransform().rect().width).y; }

void Text::Draw(const DrawContext& ctx, DrawList& out) {
  ForceMeshUpdate();
  // The tint's alpha enters here, so the loop below scales only red, green and blue. Context alpha
  // 0.5 with tint alpha 0.5 gives 0.25; applying it to the glyphs too would count it twice.
  float alpha = ctx.alpha * tint_.a;
  if (alpha <= 0 || layout_.chars.empty()) return;
  TextCommand cmd = MakeTextCommand(layout_, ctx.toScreen.origin, ctx.toScreen.ax.magnitude(), alpha);
  if (!(tint_ == Color::white()))
    for (TextGlyph& g : cmd.glyphs) g.color = Color{g.color.r * tint_.r, g.color.g * tint_.g, g.color.b * tint_.b, g.color.a};
  cmd.clip = ctx.clip;
  out.Add(std::move(cmd));
}

}  // namespace engine
