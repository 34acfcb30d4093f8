#pragma once
// What the ad and store stand-ins share: the words their outcomes take on the command line, and the host
// their waits run on. The host is an object of its own, made on first use and kept across scene loads, so
// waits run on game time; a stand-in gone before a wait or an answer arrives is never touched.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

template <class Outcome>
struct OutcomeWord {
  Outcome outcome;
  const char* word;
};

template <class Outcome, size_t N>
std::optional<Outcome> OutcomeFromWord(const OutcomeWord<Outcome> (&words)[N], std::string_view text) {
  for (const auto& w : words)
    if (text == w.word) return w.outcome;
  return std::nullopt;
}

template <class Outcome, size_t N>
const char* WordOfOutcome(const OutcomeWord<Outcome> (&words)[N], Outcome outcome) {
  for (const auto& w : words)
    if (w.outcome == outcome) return w.word;
  return "?";
}

class StandInHost {
 public:
  explicit StandInHost(std::string name) : name_(std::move(name)) {}
  ~StandInHost();  // the host object goes with its stand-in; what is still waiting never runs
  StandInHost(const StandInHost&) = delete;
  StandInHost& operator=(const StandInHost&) = delete;

  // Runs `fn` after `seconds` of game time (0: on the next frame), unless the stand-in is gone by then.
  void After(float seconds, std::function<void()> fn);
  // `fn` wrapped to do nothing once the stand-in is gone: for answers that come from elsewhere.
  template <class Fn>
  auto Guard(Fn fn) const {
    return [alive = alive_, fn = std::move(fn)](auto&&... args) {
      if (*alive) fn(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  class Host : public engine::Component {};
  std::string name_;
  engine::Ref<Host> host_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
