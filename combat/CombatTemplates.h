#pragma once
// The battle's screen templates, built in code: the four damage-number looks, the instant-death mark, the
// two status texts and the monster HP bar. Register adds them to the template registry and their names to
// the pool holder's general list.

class CombatTemplates {
 public:
  static void Register();
};
