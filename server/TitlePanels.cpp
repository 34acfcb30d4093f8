/*
 * Carries out what the title's small screens ask for; each widget reference is tested on its own,
 * so a null one is skipped while the rest of the method still runs.
 */
#include "server/TitlePanels.h"

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

void StoreLinks::Open(const std::string& url) {
  if (platform == "Android" || platform == "WindowsEditor") {
    engine::Log::Info("open: " + url);
    return;
  }
  if (platform == "IPhonePlayer" || platform == "OSXEditor") return;
  engine::Log::Warning(engine::Format("현재 플랫폼({0})에서는 스토어 링크를 열 수 없습니다.", platform));
}

void Maintenance::Init(const std::string& text) {
  if (engine::Text* desc = descTmp.get()) desc->SetText(text);
}

void Maintenance::Quit() { engine::Application::Quit(); }
void PopupVersion::Quit() { engine::Application::Quit(); }

void TermsAndConditions::AgreeAll() {
  // The toggles' own handlers flip the flags; both end on.
  if (engine::Toggle* t = termsAgreedToggle.get()) t->SetIsOnWithoutNotify(true);
  if (engine::Toggle* t = gameDataConsentToggle.get()) t->SetIsOnWithoutNotify(true);
  // Set outright: the silent toggle changes above run no handler, and a handler only inverts its
  // flag, so a box already ticked by hand would end up false.
  isTermsAgreed = true;
  isGameDataConsent = true;
}

void TermsAndConditions::AgreeAllAndClose() {
  AgreeAll();
  gameObject()->SetActive(false);
}

void SelectLogin::Start() {
  if (engine::GameObject* apple = appleGo.get()) apple->SetActive(false);
  if (engine::GameObject* google = googleGo.get()) google->SetActive(true);
}
