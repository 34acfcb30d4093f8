#pragma once
// A cat's attack warning: how long the indicator shows and the attack it announces.

#include <string>

struct AttackEventData {
  float indicatorTime = 0;
  std::string eventName;

  AttackEventData() = default;
  AttackEventData(float time, std::string name) : indicatorTime(time), eventName(std::move(name)) {}
};
