#pragma once
// The game's diagnostic texts (silent) and its common alerts (a toast in the current language).

#include <string>
#include <string_view>

class DebugUtil {
 public:
  enum class LogType : int { Log, Warning, Error };
  enum class AlertType : int { NotEnoughCurrency, UnavailableInDungeonMode, ProcessingPayment, PaymentCancelled, None };

  // Drops the text: diagnostics are for development only; lines that matter go to the engine log directly.
  static void DebugText(std::string_view text, LogType logType = LogType::Log);
  // Shows the alert's toast (temporary, 2 s); None shows nothing; a value outside AlertType throws
  // std::out_of_range ("type").
  static void AlertMessage(AlertType type);
  // Shows a temporary toast for that many seconds; filled by the interface shell's own code as the program
  // starts (nothing is shown while empty).
  static inline void (*showToast)(const std::string& text, float seconds) = nullptr;
};
