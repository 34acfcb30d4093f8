/*
 * Picks an alert's text from a two-language table and hands it to the toast hook; diagnostic text
 * is discarded.
 */
#include "foundation/DebugUtil.h"

#include <stdexcept>

#include "foundation/LanguageLink.h"

void DebugUtil::DebugText(std::string_view /*text*/, LogType /*logType*/) {}

void DebugUtil::AlertMessage(AlertType type) {
  struct Texts {
    const char* ko;
    const char* en;
  };
  // Rows are found by the alert's number, so they must stay in AlertType order.
  static constexpr Texts texts[] = {
      {"재화가 부족합니다.", "NotEnoughCurrency"},
      {"던전 모드 중에는 불가능합니다.", "This action is not available during Dungeon Mode."},
      {"결제를 진행합니다.", "Processing your payment..."},
      {"결제를 취소합니다.", "The payment has been cancelled."},
  };
  const int index = static_cast<int>(type);
  // None is 4, one past the last row, so it must leave before the range check, which would throw.
  if (type == AlertType::None) return;
  if (index < 0 || index >= static_cast<int>(std::size(texts))) throw std::out_of_range("type");
  if (showToast) showToast(LanguageLink::IsEnglish() ? texts[index].en : texts[index].ko, 2.0f);
}
