#pragma once
// A bounded list over a recycling scroll list: it sizes the content for its item count, hides items whose
// index runs past the count and hands every shown item's first SlotItem its index. A row filter (the chapter
// list's, which hides its completed chapters) shows only the rows from its first shown one on. SlotItem is the base of the
// list rows: each redraws after any upgrade (the bus's slot-upgrade event).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/GameEvent.h"

class SlotItem : public engine::Component {
 public:
  int slotIdx = 0;

  void Awake() override { SetEvent(); }
  virtual void SetEvent();   // once: Init on every slot-upgrade event
  virtual void Init() {}
  virtual void UpdateItem(int index);  // slotIdx, then Init

 private:
  EventSubscription _slotUpgrade;
};

class ItemControllerLimited : public engine::Component {
 public:
  // The rows hidden before the first shown one, and which rows follow that filter; filled by the filtering
  // list's own row class as the program starts (the chapter list's), none until then.
  struct RowFilter {
    int (*hiddenBefore)();
    bool (*isFilteredRow)(const SlotItem& row);
  };
  static inline RowFilter rowFilter{};

  // Makes `view` a masked scroll list of recycled rows from `makeRow`, bounded to `rows`: the list's own.
  static ItemControllerLimited* Build(engine::RectTransform& view, float itemSize, int rows,
                                      std::function<engine::GameObject*(engine::Transform& content)> makeRow);

  int max = 30;
  int originalMax = 30;
  engine::Ref<engine::RecyclingListView> list;  // the recycling list it bounds (its own object's when unset)

  void Awake() override;     // hooks the list's set-up event
  void OnEnable() override;  // back to the top, then every item again

  void OnPostSetupItems();   // count taken, item updates followed, movement clamped, content sized
  void OnUpdateItem(int index, engine::GameObject* item);
  void SetScrollValue(int n);  // max = originalMax = n
  void RefreshAll();           // every item again with indices 0, 1, 2 ... in list order
  void ResetScroll();
  int FilteredCount() const;   // the rows shown
  int ChapterIndexOf(int displayIndex) const;  // a shown row's index in the whole list (its chapter)

 private:
  engine::RecyclingListView* List();
  int HiddenBefore() const;  // the filter's, for a list of the filtered rows; 0 for any other
  void Resize();
  int _updateListener = 0;
  int _setupListener = 0;
};
