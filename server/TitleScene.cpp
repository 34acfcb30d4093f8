/*
 * Builds the title's object tree in one pass and wires it together. Small helpers place a
 * rectangle and put a button, line or toggle on it; the panel builders combine these and hand back
 * the object or component that others need. BuildTitleScene makes the login first, because the
 * login choice binds its buttons to it, and fills the start-up manager while that object is
 * inactive. The two gate popups are not built here: the start-up manager gets functions that build
 * them when called.
 */
#include "server/TitleScene.h"

// Sections: helpers, screen, panels, popups, managers.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Toggle.h"
#include "server/AppleLoginManager.h"
#include "server/GameDataSyncManager.h"
#include "server/NicknameManager.h"
#include "server/PlayFabLogin.h"
#include "server/StartupManager.h"
#include "server/TitlePanels.h"
#include "server/Top3StageRank.h"
#include "ui/UiBuilder.h"

using namespace engine;

namespace {
// ---- helpers

const Color kPanel{0.10f, 0.10f, 0.16f, 0.94f};
const Color kButton{0.95f, 0.62f, 0.22f, 1};
const Color kGoogle{0.26f, 0.52f, 0.96f, 1};
const Color kGuest{0.35f, 0.70f, 0.42f, 1};

// Decided at compile time, so a build without IDLECATS_DEV_TOOLS cannot switch the lines on
// through this function.
bool TitleShowsDebugLines() {
#ifdef IDLECATS_DEV_TOOLS
  return true;
#else
  return false;
#endif
}

// The choice is made at the moment of the call. Panels built with the scene keep the text picked
// then, while a gate popup picks its text when it is opened.
std::string Pick(const char* ko, const char* en) { return StartupManager::TitleText(ko, en); }

// Returns the button with no listener; each caller attaches its own. The offset counts from the
// chosen anchor to the button's centre, and the default anchor is the parent's middle.
Button* MakeButton(Transform* parent, const std::string& name, const std::string& caption, Vector2 size, Vector2 at,
                   Color color, AnchorPreset anchor = AnchorPreset::MiddleCenter) {
  RectTransform* rect = UiBuilder::Place(name, parent, anchor, PivotPreset::MiddleCenter, size, at);
  UiBuilder::Panel(rect, color);
  auto* button = rect->gameObject()->AddComponent<Button>();
  UiBuilder::Label(rect, caption, 40, TextAlign::Center, 8);
  return button;
}

// The line starts empty: a caller either sets its text at once or keeps the pointer for later
// messages. The default anchor is the bottom of the screen, so lines inside a panel must pass
// MiddleCenter or their offsets would count from the wrong edge.
Text* MakeLine(Transform* parent, const std::string& name, Vector2 size, Vector2 at, float fontSize,
               AnchorPreset anchor = AnchorPreset::BottonCenter, TextAlign align = TextAlign::Center) {
  RectTransform* rect = UiBuilder::Place(name, parent, anchor, PivotPreset::MiddleCenter, size, at);
  return UiBuilder::Label(rect, "", fontSize, align, 0);
}

Toggle* MakeToggle(Transform* parent, const std::string& name, const std::string& caption, Vector2 at) {
  RectTransform* row = UiBuilder::Place(name, parent, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {900, 90}, at);
  // The box is 64 wide and centred 50 from the row's left edge, so it covers 18 to 82. The caption
  // starts at 110 and is 780 wide, ending at 890 inside the 900 row.
  RectTransform* box = UiBuilder::Place("Box", row, AnchorPreset::MiddleLeft, PivotPreset::MiddleCenter, {64, 64}, {50, 0});
  UiBuilder::Panel(box, {0.9f, 0.9f, 0.9f, 1});
  // Stretched over the box and 16 smaller each way: a 48 by 48 mark with a rim of 8 on every side.
  RectTransform* mark = UiBuilder::Place("Check", box, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-16, -16}, {0, 0});
  Image* check = UiBuilder::Panel(mark, kGuest);
  check->SetRaycastTarget(false);
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->SetGraphic(check);
  // Off to begin with, as the flags in TermsAndConditions are. Their handlers invert instead of
  // copying the toggle's value, so box and flag must start out equal.
  toggle->SetIsOnWithoutNotify(false);
  RectTransform* label = UiBuilder::Place("Caption", row, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {780, 90}, {110, 0});
  UiBuilder::Label(label, caption, 36, TextAlign::Left, 0);
  return toggle;
}

// ---- panels

GameObject* BuildTerms(Transform* canvas) {
  RectTransform* rect = UiBuilder::Place("TermsAndConditions", canvas, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                         {1100, 640}, {0, 0});
  UiBuilder::Panel(rect, kPanel);
  auto* terms = rect->gameObject()->AddComponent<TermsAndConditions>();
  MakeLine(rect, "Title", {1000, 100}, {0, 250}, 52, AnchorPreset::MiddleCenter)->SetText(Pick("<b>이용약관</b>", "<b>Terms</b>"));
  terms->termsAgreedToggle = MakeToggle(rect, "TermsAgreed", Pick("서비스 이용약관에 동의합니다 (필수)", "I agree to the terms of service (required)"), {0, 110});
  terms->gameDataConsentToggle = MakeToggle(rect, "GameDataConsent", Pick("게임 데이터 수집에 동의합니다 (필수)", "I agree to the collection of game data (required)"), {0, 0});
  // The new value is ignored: one change of the toggle is one flip of the flag. A second listener
  // of this kind would flip it back. The captured pointer is a component of the very panel that
  // holds the toggles, so listener and target belong to one object tree.
  terms->termsAgreedToggle->onValueChanged.AddPersistentListener([terms](bool) { terms->TermsAgreed(); });
  terms->gameDataConsentToggle->onValueChanged.AddPersistentListener([terms](bool) { terms->GameDataConsent(); });
  Button* all = MakeButton(rect, "AgreeAllAndClose", Pick("모두 동의하고 시작", "Agree to all and start"), {640, 120}, {0, -200}, kButton);
  all->onClick.AddPersistentListener([terms] { terms->AgreeAllAndClose(); });
  // Hidden only after everything is attached; the caller passes the object to the start-up manager
  // as termsAndConditions.
  rect->gameObject()->SetActive(false);
  return rect->gameObject();
}

GameObject* BuildLoginChoice(Transform* canvas, PlayFabLogin* login) {
  RectTransform* rect = UiBuilder::Place("SelectLogin", canvas, AnchorPreset::BottonCenter, PivotPreset::BottomCenter,
                                         {900, 360}, {0, 180});
  UiBuilder::Panel(rect, kPanel);
  auto* select = rect->gameObject()->AddComponent<SelectLogin>();
  MakeLine(rect, "Title", {800, 80}, {0, 130}, 44, AnchorPreset::MiddleCenter)->SetText(Pick("로그인", "Sign in"));
  // The buttons stack in a column that closes up over a hidden one (Apple's, not offered here).
  RectTransform* column = UiBuilder::Place("Buttons", rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                           {640, 210}, {0, -40});
  auto* stack = column->gameObject()->AddComponent<VerticalLayoutGroup>();
  // Two visible buttons fill the column exactly: 100 + 10 + 100 = 210. With all three showing they
  // would need 320 and run past it, so a third choice needs a taller column and panel.
  stack->spacing = 10;
  stack->childAlignment = TextAnchor::UpperCenter;
  // The zero offsets of these three buttons do not matter, since the layout group sets their
  // places. Their order of creation is their order from top to bottom.
  Button* google = MakeButton(column, "GoogleLogin", "Google Play Games", {640, 100}, {0, 0}, kGoogle);
  Button* apple = MakeButton(column, "AppleLogin", "Sign in with Apple", {640, 100}, {0, 0}, {0.1f, 0.1f, 0.1f, 1});
  Button* guest = MakeButton(column, "GuestLogin", Pick("게스트", "Guest"), {640, 100}, {0, 0}, kGuest);
  select->googleGo = google->gameObject();
  select->appleGo = apple->gameObject();
  apple->gameObject()->SetActive(false);  // Sign in with Apple is not offered on this platform
  select->guestBtn = guest;
  // The login sits on an object of its own, outside this panel, so the listeners hold a Ref and
  // test it at each click instead of keeping a bare pointer.
  Ref<PlayFabLogin> target(login);
  google->onClick.AddPersistentListener([target] { if (PlayFabLogin* l = target.get()) l->OnGoogleLoginClick(); });
  apple->onClick.AddPersistentListener([target] { if (PlayFabLogin* l = target.get()) l->FirstAppleLogin(); });
  guest->onClick.AddPersistentListener([target] { if (PlayFabLogin* l = target.get()) l->NonMemberLogin(); });
  // Still active when returned, unlike the terms and nickname panels, which their builders hide.
  return rect->gameObject();
}

// Returns the component and not its object, because the login keeps it as nicknameManager. The
// popup itself is left hidden.
NicknameManager* BuildNickname(Transform* canvas) {
  RectTransform* rect = UiBuilder::Place("NicknamePopup", canvas, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                         {1000, 560}, {0, 0});
  UiBuilder::Panel(rect, kPanel);
  auto* nickname = rect->gameObject()->AddComponent<NicknameManager>();
  MakeLine(rect, "Title", {900, 90}, {0, 200}, 48, AnchorPreset::MiddleCenter)->SetText(Pick("<b>닉네임 만들기</b>", "<b>Choose a nickname</b>"));
  RectTransform* inputRect = UiBuilder::Place("NicknameInput", rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter,
                                              {700, 110}, {0, 60});
  UiBuilder::Panel(inputRect, {0.95f, 0.95f, 0.97f, 1});
  auto* input = inputRect->gameObject()->AddComponent<InputField>();
  input->characterLimit = 16;  // room to type a wrong name and see why it is refused
  Text* typed = UiBuilder::Label(inputRect, "", 48, TextAlign::Center, 12);
  typed->SetColor({0.1f, 0.1f, 0.15f, 1});
  Text* hint = UiBuilder::Label(inputRect, Pick("한글·영문·숫자 1~8자", "1-8 letters or digits"), 40, TextAlign::Center, 12);
  hint->SetColor({0.55f, 0.55f, 0.6f, 1});
  // Both labels lie over the same box: the field writes the typed text into one and uses the other
  // as the prompt for an empty field.
  input->textComponent = typed;
  input->placeholder = hint;
  nickname->nicknameInputField = input;
  // Empty until the nickname manager has a result to report.
  nickname->resultText = MakeLine(rect, "Result", {900, 80}, {0, -50}, 34, AnchorPreset::MiddleCenter);
  Button* confirm = MakeButton(rect, "Confirm", Pick("확인", "OK"), {420, 110}, {0, -180}, kButton);
  confirm->onClick.AddPersistentListener([nickname] { nickname->CheckAndRegisterNickname(); });
  rect->gameObject()->SetActive(false);
  return nickname;
}

Top3StageRank* BuildTop3(Transform* canvas) {
  RectTransform* rect = UiBuilder::Place("Top3StageRank", canvas, AnchorPreset::TopRight, PivotPreset::TopRight,
                                         {520, 260}, {-40, -40});
  // The component sits on the outer rectangle and is given only the child as its content. It hides
  // and shows that child, while its own object, which carries the waiting coroutine, stays active.
  auto* top = rect->gameObject()->AddComponent<Top3StageRank>();
  RectTransform* content = UiBuilder::Place("Content", rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  UiBuilder::Panel(content, {0, 0, 0, 0.45f})->SetRaycastTarget(false);
  MakeLine(content, "Title", {480, 60}, {0, 100}, 34, AnchorPreset::MiddleCenter)->SetText("TOP 3");
  // The labels sit at 40, -16 and -72, each 56 high, so they touch without overlapping and the
  // last ends at -100, inside the panel's lower edge at -130. Their order in names is the order of
  // the ranking entries.
  for (int i = 0; i < 3; ++i)
    top->names.push_back(MakeLine(content, "Name" + std::to_string(i + 1), {480, 56}, {0, 40.0f - 56 * i}, 32,
                                  AnchorPreset::MiddleCenter));
  top->content = content->gameObject();
  return top;
}

// ---- popups

GameObject* BuildGatePopup(Transform* canvas, const std::string& name, const std::string& title, bool maintenance) {
  // One layout serves both popups; the flag chooses the component and who supplies the message.
  RectTransform* rect = UiBuilder::Place(name, canvas, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {1200, 640}, {0, 0});
  rect->SetLocalScale({1, 1, 1});
  UiBuilder::Panel(rect, kPanel);
  MakeLine(rect, "Title", {1100, 100}, {0, 230}, 52, AnchorPreset::MiddleCenter)->SetText(title);
  Text* desc = MakeLine(rect, "Desc", {1100, 240}, {0, 40}, 38, AnchorPreset::MiddleCenter);
  // Maintenance and PopupVersion have equal method names but no shared base that declares them, so
  // the lambda takes either type through auto. It captures by reference and is used only before
  // this function returns; the click listeners outlive it and therefore copy the popup pointer.
  // The buttons are 320 wide and 360 apart, which leaves gaps of 40.
  auto bind = [&](auto* popup) {
    MakeButton(rect, "Store", Pick("스토어", "Store"), {320, 110}, {-360, -220}, kGoogle)->onClick.AddPersistentListener([popup] { popup->GoStore(); });
    MakeButton(rect, "Cafe", Pick("카페", "Community"), {320, 110}, {0, -220}, kGuest)->onClick.AddPersistentListener([popup] { popup->GoCafe(); });
    MakeButton(rect, "Quit", Pick("종료", "Quit"), {320, 110}, {360, -220}, kButton)->onClick.AddPersistentListener([popup] { popup->Quit(); });
  };
  if (maintenance) {
    auto* popup = rect->gameObject()->AddComponent<Maintenance>();
    // The description stays empty here: it is filled by Maintenance::Init with the message of the
    // day. The version popup has a fixed text instead.
    popup->descTmp = desc;
    bind(popup);
  } else {
    desc->SetText(Pick("새 버전이 나왔습니다. 스토어에서 업데이트해 주세요.", "A new version is out: please update it from the store."));
    bind(rect->gameObject()->AddComponent<PopupVersion>());
  }
  return rect->gameObject();
}
}  // namespace

// ---- screen and managers

void BuildTitleScene(Scene&) {
  GameObject* canvasGo = GameObject::Create<RectTransform>("TitleCanvas");
  canvasGo->AddComponent<Canvas>();
  Transform* canvas = &canvasGo->transform();

  // The first child of the canvas, stretched over all of it; everything made later comes after it.
  // It takes no raycasts, so a press on the bare background does not land on the art.
  RectTransform* back = UiBuilder::Place("TitleArt", canvas, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {0, 0}, {0, 0});
  Image* art = UiBuilder::Panel(back, {0.17f, 0.11f, 0.31f, 1});  // the art's night sky until it has loaded
  art->SetRaycastTarget(false);
  RectTransform* logoRect = UiBuilder::Place("Logo", canvas, AnchorPreset::TopCenter, PivotPreset::TopCenter, {900, 380}, {0, -60});
  Image* logo = UiBuilder::Panel(logoRect, Color::white());
  logo->SetRaycastTarget(false);
  // Until it is given a picture the logo is a plain white rectangle, so it starts hidden.
  logoRect->gameObject()->SetActive(false);

  // The managers the title keeps for the game: made before the screen's own manager starts.
  PlayFabLogin* login = PlayFabLogin::Instance();
  // A login or sync manager that is already alive is reused, so coming back to the title does not
  // make a second one beside it.
  if (!login) login = GameObject::Create("PlayFabLogin")->AddComponent<PlayFabLogin>();
  if (!GameDataSyncManager::Instance()) GameObject::Create("GameDataSyncManager")->AddComponent<GameDataSyncManager>();
  GameObject::Create("AppleLoginManager")->AddComponent<AppleLoginManager>();

  GameObject* managerGo = GameObject::Create("StartupManager");
  // Fields an editor sets before creation: the components are attached inactive, then shown.
  managerGo->SetActive(false);
  // The fields below can be filled in any order, but all of them before the object is activated at
  // the end.
  auto* startup = managerGo->AddComponent<StartupManager>();
  startup->canvas = canvas;
  startup->logoImage = logo;
  startup->titleArt = art;
  RectTransform* barRect = UiBuilder::Place("DownSlider", canvas, AnchorPreset::BottonCenter, PivotPreset::BottomCenter,
                                            {1400, 34}, {0, 110});
  startup->downSlider = UiBuilder::Bar(barRect, {0.15f, 0.15f, 0.2f, 0.9f}, {0.95f, 0.62f, 0.22f, 1});
  startup->downValText = MakeLine(canvas, "DownValText", {1400, 60}, {0, 70}, 36);
  startup->sizeInfoText = MakeLine(canvas, "SizeInfoText", {1400, 60}, {0, 180}, 36);
  // Centred at 470 by 560 from the bottom left corner, the block covers 20 to 920 across and 350
  // to 770 up.
  startup->debugTmp = MakeLine(canvas, "DebugTmp", {900, 420}, {470, 560}, 24, AnchorPreset::BottomLeft, TextAlign::Left);
  // The sign-in trace keeps its lines, but only a development build shows them.
  startup->debugTmp->gameObject()->SetActive(TitleShowsDebugLines());
  Button* download = MakeButton(canvas, "DownLoadBtn", Pick("다운로드", "Download"), {520, 120}, {0, 300}, kButton,
                                AnchorPreset::BottonCenter);
  // The click goes through a Ref, so it does nothing once the start-up manager is gone.
  Ref<StartupManager> target(startup);
  download->onClick.AddPersistentListener([target] { if (StartupManager* s = target.get()) s->Button_DownLoad(); });
  startup->downLoadBtn = download->gameObject();
  // Same size and place as the download button: showing both at once would lay one exactly over
  // the other.
  Button* start = MakeButton(canvas, "GameStartBtn", Pick("게임 시작", "Start"), {520, 120}, {0, 300}, kButton, AnchorPreset::BottonCenter);
  startup->gameStartBtn = start->gameObject();
  startup->termsAndConditions = BuildTerms(canvas);
  startup->selectLoginGo = BuildLoginChoice(canvas, login);
  NicknameManager* nickname = BuildNickname(canvas);
  BuildTop3(canvas);
  // Each call builds a fresh popup under the given parent and returns its object, so the caller
  // should keep the result and not call again to find it.
  startup->maintenancePopup = [](Transform* under) { return BuildGatePopup(under, "Maintenance", Pick("<b>점검 중</b>", "<b>Maintenance</b>"), true); };
  startup->versionPopup = [](Transform* under) { return BuildGatePopup(under, "PopupVersion", Pick("<b>업데이트</b>", "<b>Update</b>"), false); };

  // A reused login may still refer to an earlier title's screen and nickname popup; both are
  // replaced here, before the new start-up manager runs.
  login->screen = startup;
  login->nicknameManager = nickname;
  // Must stay last: from here on the start-up manager can run, and it may reach for any field,
  // panel or login link set above.
  managerGo->SetActive(true);
}
