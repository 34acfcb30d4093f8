#pragma once
// What every option-dice screen shares (the class screen, the cat option panel): the held dice button
// (a roll at the press, again after 0.5, 1 and 1.5 s, then one a frame until release), the price of a roll
// from the locked slots, and the payment, whose shortage a hold tells once.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class DiceHold {
 public:
  static constexpr float kSlowRepeatSeconds = 0.5f;  // between the first four rolls of a hold
  static constexpr int kSlowRepeats = 3;             // then every frame

  bool isBtnDown = false;
  bool isSlowUpdate = true;   // the first rolls of a hold are still timed
  bool isUpgradeBtn = false;  // the timed rolls run
  int slowCount = 0;
  engine::Coroutine slowUpdateRoutine;

  // The button goes down: `roll` runs at once and on the timed repeats (on `host`'s routines).
  void Press(engine::Component& host, std::function<void()> roll);
  void Frame();                           // from the host's Update: the per-frame rolls of a long hold
  bool Release(engine::Component& host);  // ends the hold; false when it was not held
  // Pays `price` option dice, or tells the shortage (once per hold while held) and pays nothing.
  bool Pay(int price);

  static int Price(int lockedSlots, int slotCount);  // 1 below two locks, else locks x slotCount
  static bool PayOptionDice(int price, bool alert);  // the wallet's dice; the not-enough alert when asked

 private:
  engine::Routine IeSlowUpdate();
  std::function<void()> roll_;
  bool alerted_ = false;  // this hold has told the shortage
};
