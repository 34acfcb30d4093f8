/*
 * Turns the command line into an AppOptions, or into an exit code with the message already
 * printed. Checks on a single value are attached to their options and run inside the parser, where
 * a non-empty string returned by a check is the error text. The start time is handled after
 * parsing, because whether it is allowed depends on other options.
 */
#include "app/idlecats/Options.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/idlecats/Autoplay.h"
#include "engine/base/DateTime.h"
#include "platform/AdServiceStandIn.h"
#include "platform/StoreStandIn.h"
#include "rewards/Popup_full_Coupon.h"

namespace {
// "" must never fall back to the default: whoever typed the flag meant a value.
const CLI::Validator kNotEmpty(
    [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); }, "TEXT");

// An http:// or https:// address with a host and, when given, a port from 1 to 65535.
const CLI::Validator kServerUrl(
    [](std::string& value) -> std::string {
      // The view shrinks as parts are cut off, while the option keeps the address exactly as
      // typed.
      std::string_view v = value;
      const std::string_view schemes[] = {"http://", "https://"};
      bool schemeOk = false;
      for (auto scheme : schemes)
        if (v.starts_with(scheme)) v.remove_prefix(scheme.size()), schemeOk = true;
      if (!schemeOk) return "must be an http:// or https:// address";
      std::string_view authority = v.substr(0, v.find('/'));
      std::string_view host = authority, port;
      // An IPv6 host has colons of its own, so the closing bracket, not a colon, marks where the
      // host ends.
      if (authority.starts_with('[')) {
        auto close = authority.find(']');
        if (close == std::string_view::npos) return "has an unclosed [ in its host";
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size()) {
          if (authority[close + 1] != ':') return "has text after its host";
          port = authority.substr(close + 2);
          if (port.empty()) return "has an empty port";
        }
      } else if (auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        // Splits at the last colon: "localhost:8080" gives "localhost" and "8080". "localhost:" is
        // refused below, since a colon promises a port.
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
        if (port.empty()) return "has an empty port";
      }
      if (host.empty() || host == "[]") return "has no host";
      if (!port.empty()) {
        // At most five digits and nothing else, so the number below is at most 99999: std::stoi
        // can neither throw nor give a negative value.
        if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) return "has a bad port";
        int p = std::stoi(std::string(port));
        if (p < 1 || p > 65535) return "has a port outside 1 to 65535";
      }
      return {};
    },
    "URL");
// "yyyy-MM-ddTHH:mm:ssZ" as a real UTC time (no 31 February) to ms since 1970; nullopt for anything else.
std::optional<int64_t> ParseStartTime(std::string_view text) {
  // The Z is required and then removed, because the pattern below covers only the date and time. A
  // text with an offset such as +09:00 is refused.
  if (!text.ends_with('Z')) return std::nullopt;
  text.remove_suffix(1);
  const auto time = engine::ParseDateTime(text, "yyyy-MM-ddTHH:mm:ss");
  if (!time) return std::nullopt;
  // For example, "1970-01-01T00:00:01Z" gives 1000.
  return std::chrono::duration_cast<std::chrono::milliseconds>(time->ToSysTime().time_since_epoch()).count();
}
}  // namespace


// Options that are not given keep the defaults of AppOptions, as the parser writes only to the
// fields whose options appear.
ParseResult ParseOptions(int argc, char** argv) {
  AppOptions o;
  CLI::App cli{"Idle Cats: a hero and a deck of cats fight waves of monsters by themselves."};
  cli.add_option("--seconds", o.seconds, "Game seconds to run headless")->check(CLI::PositiveNumber);
  cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
  cli.add_option("--data-dir", o.dataDir, "Folder of the save and the content cache")->check(kNotEmpty);
  cli.add_flag("--window", o.window, "Open a window and play at real speed");
  cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
  cli.add_option("--lang", o.lang, "Language of the texts")->check(CLI::IsMember({"ko", "en"}));
  cli.add_option("--server", o.server, "Address of a running idlecats-server (default: start one in-process)")
      ->check(kServerUrl);
  cli.add_option("--content", o.content, "Content folder the in-process server hosts (default: the built content)");
  cli.add_flag("--demo", o.demo, "Run the engine's demo scene instead of the game");
  cli.add_flag("--verbose", o.verbose, "Show the diagnostic lines on the console too (always in idlecats.log)");
  cli.add_option("--report", o.report, "Write the run's counters to this JSON file at its end")->check(kNotEmpty);
  cli.add_option("--ads", o.ads,
                 "Outcome of each ad shown, taken in turn: rewarded, skipped, failed or nofill, or a comma list "
                 "(default rewarded)")
      ->check([](const std::string& text) {
        return AdServiceStandIn::ParseOutcomes(text) ? std::string() : "not rewarded, skipped, failed or nofill: " + text;
      });
  cli.add_option("--store", o.store,
                 "Outcome of each purchase paid with money in a headless run: approve, cancel, fail or pending "
                 "(default approve); a window asks the player")
      ->check([](const std::string& text) {
        return StoreStandIn::ParseOutcome(text) ? std::string() : "not approve, cancel, fail or pending: " + text;
      });
  cli.add_option("--login", o.login, "Login the driver picks on a first start: guest or google (default guest)")
      ->check(CLI::IsMember({"guest", "google"}));
  cli.add_option("--coupon", o.coupon, "Redeem this coupon code once in the coupon popup (at most 64 bytes)")
      ->check([](const std::string& code) {
        auto problem = Popup_full_Coupon::CodeProblem(code);
        return problem ? "the coupon popup refuses this code: " + *problem : std::string();
      });
  cli.add_option("--account-action", o.accountAction,
                 "Account popup button the driver taps through the settings, confirming where asked: link-google, "
                 "logout or delete (the game then quits itself)")
      ->check([](const std::string& action) {
        return Autoplay::IsAccountAction(action) ? std::string() : "not link-google, logout or delete: " + action;
      });
  // ---- the menu the driver opens
  std::string buttons;
  // Joined from the driver's own list, so the help text follows the buttons it knows.
  for (const std::string& name : Autoplay::MenuButtonNames()) buttons += (buttons.empty() ? "" : ", ") + name;
  cli.add_option("--open-menu", o.openMenu,
                 "Tap this button of the game screen once the game runs: " + buttons +
                     " (or the popup or caption it opens, or the name without Btn_)")
      ->check([](const std::string& name) {
        // Accepts each form the driver can resolve to a button. The name is stored as typed, not
        // as the resolved button.
        return Autoplay::MenuButtonFor(name).empty() ? "no menu button " + name : std::string();
      });
  // Kept as text until parsing is over, since AppOptions holds only the milliseconds.
  std::string startTime;
  cli.add_option("--start-time", startTime,
                 "UTC of the in-process server at a headless run's first frame, as 2026-03-10T14:55:00Z "
                 "(default 2026-01-01T00:00:00Z)");
  try {
    // Conversions and the attached checks run in here and report a bad value by throwing.
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", cli.help().c_str());
    return {std::nullopt, 0};
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "idlecats: %s\n", e.what());
    return {std::nullopt, 2};
  }
  // The count catches --start-time given with an empty value, which would otherwise pass for the
  // option being absent.
  if (!startTime.empty() || cli.count("--start-time")) {
    auto ms = ParseStartTime(startTime);
    // The first problem found is the one reported: a malformed time is named before a clash with
    // --window, and that before one with --server.
    const char* problem = !ms ? "must read yyyy-MM-ddTHH:mm:ssZ, a real UTC time"
                          : o.window ? "sets the headless clock: not with --window"
                          : !o.server.empty() ? "sets the in-process server's clock: not with --server"
                                              : nullptr;
    if (problem) {
      std::fprintf(stderr, "idlecats: --start-time %s\n", problem);
      return {std::nullopt, 2};
    }
    // Reached only when ms holds a value, since a failed parse has set problem and returned above.
    o.startTimeMs = *ms;
  }
  return {o, 0};
}
