#pragma once
// The account popup of the game scene: a guest links the device's sign-in identity (Google, or Apple where
// the platform is an Apple phone that supports it), or takes the account that identity already holds (its
// save restored); the linked player logs out; any player deletes the account (after a reconfirm). Every
// completed switch, link, logout or deletion ends with the app quitting, so the next start logs in cleanly.
//
// Each flow is one routine on the popup. A flow that ends early clears the press guard and the blackout and
// shows the step's notice, so the buttons work again.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "server/LoginUtil.h"
#include "server/ServerAnswer.h"

class Popup_Account : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_Account";
  static constexpr float kNoticeSeconds = 2;

  // Which sign-in identity this device links: Apple on "IPhonePlayer" where Sign in with Apple is supported,
  // else this build's Google stand-in.
  enum class Identity { Google, Apple };
  static Identity CurrentIdentity();

  engine::Ref<engine::Button> btnLogout;
  engine::Ref<engine::Button> btnDeleteAccount;
  engine::Ref<engine::Button> btnLoginApple;
  engine::Ref<engine::Button> btnLoginGoogle;
  engine::Ref<engine::GameObject> googleLinedGo;  // linked marks
  engine::Ref<engine::GameObject> appleLinedGo;
  std::string cachedToken;   // the Apple identity token of the running flow
  std::string cachedUserId;  // the outside user id of the running flow
  bool isLoginInProgress = false;
  bool isGpgsLinked = false;
  bool isAppleLinked = false;
  engine::Ref<engine::GameObject> reconfirmDeleteGo;  // asked before a deletion
  engine::Ref<engine::Button> btnReconfirmDelete;
  engine::Ref<engine::Button> btnCancelDelete;

  static void Build(engine::GameObject& go);  // the template's layout
  static void RegisterTemplates();            // this popup and the account choice
  // Account-popup flows that reached their end (the quit) this run.
  static int ActionsEnded() { return actionsEnded_; }

  void Awake() override;      // binds the buttons
  void OnEnable() override;   // marks the link in progress; checks whether the identity is linked
  void OnDisable() override;  // clears the marks and the guard (the flows end with the object)

  void Login();
  void OnClick_CheckAppleLinked();  // the Apple link flow without the guard
  void Logout();
  void DeleteAccount();          // asks first
  void OnClickReconfirmDelete();  // the deletion itself
  void OnClickCancelDelete();
  bool linkCheckDone() const { return linkCheckDone_; }

 private:
  engine::Routine IeCheckLinked();
  engine::Routine IeGoogleLink();
  engine::Routine IeGoogleNewCode(bool takeExisting);
  engine::Routine IeGoogleSwitchOrLink(std::string code, bool takeExisting);
  engine::Routine IeAppleLink();
  engine::Routine IeAppleSwitchOrLink(bool takeExisting);
  static engine::Routine IeNext();  // the quit after a logout
  static engine::Routine IeDeleteAccount();
  // The login into the identity's account answered: on success the identity's keys, the session, the
  // restore and, once it has ended, the quit.
  engine::Routine IeSwitched(std::shared_ptr<ServerAnswer<PlayFab::LoginResult>> login, std::function<void()> keepIdentity,
                             const char* loadingNotice, float seconds);
  // The choice between the identity's account and this one; the decision turns the blackout on first.
  void OpenChoice(const LastSaveInfo& server, const LastSaveInfo& local, std::function<void(bool)> decided);
  void EndEarly(const std::string& notice);  // notice (when any), guard and blackout off
  static void Quit();                        // the flow's end

  bool linkCheckDone_ = false;
  bool decided_ = false;  // the choice was made: the blackout is on
  static inline int actionsEnded_ = 0;
};

// The account choice: the identity's existing account (line 0) against the current one (line 1). Taking the
// existing account replaces this device's progress, so it asks again first.
class Popup_ChangeAccount : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_ChangeAccount";

  std::function<void(bool)> onDecisionCallback;  // true: take the existing account
  LastSaveInfo lastServerSaveInfo;
  LastSaveInfo lastLocalSaveInfo;
  engine::Ref<engine::Text> loadData[2];
  engine::Ref<engine::Text> btnTmps[2];
  engine::Ref<engine::GameObject> reconfirmGo;
  engine::Ref<engine::Button> btnTake;   // shows the reconfirm panel
  engine::Ref<engine::Button> btnKeep;   // OnClickNo
  engine::Ref<engine::Button> btnReconfirmYes;
  engine::Ref<engine::Button> btnReconfirmNo;

  static void Build(engine::GameObject& go);
  // A record's line: name, "\nLv." + level, "\n" + its time "yyyyMMdd HH:mm:ss" or "시간 정보 없음".
  static std::string Line(const LastSaveInfo& info);

  void OnEnable() override;  // hides the reconfirm panel
  void Init(const LastSaveInfo& server, const LastSaveInfo& local, std::function<void(bool)> callback);
  void OnClickYes();
  void OnClickNo();
  void OnClickReconfirmYes();
  void OnClickReconfirmNo();

 private:
  void Fill();
  void Decide(bool takeExisting);
};
