#pragma once
// The small screens of the title: the maintenance and version popups, the store-link button, the terms
// panel and the login choice.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// Opens the store and community pages where the platform has them; the popups' buttons call these.
class StoreLinks {
 public:
  static inline std::string GoogleStoreKey = "https://play.google.com/store/apps/details?id=com.idlecats.game";
  static inline std::string CafeUrl = "https://cafe.naver.com/idlecats";
  static inline std::string platform = "Linux";  // "Android", "IPhonePlayer", "WindowsEditor", …
  static void Open(const std::string& url);  // the warning line where no store can be opened
};

class Maintenance : public engine::Component {
 public:
  engine::Ref<engine::Text> descTmp;
  void Init(const std::string& text);  // the maintenance message (empty: an empty line)
  void GoStore() { StoreLinks::Open(StoreLinks::GoogleStoreKey); }
  void GoCafe() { StoreLinks::Open(StoreLinks::CafeUrl); }
  void Quit();  // quits the game: nothing else is possible during maintenance
};

class PopupVersion : public engine::Component {
 public:
  void GoStore() { StoreLinks::Open(StoreLinks::GoogleStoreKey); }
  void GoCafe() { StoreLinks::Open(StoreLinks::CafeUrl); }
  void Quit();  // quits the game: the old version cannot enter
};

class VersionPopup : public engine::Component {
 public:
  engine::Ref<engine::Button> thisBtn;
  std::string StoreUrl;
  void MoveStore() { StoreLinks::Open(StoreUrl); }
  void Initialization() {}
};

class TermsAndConditions : public engine::Component {
 public:
  bool isTermsAgreed = false;
  bool isGameDataConsent = false;
  engine::Ref<engine::Toggle> termsAgreedToggle;
  engine::Ref<engine::Toggle> gameDataConsentToggle;

  void TermsAgreed() { isTermsAgreed = !isTermsAgreed; }
  void GameDataConsent() { isGameDataConsent = !isGameDataConsent; }
  void AgreeAll();
  void AgreeAllAndClose();
};

class SelectLogin : public engine::Component {
 public:
  engine::Ref<engine::GameObject> googleGo;
  engine::Ref<engine::GameObject> appleGo;
  engine::Ref<engine::Button> guestBtn;
  void Start() override;  // the Apple button stays hidden, Google shows
};
