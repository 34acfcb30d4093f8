/*
 * Measures children and places them from the top-left corner, in one line or in a grid, and fits a
 * rectangle to its content. PreferredSize tells how much room the children want without placing
 * them; Arrange divides the room there is and hands each child to PlaceTopLeft. Nested groups are
 * measured through LayoutUtility, which calls back into their PreferredSize. SetDirty only marks
 * the node; the work happens when Arrange or Apply is called.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine {

// ---- LayoutGroup

void LayoutGroup::SetDirty() {
  if (auto* rt = dynamic_cast<RectTransform*>(&transform())) rt->MarkLayoutDirty();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform().children())
    if (c->gameObject()->activeSelf())
      if (auto* rt = dynamic_cast<RectTransform*>(c)) out.push_back(rt);
  return out;
}

Vector2 LayoutGroup::AlignmentFactor() const {
  // The enum runs row by row: MiddleRight is 5, so 5 % 3 = 2 gives x 1, and 5 / 3 = 1 gives y 0.5.
  int a = static_cast<int>(childAlignment);
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

void LayoutGroup::PlaceTopLeft(RectTransform& child, Vector2 topLeft, Vector2 size) {
  Vector2 p = child.pivot();
  // Both anchors sit on the parent's top-left corner, so the size delta is the size itself, and y
  // is negated because anchored y grows upward. A 100x40 child with a centred pivot at (10, 20)
  // gets the anchored position (60, -40).
  child.SetDrivenPlacement({0, 1}, {topLeft.x + p.x * size.x, -topLeft.y - (1 - p.y) * size.y}, size);
}

// ---- HorizontalOrVerticalLayoutGroup

Vector2 HorizontalOrVerticalLayoutGroup::ChildSize(RectTransform& child) const {
  Vector2 size = child.rect().size();
  if (childControlWidth || childControlHeight) {
    Vector2 pref = LayoutUtility::GetPreferredSize(child);
    if (childControlWidth) size.x = pref.x;
    if (childControlHeight) size.y = pref.y;
  }
  return size;
}

Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
  auto children = LayoutChildren();
  float main = 0, cross = 0;
  for (RectTransform* c : children) {
    Vector2 s = ChildSize(*c);
    main += vertical_ ? s.y : s.x;
    cross = std::max(cross, vertical_ ? s.x : s.y);
  }
  // Gaps lie between children only: widths 50 and 80 with spacing 10 and padding 5 on each side
  // want 150.
  if (children.size() > 1) main += spacing * static_cast<float>(children.size() - 1);
  float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
  return vertical_ ? Vector2{cross + padX, main + padY} : Vector2{main + padX, cross + padY};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  auto children = LayoutChildren();
  if (children.empty()) return;
  Vector2 own = rectTransform().rect().size();
  Vector2 avail{own.x - padding.left - padding.right, own.y - padding.top - padding.bottom};
  std::vector<Vector2> sizes;
  float total = 0;
  for (RectTransform* c : children) {
    sizes.push_back(ChildSize(*c));
    total += vertical_ ? sizes.back().y : sizes.back().x;
  }
  total += spacing * static_cast<float>(children.size() - 1);
  float availMain = vertical_ ? avail.y : avail.x, availCross = vertical_ ? avail.x : avail.y;
  bool controlMain = vertical_ ? childControlHeight : childControlWidth;
  bool controlCross = vertical_ ? childControlWidth : childControlHeight;
  bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
  bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
  float extra = availMain - total;
  // Spare room is used once: it enlarges the children here or shifts the whole line below. With 60
  // left over, three children grow by 20 each; children that overflow get neither and run past the
  // end.
  float grow = controlMain && expandMain && extra > 0 ? extra / static_cast<float>(children.size()) : 0;
  Vector2 align = AlignmentFactor();
  float at = (grow == 0 && extra > 0) ? extra * (vertical_ ? align.y : align.x) : 0;
  for (size_t i = 0; i < children.size(); ++i) {
    Vector2 s = sizes[i];
    float& m = vertical_ ? s.y : s.x;
    float& c = vertical_ ? s.x : s.y;
    m += grow;
    if (controlCross && expandCross) c = availCross;
    float crossAt = (availCross - c) * (vertical_ ? align.x : align.y);
    Vector2 topLeft = vertical_ ? Vector2{padding.left + crossAt, padding.top + at} : Vector2{padding.left + at, padding.top + crossAt};
    PlaceTopLeft(*children[i], topLeft, s);
    at += m + spacing;
  }
}

// ---- GridLayoutGroup

void GridLayoutGroup::Grid(int count, int& columns, int& rows) const {
  count = std::max(count, 1);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = std::max(1, constraintCount);
      // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
      rows = (count + columns - 1) / columns;
      break;
    case Constraint::FixedRowCount:
      rows = std::max(1, constraintCount);
      columns = (count + rows - 1) / rows;
      break;
    case Constraint::Flexible: {
      float avail = rectTransform().rect().width - padding.left - padding.right;
      // n cells need n - 1 gaps, so one gap is added to the room first: 320 wide with cells of 100
      // and gaps of 10 gives 330 / 110 = 3. The small addend keeps a quotient just under a whole
      // number from losing a column.
      columns = std::max(1, static_cast<int>(std::floor((avail + spacing.x) / (cellSize.x + spacing.x) + 1e-4f)));
      // Two children in room for three make a block two wide, which alignment can then centre.
      columns = std::min(columns, count);
      rows = (count + columns - 1) / columns;
      break;
    }
  }
}

Vector2 GridLayoutGroup::PreferredSize() {
  int n = static_cast<int>(LayoutChildren().size()), columns = 1, rows = 1;
  Grid(n, columns, rows);
  // Grid counts no children as one, which would ask for a cell; an empty grid wants only its
  // padding.
  if (n == 0) rows = columns = 0;
  auto span = [](int k, float cell, float gap) { return k > 0 ? k * cell + (k - 1) * gap : 0.0f; };
  return {padding.left + padding.right + span(columns, cellSize.x, spacing.x),
          padding.top + padding.bottom + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange() {
  auto children = LayoutChildren();
  if (children.empty()) return;
  int columns = 1, rows = 1;
  Grid(static_cast<int>(children.size()), columns, rows);
  Vector2 own = rectTransform().rect().size();
  float blockW = columns * cellSize.x + (columns - 1) * spacing.x, blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  Vector2 align = AlignmentFactor();
  // A block too large for the room starts at the padding instead of sliding out on the left.
  float x0 = padding.left + std::max(0.0f, own.x - padding.left - padding.right - blockW) * align.x;
  float y0 = padding.top + std::max(0.0f, own.y - padding.top - padding.bottom - blockH) * align.y;
  for (size_t i = 0; i < children.size(); ++i) {
    int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    PlaceTopLeft(*children[i], {x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y)}, cellSize);
  }
}

// ---- ContentSizeFitter

void ContentSizeFitter::SetDirty() {
  if (auto* rt = dynamic_cast<RectTransform*>(&transform())) rt->MarkLayoutDirty();
}

void ContentSizeFitter::Apply() {
  auto* rt = dynamic_cast<RectTransform*>(&transform());
  if (!rt) return;
  Vector2 pref;
  if (LayoutGroup* g = GetComponent<LayoutGroup>(); g && g->enabled()) {
    pref = g->PreferredSize();
  } else if (Text* t = GetComponent<Text>()) {
    // Width comes first because the height is asked for at that width; when the width is not
    // fitted, the current one is used.
    float w = horizontalFit == FitMode::PreferredSize ? t->preferredWidth() : rt->rect().width;
    pref = {w, t->GetPreferredValues(w).y};
  } else {
    return;
  }
  // Setting a size marks the layout dirty, so a size that already matches is left alone.
  if (horizontalFit == FitMode::PreferredSize && rt->rect().width != pref.x)
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
  if (verticalFit == FitMode::PreferredSize && rt->rect().height != pref.y)
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
}

// ---- LayoutUtility

Vector2 LayoutUtility::GetPreferredSize(RectTransform& rect) {
  GameObject* go = rect.gameObject();
  if (LayoutGroup* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) return g->PreferredSize();
  if (Text* t = go->GetComponent<Text>(); t && t->enabled()) {
    float w = t->preferredWidth();
    return {w, t->GetPreferredValues(w).y};
  }
  return rect.rect().size();
}

}  // namespace engine
