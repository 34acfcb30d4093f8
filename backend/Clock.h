#pragma once
// The server's notion of now: injectable so an embedding program (a headless game run) can drive it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace backend {

using Clock = std::function<std::chrono::system_clock::time_point()>;

Clock SystemClock();                               // the machine's UTC clock
int64_t ToMillis(std::chrono::system_clock::time_point t);  // milliseconds since the Unix epoch
std::string FormatUtc(int64_t millis);             // "2024-05-01T12:34:56.789Z"

}  // namespace backend
