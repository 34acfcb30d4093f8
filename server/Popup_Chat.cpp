/*
 * Builds the chat window in code and runs it as a single live object, reached through Instance.
 * Opening it activates the object and redraws a frame later; a redraw hands the drawn slots back
 * and makes new ones from the end of ChatManager's list. A press of the send button goes through
 * SendMag, which checks and stars the text, then IeSend, which posts it and waits for the answer.
 * Which lines are listed is ChatManager's state, so the toggle passes the choice on and redraws. A
 * sent line is not drawn directly: it appears once ChatList holds it and the slots are rebuilt.
 */
#include "server/Popup_Chat.h"

#include "engine/base/HttpClient.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "platform/PlayFabClientAPI.h"
#include "platform/PlayFabSettings.h"
#include "server/ChatManager.h"
#include "ui/AlarmPopup.h"
#include "ui/LocalizationManager.h"
#include "ui/UiBuilder.h"

namespace {
engine::Ref<Popup_Chat> instance;
// Kept outside the object, so the count does not depend on one popup staying alive.
int chatSent = 0;

bool English() { return LocalizationManager::Language() == LanguageType::En; }
// English gets the second text; any other language setting falls back to the Korean one.
void Toast(const char* ko, const char* en) { AlarmPopup::Show(English() ? en : ko, AlarmPopupType::Temporary, 2); }

using engine::AnchorPreset;
using engine::Color;
using engine::PivotPreset;
using engine::RectTransform;

void BuildPopup(engine::GameObject& go) {
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetSizeDelta({1100, 1020});
  UiBuilder::Panel(&rect, Color{0.08f, 0.09f, 0.14f, 0.96f});
  auto* popup = go.AddComponent<Popup_Chat>();
  RectTransform* title = UiBuilder::Place("Title", &rect, AnchorPreset::HorStretchTop, PivotPreset::TopCenter, {0, 84}, {0, 0});
  UiBuilder::Caption(title, "채팅", "Chat", 44)->SetBold(true);

  // The switch: on shows every line, off player lines only.
  RectTransform* toggleRect = UiBuilder::Place("Toggle_ChatType", &rect, AnchorPreset::TopLeft, PivotPreset::TopLeft,
                                               {280, 64}, {20, -10});
  UiBuilder::Panel(toggleRect, Color{0.2f, 0.26f, 0.4f, 1});
  RectTransform* box = UiBuilder::Place("Check", toggleRect, AnchorPreset::MiddleLeft, PivotPreset::MiddleLeft, {44, 44}, {10, 0});
  UiBuilder::Panel(box, Color{0.05f, 0.05f, 0.08f, 1})->SetRaycastTarget(false);
  RectTransform* mark = UiBuilder::Place("Mark", box, AnchorPreset::MiddleCenter, PivotPreset::MiddleCenter, {28, 28}, {0, 0});
  engine::Image* markImage = UiBuilder::Panel(mark, Color{0.3f, 0.85f, 0.4f, 1});
  markImage->SetRaycastTarget(false);
  RectTransform* toggleText = UiBuilder::Place("Label", toggleRect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter, {-64, 0}, {32, 0});
  UiBuilder::Caption(toggleText, "전체 보기", "All lines", 28, engine::TextAlign::Left);
  auto* toggle = toggleRect->gameObject()->AddComponent<engine::Toggle>();
  toggle->SetGraphic(markImage);
  // Set without notifying: this is the starting look of the box, not a request to change the
  // filter.
  toggle->SetIsOnWithoutNotify(true);
  popup->toggleChatType = toggle;

  // The lines, newest at the bottom: twenty fit.
  RectTransform* content = UiBuilder::Place("Content", &rect, AnchorPreset::StretchAll, PivotPreset::MiddleCenter,
                                            {-40, -84 - 136}, {0, (136 - 84) / 2.0f});
  // The size and offset leave 84 free at the top for the title and 136 at the bottom for the
  // input, which ends at 20 + 96 = 116. In a window 1020 high that makes a box of 800, moved up by
  // 26. Change the three numbers together.
  UiBuilder::Panel(content, Color{0.12f, 0.13f, 0.2f, 1})->SetRaycastTarget(false);
  auto* layout = content->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->childAlignment = engine::TextAnchor::LowerLeft;
  layout->childControlWidth = layout->childForceExpandWidth = true;
  layout->padding = {12, 12, 8, 8};
  popup->contentFolder = content;

  // The input and the send button.
  RectTransform* inputRect = UiBuilder::Place("InputField", &rect, AnchorPreset::BottomLeft, PivotPreset::BottomLeft,
                                              {820, 96}, {20, 20});
  UiBuilder::Panel(inputRect, Color{0.95f, 0.95f, 0.97f, 1});
  auto* input = inputRect->gameObject()->AddComponent<engine::InputField>();
  engine::Text* typed = UiBuilder::Label(inputRect, "", 32, engine::TextAlign::Left, 20);
  typed->SetColor(Color{0.1f, 0.1f, 0.12f, 1});
  engine::Text* hint = UiBuilder::Caption(inputRect, "메시지를 입력하세요", "Type a message", 32, engine::TextAlign::Left, 20);
  hint->SetColor(Color{0.5f, 0.5f, 0.55f, 1});
  input->textComponent = typed;
  input->placeholder = hint;
  input->characterLimit = 100;
  popup->inputField = input;
  engine::Text* sendLabel = nullptr;
  popup->chatBtn = UiBuilder::Button(&rect, "Btn_Send", "보내기", AnchorPreset::BottomRight, {220, 96}, {-130, 68},
                                     Color{0.22f, 0.38f, 0.72f, 1}, 0.36f, &sendLabel);
  if (sendLabel) sendLabel->SetText(English() ? "Send" : "보내기");

  engine::Button* close = UiBuilder::Button(&rect, "Btn_Close", "X", AnchorPreset::TopRight, {76, 76}, {-50, -46},
                                            Color{0.7f, 0.2f, 0.2f, 1}, 0.5f);
  // The listeners hold a Ref instead of the raw pointer, so a press that arrives after the popup
  // is gone finds null and does nothing.
  engine::Ref<Popup_Chat> self(popup);
  close->onClick.AddPersistentListener([self] {
    if (Popup_Chat* p = self.get()) p->Close();
  });
  popup->chatBtn->onClick.AddPersistentListener([self] {
    if (Popup_Chat* p = self.get()) p->SendMag();
  });
  toggle->onValueChanged.AddPersistentListener([self](bool on) {
    if (Popup_Chat* p = self.get()) p->OnClick_ShowAllChat(on);
  });
}
}  // namespace

Popup_Chat* Popup_Chat::Instance() { return instance.get(); }
int Popup_Chat::ChatSent() { return chatSent; }

void Popup_Chat::RegisterTemplates() {
  PoolSoManager::RegisterUiTemplate(kTemplate, BuildPopup);
  ChatSlot::RegisterTemplates();
}

// Works on decoded code points, because a Hangul character takes several bytes in UTF-8. Text that
// does not decode is refused, and an empty text passes, so SendMag tests for blanks itself. "안녕
// gg!" passes, while "a@b" fails at the '@' and "gg." at the full stop. '<' and '>' are not on the
// list either, so typed text cannot bring its own tags into the colour tag put around it later.
bool Popup_Chat::IsAllowedText(std::string_view text) {
  std::vector<char32_t> points;
  if (!engine::DecodeUtf8(text, points)) return false;
  for (char32_t c : points) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c >= U'가' && c <= U'힣') ||
              (c >= U'ㄱ' && c <= U'ㅎ') || (c >= U'ㅏ' && c <= U'ㅣ') || std::u32string_view(U" ~!?=-()|\\`").find(c) != std::u32string_view::npos;
    if (!ok) return false;
  }
  return true;
}

void Popup_Chat::Awake() {
  // A second popup leaves before it touches the instance pointer, so the first one stays
  // registered.
  if (Popup_Chat* live = instance.get(); live && live != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  StartCoroutine(IeLoadBadWords(), "IeLoadBadWords");
  gameObject()->SetActive(false);
}

void Popup_Chat::OnDestroy() {
  // Only the registered popup clears the pointer; a destroyed duplicate must not unregister the
  // live one.
  if (instance.get() == this) instance = nullptr;
}

engine::Routine Popup_Chat::IeLoadBadWords() {
  std::optional<std::string> text = co_await TableManager::AssetLoader()(kBadWordAddress);
  // Without the file the popup still works: badWordsLoaded stays false and the word list is left
  // as constructed.
  if (!text) {
    engine::Log::Warning("BadWord.txt 파일을 Resources에서 찾을 수 없습니다.");
    co_return;
  }
  lines = engine::BadWordFilter(*text);
  badWordsLoaded = true;
}

void Popup_Chat::OnEnable() {
  // The mission counts each enabling of the window, not the lines sent.
  MissionUtil::IncreaseMissionCount(Dev::MissionType::Chat, 1);
  if (ChatManager* chat = ChatManager::Instance()) chat->NormalChatRead();
}

void Popup_Chat::Open() {
  // Activated before the routine starts, since the redraw belongs to the shown window.
  gameObject()->SetActive(true);
  transform().SetAsLastSibling();
  StartCoroutine(IeRefreshNextFrame(), "IeRefreshNextFrame");
}

void Popup_Chat::Close() { gameObject()->SetActive(false); }

engine::Routine Popup_Chat::IeRefreshNextFrame() {
  co_await engine::WaitForNextFrame{};
  RefreshChatSlots();
}

// Rebuilds the whole view instead of patching it. The old slots are released first, so with no
// ChatManager or content folder the list simply ends up empty.
void Popup_Chat::RefreshChatSlots() {
  // Only a line still drawn here goes back (one returned by other means is in its pool already).
  for (auto& slot : activeSlots)
    if (ChatSlot* s = slot.get(); s && s->gameObject()->activeSelf() && s->transform().parent() == contentFolder.get()) {
      if (Pooling* pooling = s->gameObject()->GetComponent<Pooling>()) pooling->SetPooling();
      else engine::GameObject::Destroy(s->gameObject());
    }
  activeSlots.clear();
  const ChatManager* chat = ChatManager::Instance();
  engine::Transform* folder = contentFolder.get();
  if (!chat || !folder) return;
  const auto& list = chat->ChatList();
  // Starts at the twentieth line from the end: with 35 lines i runs from 15 to 34. The size test
  // comes first because the subtraction is unsigned and would wrap to a huge number for a shorter
  // list. Init receives i, the position in ChatList, not the row on screen.
  for (size_t i = list.size() > kShownLines ? list.size() - kShownLines : 0; i < list.size(); ++i) {
    const ChatLine& line = list[i];
    engine::GameObject* go = ObjectCreator::CreateUiWithAction<ChatSlot>(
        ChatSlot::TemplateFor(line.chatType), folder, engine::Vector3::zero(), engine::Vector3::one(),
        [&](ChatSlot* slot) {
          slot->Init(line.nickname, line.message, line.chatType, static_cast<int>(i), line.rank, line.grade);
        });
    if (ChatSlot* slot = go ? go->GetComponent<ChatSlot>() : nullptr) activeSlots.emplace_back(slot);
  }
}

void Popup_Chat::OnClick_ShowAllChat(bool on) {
  ChatManager* chat = ChatManager::Instance();
  if (!chat) return;
  if (on) chat->OnClick_ShowAllChat();
  else chat->OnClick_ShowNormalOnly();
  RefreshChatSlots();
}

// The character check runs on the raw text, before the colour tag is added, because the tag's own
// '<' would fail it. A blank text is dropped without a notice, and sending_ blocks another press
// while a post is waiting for its answer.
void Popup_Chat::SendMag() {
  engine::InputField* input = inputField.get();
  if (!input || sending_) return;
  const std::string text = input->text();
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
  if (!IsAllowedText(text)) {
    Toast("특수문자는 사용할 수 없습니다.", "Special characters cannot be used.");
    return;
  }
  StartCoroutine(IeSend("<color=white>" + FilterBadWords(text) + "</color>"), "IeSend");
}

// The text is taken by value, so the routine owns its copy while it is suspended.
engine::Routine Popup_Chat::IeSend(std::string text) {
  sending_ = true;
  engine::HttpRequestPtr request = ChatUtil::Post(text, ChatType::normal, "");
  if (request) co_await request;
  sending_ = false;
  // No request at all counts as status 0, which ends in the general failure notice; 429 is HTTP's
  // "too many requests" and gets its own text.
  const long status = request ? request->response().status : 0;
  if (request && request->response().ok()) {
    ++chatSent;
    // Cleared only after success, so the player can send a refused line again without retyping it.
    if (engine::InputField* input = inputField.get()) input->SetText("");
    co_return;
  }
  if (status == 429) Toast("잠시 후 다시 보내주세요.", "Please wait a moment before sending again.");
  else Toast("메시지를 보내지 못했습니다.", "The message could not be sent.");
}
