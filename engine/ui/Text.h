#pragma once
// A rich-text label (tags as in RichText.h) laid out in its rectangle. The layout is kept until the text,
// a setting or the rectangle's size changes; ForceMeshUpdate lays it out now so per-character positions
// (in the label's local space, relative to its pivot) can be read at once.

#include <string>

#include "engine/render/RichText.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  bool bold() const { return bold_; }
  void SetBold(bool on);
  TextAlign alignment() const { return align_; }
  void SetAlignment(TextAlign a);
  VerticalAlign verticalAlignment() const { return valign_; }
  void SetVerticalAlignment(VerticalAlign a);
  bool wordWrapping() const { return wrap_; }
  void SetWordWrapping(bool on);
  bool richText() const { return richText_; }
  void SetRichText(bool on);                  // false: tags show as written
  TextMargins margins() const { return margins_; }
  void SetMargins(TextMargins m);
  void SetSpriteCodes(InlineSpriteCodes* codes);  // the label's sprite sheet; null: the shared table

  void ForceMeshUpdate();                      // lays out now if anything changed
  const TextLayout& textInfo() const { return layout_; }  // the last layout, local to the pivot
  Vector2 GetPreferredValues(float width);     // size the text wants at that width (wrapping on)
  float preferredWidth();                      // unwrapped width, margins included
  float preferredHeight();                     // height at the current width

  void Layout() override { ForceMeshUpdate(); }
  void Draw(const DrawContext& ctx, DrawList& out) override;

 private:
  TextSettings Settings() const;
  void Changed();
  std::string text_;
  float fontSize_ = 36;
  bool bold_ = false;
  TextAlign align_ = TextAlign::Left;
  VerticalAlign valign_ = VerticalAlign::Top;
  bool wrap_ = true, richText_ = true;
  TextMargins margins_;
  InlineSpriteCodes* codes_ = nullptr;
  TextLayout layout_;
  bool dirty_ = true;
  uint64_t laidOutRectVersion_ = ~0ull;
  Color laidOutColor_;
  FontLibrary* laidOutFonts_ = nullptr;
};

}  // namespace engine
