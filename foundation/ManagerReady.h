#pragma once
// The readiness of a manager class, for the routines that wait on a manager: the live manager raises it
// when its state is ready and lowers it when it goes away (a scene change takes it along), so every wait on
// a manager is one wait on its signal.
//
//   co_await WaitReady<TableManager>();

#include "engine/core/ReadySignal.h"

template <class T>
engine::ReadySignal& ManagerReady() {
  static engine::ReadySignal signal;
  return signal;
}

template <class T>
engine::WaitForSignal WaitReady() {
  return {&ManagerReady<T>()};
}
