#pragma once
// A list over a scroll view that keeps only enough item objects to cover the viewport (plus one) and
// recycles those that scroll out: each gets a new index and the list reports (index, item) so its owner
// fills it. Indices may run past the owner's count (or below 0); the owner hides such items. The owner
// sizes the content (item size × count).

#include <functional>
#include <vector>

#include "engine/ui/ScrollRect.h"

namespace engine {

class RecyclingListView : public Component {
 public:
  ScrollRect* scrollRect = nullptr;  // null: the one on this object
  std::function<GameObject*(Transform& content)> itemFactory;  // makes one item under the content
  float itemSize = 100;              // along the scroll direction, spacing included
  bool vertical = true;
  UiEvent<> onPostSetupItems;        // after the items were made
  UiEvent<int, GameObject*> onUpdateItem;  // an item shows a (new) index

  void Setup();                      // makes the items (once) and reports each one's first index
  void Start() override;             // sets up when nobody did
  void LateUpdate() override;        // recycles after scrolling
  void ResetScroll();                // back to the start; items take indices 0..n-1
  void Refresh();                    // reports every item again with its current index
  std::vector<GameObject*> items() const;  // in index order
  int indexOf(const GameObject* item) const;  // its current index, or -1
  bool isSetup() const { return setup_; }

 private:
  struct Slot {
    Ref<GameObject> item;
    int index;
  };
  ScrollRect* scroll() const;
  float Offset() const;              // how far the content has scrolled, canvas units
  void Place(Slot& s);
  void Recycle();
  std::vector<Slot> slots_;
  bool setup_ = false;
};

}  // namespace engine
