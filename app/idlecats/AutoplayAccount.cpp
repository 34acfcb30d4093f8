// The headless player's account visit: the settings, the account row, then the asked button of the account
// popup, confirmed where the popup asks. The flows end with the game quitting itself.

#include <algorithm>
#include <string_view>

#include "app/idlecats/Autoplay.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiSystem.h"
#include "foundation/Admin.h"
#include "hud/GameScreen.h"
#include "server/Popup_Account.h"
#include "stages/StageFlowManager.h"

namespace {
using autoplay::OpenPopup;

engine::Button* ShownButton(const engine::Ref<engine::Button>& ref) {
  engine::Button* button = ref.get();
  return button && button->gameObject()->activeInHierarchy() ? button : nullptr;
}

// The game has started and nothing of the start-up is in the way.
bool GameReady() {
  const Admin* admin = Admin::Instance();
  const StageFlowManager* flow = StageFlowManager::Instance();
  return admin && admin->isFirstStartCompleted && flow && !flow->IsProcessingFlow() &&
         !engine::SceneManager::GetSceneByName("Loading");
}
}  // namespace

bool Autoplay::IsAccountAction(const std::string& action) {
  return std::find(std::begin(kAccountActions), std::end(kAccountActions), std::string_view(action)) !=
         std::end(kAccountActions);
}

void Autoplay::AccountStep() {
  const bool justOpen = openMenu == Popup_Account::kTemplate;
  if ((!justOpen && accountAction.empty()) || accountVisit_ == AccountVisit::Done) return;
  const float now = engine::Time::unscaledTime();  // a logout freezes game time
  auto tap = [this](engine::Button* button) {
    if (!button) return false;
    engine::EventSystem::Click(*button);
    ++clicks_;
    return true;
  };
  if (accountVisit_ != AccountVisit::None && now < accountAt_) return;
  accountAt_ = now + kMailStepSeconds;
  Popup_Account* popup = OpenPopup<Popup_Account>();
  switch (accountVisit_) {
    case AccountVisit::None: {
      if (!GameReady()) {
        accountAt_ = -1;
        return;
      }
      engine::GameObject* settings = GameScreen::FindMenuButton("Btn_Setting");
      if (tap(settings ? settings->GetComponent<engine::Button>() : nullptr)) accountVisit_ = AccountVisit::Settings;
      return;
    }
    case AccountVisit::Settings: {
      engine::GameObject* row = engine::GameObject::Find("Btn_Account");
      if (!tap(row && row->activeInHierarchy() ? row->GetComponent<engine::Button>() : nullptr)) {
        accountVisit_ = AccountVisit::None;  // something closed the settings: open them again
        return;
      }
      accountVisit_ = AccountVisit::Popup;
      return;
    }
    case AccountVisit::Popup:
      if (!popup || !popup->linkCheckDone()) return;
      menuOpened_ = justOpen;
      accountVisit_ = justOpen ? AccountVisit::Done : AccountVisit::Action;
      return;
    case AccountVisit::Action: {
      if (!popup) {
        accountVisit_ = AccountVisit::None;
        return;
      }
      engine::Button* button = accountAction == "logout"   ? ShownButton(popup->btnLogout)
                               : accountAction == "delete" ? ShownButton(popup->btnDeleteAccount)
                                                           : ShownButton(popup->btnLoginGoogle);
      if (!tap(button)) engine::Log::Warning("autoplay: the account popup has no button for " + accountAction);
      accountVisit_ = AccountVisit::Confirm;
      accountAt_ = now + 0.5f;
      return;
    }
    case AccountVisit::Confirm:
      // The deletion asks first; a Google identity that holds an account offers the choice: this one stays.
      if (popup && accountAction == "delete") tap(ShownButton(popup->btnReconfirmDelete));
      if (Popup_ChangeAccount* choice = OpenPopup<Popup_ChangeAccount>()) {
        tap(ShownButton(choice->btnKeep));
        return;
      }
      if (accountAction == "delete" || !popup || !popup->isLoginInProgress) accountVisit_ = AccountVisit::Done;
      return;
    case AccountVisit::Done: return;
  }
}
