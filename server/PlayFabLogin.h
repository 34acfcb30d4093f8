#pragma once
// Signs the player in to the back end and holds the identity the rest of the game reads: the player id, the
// display name and which outside identity the session came from. Made in the title scene, kept across
// scene loads. At creation it starts the automatic flow (a saved Google login, else the saved guest, else
// the login choice); the title's buttons call the Google, Apple and guest flows.
//
// Device keys: "PlayFabSession" holds the public session identifier of the last login, never the ticket,
// and "Token" (the Apple identity token) is a plain write too: neither travels with the whole save.

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/LiveObjects.h"
#include "foundation/Singleton.h"
#include "platform/PlayFabModels.h"

enum class LoginPlatformType : int32_t { None = 0, Apple = 1, Google = 2 };

class NicknameManager;

// The screen the login runs on (the title's start-up): the login shows and hides its panels and writes its
// progress there, knowing it only through this, so the start-up calls the login and never the reverse.
class LoginScreen {
 public:
  virtual bool ContentReady() const = 0;  // the content is up to date: the automatic flow may begin
  virtual void SetDebug(const std::string& text) = 0;
  virtual void AppendDebug(const std::string& text) = 0;
  virtual engine::GameObject* LoginChoice() const = 0;
  virtual engine::Ref<engine::GameObject> Terms() const = 0;

 protected:
  ~LoginScreen() = default;
};

class PlayFabLogin : public Singleton<PlayFabLogin> {
 public:
  static constexpr const char* kAnonIdKey = "anon_id";                 // the guest custom id (registered save)
  static constexpr const char* kPlayFabSessionKey = "PlayFabSession";  // own session identifier (plain write)
  static constexpr int kAccountInfoTries = 3;                          // GetAccountInfo, 1 s apart

  // ---- state others read
  LoginPlatformType loginPlatformType = LoginPlatformType::None;  // None: guest (custom id)
  bool isSuccess = false;  // logged in and the display name is known
  std::string displayId;   // the display name (nickname)
  std::string playfabId;   // the back-end player id
  std::string buildVer;    // the app version, taken at creation

  engine::Ref<engine::Component> screen;         // the title's start-up, a LoginScreen (found when unset)
  engine::Ref<NicknameManager> nicknameManager;  // the title's nickname panel

  // ---- what the login asks of the code above it, which fills these as the program starts: the login
  // includes neither the title's start-up nor the save sync.
  static inline LoginScreen* (*titleStartup)() = nullptr;  // the title's start-up as its Instance finds it
  static inline void (*restoreSave)() = nullptr;           // starts the restore of the server's save
  // Failed tries to reach the server (a catalogue that cannot load, a login without answer); a headless run
  // gives up after a few. The start-up counts its own tries here too.
  static inline int failedServerTries = 0;

  bool IsLoggedIn() const { return isSuccess; }
  static bool IsSignedIn() {  // the live login has succeeded
    const PlayFabLogin* login = engine::FindLiveObjectOfType<PlayFabLogin>();
    return login && login->isSuccess;
  }
  const std::string& PlayFabID() const { return playfabId; }
  const std::string& DisplayID() const { return displayId; }
  LoginPlatformType GetLoginPlatformType() const { return loginPlatformType; }

  void Awake() override;  // kept across scene loads; takes the app version; starts the automatic flow
  void Start() override;  // activates Google Play Games

  // ---- login-choice buttons
  void OnGoogleLoginClick();
  void FirstAppleLogin();
  // The guest button: with a saved guest id, logs in with it and keeps the device's data; else wipes the
  // device keys and makes a new guest.
  void NonMemberLogin();

  // ---- login
  engine::Routine LoginWithCustomId();  // the guest login with GetOrCreateAnonID, account created when missing
  // Asks for the account info (3 tries, 1 s apart); a named account completes the login, an unnamed one
  // opens the nickname panel; when every try fails the login choice shows again.
  void CheckDisplayName();
  static std::string GetOrCreateAnonID();  // 128 random bits as 32 lower-case hex digits, saved when absent
  // A progress line of the login: to the log and, on the title, a new line of its debug text.
  void DebugAndText(const std::string& text);

 private:
  engine::Routine IeGoogleLoginFlow();
  engine::Routine IeLoginWithGoogleAuthCode(std::string code, std::function<void(bool, std::string)> callback);
  engine::Routine IeGoogleLogin();
  engine::Routine IeAppleLogin();
  engine::Routine IeCheckDisplayName();
  engine::Routine IeWaitNickName();
  engine::Routine IeGuestLogin(std::string customId, bool createAccount);
  void OnLoginSuccess(const PlayFab::LoginResult& result);
  void OnLoginFailure(const PlayFab::PlayFabError& error);
  void ShowLoginChoice(bool on);
  void KeepGoogleUser();  // the Google user id (saved) and the login mark, so the next start takes this account
  void ShowNicknamePanel(bool on);
  LoginScreen* Screen();

  std::string _cachedToken;
  std::string _cachedUserId;
  std::string _sessionTicket;   // the session id of the current login (the ticket stays in the client)
  std::string _serverAuthCode;  // nothing sets it: the saved Google login fetches a fresh code
};
