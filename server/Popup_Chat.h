#pragma once
// The chat popup, one for the whole run: the newest 20 lines, the input with its send button, and the
// switch between every line and player lines only. Sending checks the characters, stars the listed words
// and posts the line; the server fills in the name and rank. A refused send keeps the input and says why.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/BadWordFilter.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "server/ChatSlot.h"

class Popup_Chat : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_Chat";
  static constexpr size_t kShownLines = 20;
  static constexpr const char* kBadWordAddress = "BadWord";

  static Popup_Chat* Instance();  // the live popup, or none
  static void RegisterTemplates();  // the popup and its two line templates
  // Only ASCII letters and digits, Hangul syllables and letters, the space and ~ ! ? = - ( ) | \ `.
  static bool IsAllowedText(std::string_view text);
  static int ChatSent();  // the player's lines the server took this run

  engine::Ref<engine::Transform> contentFolder;
  std::vector<engine::Ref<ChatSlot>> activeSlots;
  engine::Ref<engine::InputField> inputField;
  engine::Ref<engine::Button> chatBtn;
  engine::Ref<engine::Toggle> toggleChatType;  // on: every line; off: player lines only
  engine::BadWordFilter lines;                 // the bad-word list
  bool badWordsLoaded = false;

  void Awake() override;      // the first popup stays; a second removes itself; loads the list; hides
  void OnEnable() override;   // counts the chat mission and marks the player lines read
  void OnDestroy() override;

  void Open();   // shows the popup; redraws one frame later
  void Close();  // hides it
  void SendMag();
  void RefreshChatSlots();
  void OnClick_ShowAllChat(bool on);
  std::string FilterBadWords(std::string_view text) const { return lines.Filter(text); }

 private:
  engine::Routine IeLoadBadWords();
  engine::Routine IeRefreshNextFrame();
  engine::Routine IeSend(std::string text);
  bool sending_ = false;
};
