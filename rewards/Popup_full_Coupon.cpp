/*
 * Redeems a typed coupon code through PlayFab. CodeProblem screens the code first, and a code that
 * passes sets _busy, which holds back further requests until one of the two callbacks clears it.
 * Success refreshes the inventory cache, empties the field and closes the popup, while an error
 * leaves both popup and text in place for another try.
 */
#include "rewards/Popup_full_Coupon.h"

#include "engine/base/Log.h"
#include "foundation/LanguageLink.h"
#include "foundation/Pooling.h"
#include "platform/PlayFabClientAPI.h"
#include "rewards/PlayFabInventory.h"
#include "ui/AlarmPopup.h"
#include "rewards/PoolReturn.h"

using namespace PlayFab;

std::optional<std::string> Popup_full_Coupon::CodeProblem(std::string_view code) {
  if (code.empty()) return "empty";
  // The limit counts bytes, not characters: a Hangul syllable takes 3 bytes in UTF-8, so 21 of
  // them (63 bytes) pass and 22 do not.
  if (code.size() > kMaxCodeBytes) return "too long";
  // The bytes are read as unsigned; as signed values, those from 0x80 up would be negative and
  // count as control characters.
  for (unsigned char c : code)
    if (c < 0x20 || c == 0x7f) return "control characters";
  return std::nullopt;
}

std::string Popup_full_Coupon::BadCodeText() {
  return LanguageLink::IsEnglish() ? "That is not a coupon code." : "올바른 쿠폰 코드가 아닙니다.";
}
std::string Popup_full_Coupon::RefusedText() {
  return LanguageLink::IsEnglish() ? "This coupon cannot be used." : "사용할 수 없는 쿠폰입니다.";
}
std::string Popup_full_Coupon::RedeemedText() {
  return LanguageLink::IsEnglish() ? "The coupon was redeemed!" : "쿠폰 사용이 성공하였습니다!";
}

void Popup_full_Coupon::Awake() {
  if (getBtn && getBtn->onClick.listenerCount() == 0)
    getBtn->onClick.AddListener([this] { RedeemCoupon(input ? input->text() : std::string()); });
  if (poolbtn && poolbtn->onClick.listenerCount() == 0) poolbtn->onClick.AddListener([this] { Close(); });
}

void Popup_full_Coupon::Close() {
  ReturnToPool(*this, pooling.get());
}

void Popup_full_Coupon::RedeemCoupon(const std::string& code) {
  if (_busy) return;  // a tap while the answer is out sends nothing more
  if (auto problem = CodeProblem(code)) {
    if (code.empty()) {
      engine::Log::Info("쿠폰 코드를 입력해주세요.");
    } else {
      engine::Log::Warning("쿠폰 코드 거부: " + *problem);
      AlarmPopup::Show(BadCodeText(), AlarmPopupType::Temporary, 2);
    }
    return;
  }
  // Set before the call, so that a callback can clear it however early it comes.
  _busy = true;
  engine::Ref<Popup_full_Coupon> self(this);
  PlayFabClientAPI::RedeemCoupon(
      {code, ""},
      [self](const RedeemCouponResult& result) {
        engine::Log::Info("쿠폰 사용 성공: 아이템 " + std::to_string(result.GrantedItems.size()) + "개");
        AlarmPopup::Show(RedeemedText(), AlarmPopupType::Temporary, 2);
        if (PlayFabInventory* cache = PlayFabInventory::Instance()) cache->Init();
        // The popup may be gone when the answer arrives. The toast and the cache refresh happen
        // regardless; only the popup's own state needs this check.
        if (Popup_full_Coupon* popup = self.get()) {
          popup->_busy = false;
          if (popup->input) popup->input->SetText("");
          popup->Close();
        }
      },
      [self](const PlayFabError& e) {
        engine::Log::Warning("쿠폰 사용 중 오류 발생: " + e.GenerateErrorReport());
        AlarmPopup::Show(RefusedText(), AlarmPopupType::Temporary, 2);
        if (Popup_full_Coupon* popup = self.get()) popup->_busy = false;
      });
}
