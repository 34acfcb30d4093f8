#pragma once
// The seven-day attendance card's owner. For now only the flag the first-mission guide waits on: the card
// the start routine opens is showing.

#include "foundation/Singleton.h"

class AttendanceManager : public Singleton<AttendanceManager> {
 public:
  bool isOnAttendance = false;
};
