#pragma once
// Tab buttons of the full-screen menus. A tap brings the tab's page to the front and publishes the chosen
// tab through the owning manager; every tab of the group lights its "selected" marker from that manager's
// value. The tab kinds live with the menus they belong to (growth/BtnSetAsLastSibling_Growth.h,
// economy/BtnSetAsLastSibling_Economy.h).
//
// Sections: IMenuButton, BtnSetAsLastSibling

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/GameEvent.h"

// ---- IMenuButton

// A tab other screens select from code (and scroll its page to a position).
template <class T>
class IMenuButton {
 public:
  virtual ~IMenuButton() = default;
  virtual T MenuType() const = 0;
  virtual void OnSelected() = 0;
  virtual void OnSelected(engine::Vector3 position) = 0;
};

// ---- BtnSetAsLastSibling

class BtnSetAsLastSibling : public engine::Component {
 public:
  engine::Ref<engine::Transform> targetTran;  // the tab's page
  engine::Ref<engine::Button> thisBtn;
  bool isSibling = true;  // a tap brings the page to the front

  void Awake() override;     // finds its button (with an error line) and binds Sibling when nothing is bound
  void OnEnable() override {}
  virtual void Sibling();    // the tap
  virtual void Button() {}   // publishes the selection
  virtual void GetBtn() {}   // the marker refresh

 protected:
  void PageToFront();
  void ActivatePage();
  // Scrolls the first scroll view under the page to the position's Y after 0.1 s (no page, view or
  // content: nothing).
  engine::Routine WaitPos(engine::Vector3 position);
  void Mark(engine::GameObject* marker, bool on);
  bool CoverShown(const engine::Ref<engine::GameObject>& cover) const;
};
