/*
 * Switches toggles and keeps grouped ones exclusive. Set updates the state, the check mark and the
 * group before it notifies listeners; a toggle turning on makes its group turn the others off
 * through SetIsOn, which reaches Set with false and so never calls back into the group.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  // Leaving first means that joining the same group again moves the toggle to the end instead of
  // listing it twice.
  if (ToggleGroup* old = group_.get()) {
    auto& v = old->toggles_;
    v.erase(std::remove(v.begin(), v.end(), Ref<Toggle>(this)), v.end());
  }
  group_ = group;
  if (group) {
    group->toggles_.push_back(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->SetTint(g->tint().WithAlpha(isOn_ ? 1.0f : 0.0f));
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  isOn_ = on;
  ShowGraphic();
  MarkUiChanged();
  if (on)
    if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnClick(const UiPointerEvent&) {
  ToggleGroup* g = group_.get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // Works on a copy, since listeners run by SetIsOn may change the group's members.
  auto copy = toggles_;
  for (auto& t : copy)
    if (Toggle* other = t.get(); other && other != toggle) other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& t : toggles_)
    if (t && t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (t && t->isOn()) out.push_back(t.get());
  return out;
}

void ToggleGroup::SetAllTogglesOff() {
  auto copy = toggles_;
  for (auto& t : copy)
    if (t) t->SetIsOn(false);
}

}  // namespace engine
