#pragma once
// The auto-lock threshold of the class dice: a roll whose grade value is at least this locks its slot. 0
// until the class screen applies the player's saved choice, so with no choice every roll locks.

class ClassHandleGrade {
 public:
  static inline int HandleGradeNum = 0;
};
