#pragma once
// The coupon screen: a code typed in is redeemed on the back end, whose items then arrive in the mail box.
// One request at a time; a code that cannot be a coupon is never sent.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

class Pooling;

class Popup_full_Coupon : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_full_Coupon";
  static constexpr size_t kMaxCodeBytes = 64;

  engine::Ref<engine::InputField> input;
  engine::Ref<engine::Button> getBtn;   // redeem
  engine::Ref<engine::Button> poolbtn;  // close
  engine::Ref<::Pooling> pooling;

  void Awake() override;
  // Sends the code unless it is empty (a log line only), too long or holds control characters (a toast), or a
  // request is out. Success: a toast, the mail box fetched, the popup closed; a refusal: a toast, it stays.
  void RedeemCoupon(const std::string& code);
  bool Busy() const { return _busy; }

  // Why a code cannot be sent ("empty", "too long", "control characters"); none for a code that can.
  static std::optional<std::string> CodeProblem(std::string_view code);
  // The toasts in the player's language.
  static std::string BadCodeText();
  static std::string RefusedText();
  static std::string RedeemedText();

 private:
  void Close();
  bool _busy = false;
};
