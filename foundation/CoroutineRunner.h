#pragma once
// The host of routines for code that is not a scene object (server calls, grants, saves, effects). It is
// created on first use under the name "CoroutineRunner" and kept across scene loads, so what runs on it
// outlives the component that started it.
//
// A routine on the host may outlive everything it refers to: hold components and objects through
// engine::Ref (and test them after every wait), never through raw pointers or captured `this`.

#include <functional>

#include "engine/core/Component.h"

class CoroutineRunner : public engine::Component {
 public:
  static CoroutineRunner* Instance();  // the host, created when missing or destroyed

  void RunCoroutine(engine::Routine routine);                        // starts it on the host
  engine::Coroutine RunCoroutineAndWait(engine::Routine routine);    // starts it; co_await the handle to wait
  // Starts it and, once it has ended, calls onComplete (when given).
  void RunCoroutineWithCallback(engine::Routine routine, std::function<void()> onComplete);

 private:
  engine::Routine IeRunWithCallback(engine::Routine routine, std::function<void()> onComplete);
  static inline engine::Ref<CoroutineRunner> _instance;
};
