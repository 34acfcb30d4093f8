#pragma once
// The game's diagnostic texts (silent) and its common alerts (a toast in the current language).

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
};
