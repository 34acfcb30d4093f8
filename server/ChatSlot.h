#pragma once
// One drawn chat line: a player line shows the rank and name above the text ("ChatLeftSlot"); a draw or
// greeting line is one centred sentence ("ChatCenterSlot").

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "server/ChatUtil.h"

class ChatSlot : public engine::Component {
 public:
  static constexpr const char* kLeftTemplate = "ChatLeftSlot";
  static constexpr const char* kCenterTemplate = "ChatCenterSlot";
  static constexpr float kHeight = 38, kNameWidth = 280, kFontSize = 26;

  engine::Ref<engine::Text> nameTmp;  // none on a centred line
  engine::Ref<engine::Text> textTmp;

  static const char* TemplateFor(ChatType type) { return type == ChatType::normal ? kLeftTemplate : kCenterTemplate; }
  // The two texts of a line (name label, text label).
  static std::string NameText(ChatType type, const std::string& nickname, int rank);
  static std::string LineText(ChatType type, const std::string& nickname, const std::string& message,
                              const std::string& grade);
  static void RegisterTemplates();

  void Init(const std::string& nickname, const std::string& message, ChatType type, int position, int rank,
            const std::string& grade);
};
