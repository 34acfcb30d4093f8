/*
 * Keeps the options and the chosen index, and builds the open list from scratch on each Show. The
 * blocker and the list are created under the root canvas, and clicks on the blocker or on a row
 * come back through a Ref to this dropdown. IsExpanded is simply whether list_ still refers to an
 * object, so Show and Hide must keep list_ and blocker_ in step. Choosing a row runs Hide, then
 * SetValue, which refreshes the caption and notifies.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace engine {

void Dropdown::ClearOptions() {
  options_.clear();
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) options_.push_back({t, {}});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::Set(int v, bool notify) {
  // With three options, 7 becomes 2 and -1 becomes 0; with no options the value can only become 0.
  if (!options_.empty()) v = Mathf::Clamp(v, 0, static_cast<int>(options_.size()) - 1);
  else v = 0;
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  // Runs last, so listeners already see the new value and caption.
  if (notify) onValueChanged.Invoke(v);
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  // The value is kept when options are cleared, so it may point past the end; the caption is then
  // blank.
  if (value_ < 0 || value_ >= static_cast<int>(options_.size())) {
    captionText->SetText("");
    return;
  }
  const OptionData& o = options_[static_cast<size_t>(value_)];
  captionText->SetText(o.sprite.empty() ? o.text : "<sprite name=\"" + o.sprite + "\"> " + o.text);
}

void Dropdown::OnClick(const UiPointerEvent&) {
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  if (IsExpanded() || options_.empty()) return;
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (!canvas) return;
  canvas = canvas->rootCanvas();
  RectTransform& root = canvas->rectTransform();
  RectTransform& self = static_cast<RectTransform&>(transform());

  GameObject* blocker = GameObject::Create<RectTransform>("Blocker", &root);
  auto& brt = static_cast<RectTransform&>(blocker->transform());
  brt.SetAnchors({0, 0}, {1, 1});
  brt.SetSizeDelta({0, 0});
  blocker->AddComponent<Image>()->SetColor(Color::clear());
  // The listeners test this Ref before use, because the blocker and rows live under the root
  // canvas and not under the dropdown.
  Ref<Dropdown> me(this);
  blocker->AddComponent<Button>()->onClick.AddPersistentListener([me] {
    if (me) me->Hide();
  });
  blocker_ = blocker;

  // The list hangs below the control, or sits above it when the canvas ends first.
  Vector3 corners[4];
  self.GetWorldCorners(corners);
  // Corner 0 is the lower left and corner 1 the upper left, here in the root's local space.
  Vector3 bl = root.InverseTransformPoint(corners[0]), tl = root.InverseTransformPoint(corners[1]);
  float width = self.rect().width, height = itemHeight * static_cast<float>(options_.size());
  // With bl.y at -450, three rows of 60 would reach -630; a root whose bottom is at -540 has no
  // room, so the list goes above.
  bool above = bl.y - height < root.rect().yMin();
  GameObject* list = GameObject::Create<RectTransform>("Dropdown List", &root);
  auto& lrt = static_cast<RectTransform&>(list->transform());
  // Anchored to the root's centre, which is also its pivot, so the local corner points serve
  // directly as anchored positions.
  lrt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // The pivot is the corner that touches the control: the lower left grows upwards, the upper left
  // downwards.
  lrt.SetPivot(above ? Vector2{0, 0} : Vector2{0, 1});
  lrt.SetSizeDelta({width, height});
  lrt.SetAnchoredPosition(above ? Vector2{tl.x, tl.y} : Vector2{bl.x, bl.y});
  list->AddComponent<Image>()->SetColor(listColor);
  list_ = list;

  for (size_t i = 0; i < options_.size(); ++i) {
    const OptionData& o = options_[i];
    GameObject* item = GameObject::Create<RectTransform>("Item " + std::to_string(i) + ": " + o.text, &lrt);
    auto& irt = static_cast<RectTransform&>(item->transform());
    irt.SetAnchors({0, 1}, {1, 1});
    irt.SetPivot({0.5f, 1});
    irt.SetSizeDelta({0, itemHeight});
    // Rows hang from the top edge: with a height of 60, row 2 sits at -120.
    irt.SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
    auto* bg = item->AddComponent<Image>();
    bg->SetColor(static_cast<int>(i) == value_ ? Color{1, 1, 1, 0.18f} : Color{1, 1, 1, 0.0f});
    int index = static_cast<int>(i);
    item->AddComponent<Button>()->onClick.AddPersistentListener([me, index] {
      if (!me) return;
      // Closes first, so a value listener finds the list already shut. Picking the current value
      // closes without notifying.
      me->Hide();
      me->SetValue(index);
    });
    GameObject* label = GameObject::Create<RectTransform>("Item Label", &irt);
    auto& trt = static_cast<RectTransform&>(label->transform());
    trt.SetAnchors({0, 0}, {1, 1});
    trt.SetSizeDelta({-24, 0});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(itemFontSize);
    text->SetVerticalAlignment(VerticalAlign::Middle);
    text->SetWordWrapping(false);
    // Lets the pointer through to the row, which holds the button.
    text->SetRaycastTarget(false);
    text->SetText(o.sprite.empty() ? o.text : "<sprite name=\"" + o.sprite + "\"> " + o.text);
  }
}

void Dropdown::Hide() {
  // Hidden at once, destroyed at the end of the frame.
  for (GameObject* g : {list_.get(), blocker_.get()})
    if (g) {
      // Destruction waits because a row's or the blocker's own click listener may be what called
      // this.
      g->SetActive(false);
      GameObject::Destroy(g);
    }
  // Cleared now so that IsExpanded turns false at once and Show can open a new list in the same
  // frame.
  list_ = nullptr;
  blocker_ = nullptr;
}

std::vector<GameObject*> Dropdown::itemObjects() const {
  std::vector<GameObject*> out;
  if (GameObject* l = list_.get())
    for (Transform* c : l->transform().children()) out.push_back(c->gameObject());
  return out;
}

}  // namespace engine
