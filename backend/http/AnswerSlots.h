#pragma once
// Large answers on their way to one owner (a player), at most a few at once: a client that asks again and
// again without reading cannot hold the whole in-flight budget. A slot is held by the answer (HttpResponse::
// hold) and given back when its write ends or the connection goes.

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace backend {

class AnswerSlots {
 public:
  explicit AnswerSlots(int perOwner) : state_(std::make_shared<State>()), perOwner_(perOwner) {}

  // A slot, or null when the owner holds all of theirs. The slot may outlive this object.
  std::shared_ptr<const void> TryTake(const std::string& owner) {
    std::lock_guard lock(state_->mutex);
    int& taken = state_->taken[owner];
    if (taken >= perOwner_) return nullptr;
    ++taken;
    return std::shared_ptr<const void>(state_.get(), [state = state_, owner](const void*) {
      std::lock_guard lock(state->mutex);
      if (auto it = state->taken.find(owner); it != state->taken.end() && --it->second <= 0) state->taken.erase(it);
    });
  }

 private:
  struct State {
    std::mutex mutex;
    std::unordered_map<std::string, int> taken;
  };
  std::shared_ptr<State> state_;
  int perOwner_;
};

}  // namespace backend
