#pragma once
// Whether the game clock was set from the back end's own answer rather than from the device's clock after an
// error: what counts time away from a stored server time must not run on the device's clock.

class TimeManager;

bool IsServerTime(const TimeManager* clock);  // false for none, before the clock is set, or on the device's time
