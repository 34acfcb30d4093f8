#pragma once
// The command line of idlecats.

#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
  double seconds = 600;        // game seconds to run headless
  uint64_t seed = 0;           // 0: a seed from the clock, printed so the run can be repeated
  std::string dataDir;         // empty: the player's data folder
  bool window = false;
  std::string screenshot;      // write a frame to this PNG
  std::string lang;            // "ko", "en" or empty (saved locale, then the system's)
  std::string server;          // empty: start the embedded server
  bool demo = false;           // the engine's demo scene instead of the game (for engine work)
  std::string content;         // content the embedded server hosts; empty: the build's, beside the program
  std::string openMenu;        // a menu the autoplay driver opens by a tap once the game runs (empty: none)
  bool verbose = false;        // the diagnostic lines on the console too, not only in the log file
  std::string report;          // write the run's counters to this JSON file at its end (empty: none)
  std::string ads = "rewarded";  // the ad stand-in's outcomes, taken in turn
  std::string store = "approve";  // the store stand-in's outcome of every purchase
  std::string login = "guest"; // the login-choice button the driver taps on a first start: guest or google
  std::string coupon;          // a coupon code the driver redeems once in the coupon popup (empty: none)
  std::string accountAction;   // the account popup's button the driver taps: link-google, logout or delete
  // The embedded server's UTC at a headless run's first frame, in ms since 1970 (default 2026-01-01T00:00:00Z);
  // it then moves with the game's clock, so seeded runs see the same days.
  int64_t startTimeMs = kDefaultStartTimeMs;
  static constexpr int64_t kDefaultStartTimeMs = 1'767'225'600'000;
};

struct ParseResult {
  std::optional<AppOptions> options;  // empty when the program should exit
  int exitCode = 0;                   // 0 after --help, 2 after a bad command line
};

// Parses argv; prints help or one error line itself.
ParseResult ParseOptions(int argc, char** argv);
