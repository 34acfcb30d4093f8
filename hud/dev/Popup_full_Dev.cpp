/*
 * Builds the developer panel in code and puts a button for it on the game screen. RegisterDevTools
 * registers Build as the panel's template and PlaceDevButton as a step of the "Game" scene; the
 * placed button opens the panel by its template name. Build lays out the rows, gives each tool
 * button its own component, and adds Popup_full_Dev last, on a switched-off object, because Awake
 * binds only the buttons it already holds.
 */
#include "hud/dev/Popup_full_Dev.h"

// Sections: the panel, the template, the game screen's button

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "foundation/UiPooling.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/SceneSteps.h"
#include "hud/dev/AdminGameSpeed.h"
#include "hud/dev/CapturedImage.h"
#include "hud/dev/DataDeletion.h"
#include "hud/dev/ReadKeyTester.h"
#include "hud/dev/TimeController.h"
#include "server/MessageSender.h"
#include "server/PlayFabLogin.h"
#include "ui/MenuOpener.h"
#include "ui/UiBuilder.h"

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

// ---- the panel

void Popup_full_Dev::Awake() {
  if (getBtn && getBtn->onClick.GetPersistentEventCount() == 0)
    getBtn->onClick.AddListener([this] {
      // An unset input reads as empty text, so it ends in the same log line as an empty field and
      // nothing is sent.
      const std::string text = input ? input->text() : std::string();
      if (text.empty()) engine::Log::Info("메세지를 입력해주세요.");
      else SendMsg(text);
    });
  if (poolbtn && poolbtn->onClick.GetPersistentEventCount() == 0)
    poolbtn->onClick.AddListener([this] {
      // With a pool link the panel is closed through it; without one it is just hidden.
      if (pooling) pooling->SetPooling();
      else gameObject()->SetActive(false);
    });
}

void Popup_full_Dev::SendMsg(const std::string& text) {
  const PlayFabLogin* login = PlayFabLogin::Instance();
  // Without a login instance the part before the slash is empty, so "hello" goes out as "/hello".
  MessageSender::SendMsg((login ? login->displayId : std::string()) + "/" + text, WebHookType::ToDev);
  if (input) input->SetText("");
}

// ---- the template: the message row, the three tool buttons, the speed keys' line, close

namespace {
constexpr Color kSheet{0.07f, 0.08f, 0.13f, 0.96f};
constexpr Color kTool{0.22f, 0.38f, 0.72f, 1};
constexpr Color kDanger{0.72f, 0.2f, 0.2f, 1};

// Makes one 380 by 110 button, placed by its centre relative to the parent's centre. The columns
// at -410, 0 and 410 leave gaps of 30 and reach 410 + 190 = 600 to each side, inside the panel's
// half width of 650.
engine::Button* ToolButton(RectTransform* parent, const char* name, const char* ko, const char* en, Color color,
                           engine::Vector2 position) {
  RectTransform* rect = UiBuilder::Place(name, parent, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {380, 110}, position);
  UiBuilder::Panel(rect, color);
  UiBuilder::Caption(rect, ko, en, 34);
  return rect->gameObject()->AddComponent<engine::Button>();
}
}  // namespace

void Popup_full_Dev::Build(engine::GameObject& go) {
  // The cast is unchecked, so the object handed in must already carry a RectTransform.
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1300, 760});
  UiBuilder::Panel(&rect, kSheet);
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::TopCenter, PivotPreset::TopCenter, {1000, 100}, {0, -24});
  UiBuilder::Caption(title, "개발자 도구", "Developer tools", 56)->SetBold(true);

  // The message to the developers.
  RectTransform* inputRect = UiBuilder::Place("InputField", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft, {880, 100}, {50, -160});
  UiBuilder::Panel(inputRect, Color{0.95f, 0.95f, 0.97f, 1});
  auto* field = inputRect->gameObject()->AddComponent<engine::InputField>();
  // The typed text and the hint are two labels over the same area with equal size, alignment and
  // margin, so the hint stands exactly where typing begins.
  engine::Text* typed = UiBuilder::Label(inputRect, "", 34, engine::TextAlign::Left, 20);
  typed->SetColor(Color{0.1f, 0.1f, 0.12f, 1});
  engine::Text* hint = UiBuilder::Caption(inputRect, "개발자에게 보낼 메시지", "A message to the developers", 34,
                                          engine::TextAlign::Left, 20);
  hint->SetColor(Color{0.5f, 0.5f, 0.55f, 1});
  field->textComponent = typed;
  field->placeholder = hint;
  // The limit covers the typed text only; SendMsg puts the display id and the slash in front of it
  // afterwards.
  field->characterLimit = 200;
  RectTransform* sendRect = UiBuilder::Place("Btn_Send", &rect, AnchorPreset::TopRight, PivotPreset::TopRight, {300, 100}, {-50, -160});
  UiBuilder::Panel(sendRect, kTool);
  UiBuilder::Caption(sendRect, "보내기", "Send", 38);
  auto* send = sendRect->gameObject()->AddComponent<engine::Button>();

  // The tools, each on its own button.
  engine::Button* capture = ToolButton(&rect, "Btn_CaptureScreen", "스크린샷 업로드", "Upload screenshot", kTool, {-410, 20});
  capture->gameObject()->AddComponent<CapturedImage>()->thisBtn = capture;
  engine::Button* readKey = ToolButton(&rect, "Btn_ReadKeyTest", "서버 함수 확인", "Check server function", kTool, {0, 20});
  auto* tester = readKey->gameObject()->AddComponent<ReadKeyTester>();
  // ReadKeyTester binds no button itself, unlike the components on the two neighbouring buttons,
  // so its click is wired here.
  readKey->onClick.AddPersistentListener([tester] { tester->RunReadKeyTest(); });
  engine::Button* wipe = ToolButton(&rect, "Btn_DeleteAllData", "유저 데이터 전체 삭제", "Delete all user data", kDanger, {410, 20});
  // DataDeletion looks for a button on its own object when `btn` is empty, so it finds this same
  // one even if its Awake runs before the assignment.
  wipe->gameObject()->AddComponent<DataDeletion>()->btn = wipe;

  // Only a reminder: the keys are handled by the TimeController on the game screen's button, not
  // by this panel.
  RectTransform* keys = UiBuilder::Place("SpeedKeys", &rect, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {1200, 80}, {0, -120});
  UiBuilder::Caption(keys, "게임 속도: A 느리게 · S 빠르게 · D 원래대로", "Game speed: A slower · S faster · D normal", 34);

  RectTransform* closeRect = UiBuilder::Place("Btn_Close", &rect, AnchorPreset::BottonCenter, PivotPreset::BottomCenter, {320, 100}, {0, 36});
  UiBuilder::Panel(closeRect, kDanger);
  UiBuilder::Caption(closeRect, "닫기", "Close", 40);
  auto* close = closeRect->gameObject()->AddComponent<engine::Button>();

  go.AddComponent<AdminGameSpeed>();
  auto* link = ::AddUiPooling(go);  // closes with every popup
  // The state is remembered and put back at the end, so an object that came in inactive is not
  // switched on by being built.
  const bool active = go.activeSelf();
  go.SetActive(false);  // the panel wakes with its parts set
  auto* panel = go.AddComponent<Popup_full_Dev>();
  panel->input = field;
  panel->getBtn = send;
  panel->poolbtn = close;
  panel->pooling = link;
  go.SetActive(active);
}

// ---- the game screen's button: in the lower right corner beside the menu bar; the game-speed keys live on it

namespace {
void PlaceDevButton(engine::Scene&) {
  engine::GameObject* sleep = engine::GameObject::Find("Btn_SleepMode");
  // Btn_SleepMode supplies the parent, so without it no button is placed. Finding a developer
  // button already there ends the step too, so a repeated run does not add a second one.
  if (!sleep || engine::GameObject::Find(Popup_full_Dev::kButton)) return;
  RectTransform* rect = UiBuilder::Place(Popup_full_Dev::kButton, sleep->transform().parent(), AnchorPreset::BottomRight,
                                         PivotPreset::BottomRight, {150, 80}, {-20, 30});
  engine::GameObject& go = *rect->gameObject();
  go.SetActive(false);  // every value is set before the opener first wakes
  UiBuilder::Panel(rect, Color{0.45f, 0.2f, 0.5f, 0.92f});
  UiBuilder::Caption(rect, "개발", "Dev", 32);
  auto* opener = go.AddComponent<MenuOpener>();
  opener->menuName = Popup_full_Dev::kTemplate;
  opener->menuBtn = go.AddComponent<engine::Button>();
  opener->beforeCloseUi = true;
  // Sits on this button rather than on the panel, so the speed keys also work while the panel is
  // closed.
  go.AddComponent<TimeController>();
  go.SetActive(true);
}
}  // namespace

void RegisterDevTools() {
  PoolSoManager::RegisterUiTemplate(Popup_full_Dev::kTemplate, Popup_full_Dev::Build);
  SceneSteps::Add("Game", PlaceDevButton);
}
