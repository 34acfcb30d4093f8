#pragma once
// The hero's combined stat parts; the one record the whole game uses lives in the data holder. For now it
// holds no parts: the stat parts and their recomputation come with combat.

class StatData {
 public:
  void Init();  // recomputes the hero's stats from every growth source
};
