#pragma once
// A row of the chapter reward list. For now it holds the list's shared "hide completed chapters" choice,
// which the bounded list reads; the row's content and claim come with the chapter rewards.

#include "ui/ItemControllerLimited.h"

class ChapterSlot : public SlotItem {
 public:
  static inline bool hideCompletedItems = false;  // the list shows only chapters from the current one on
};
