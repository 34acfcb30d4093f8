/*
 * Builds the chat's row templates and turns a chat line into the markup its labels show.
 * RegisterTemplates supplies two layouts from the same BuildSlot: one with a name column and one
 * with a single centred label. Init then fills whichever labels the row has, through NameText and
 * LineText. Those two are pure text builders apart from the colour and localization managers, and
 * they have fallbacks for when either is missing.
 */
#include "server/ChatSlot.h"

#include <cstdio>

#include "engine/ui/RectTransform.h"
#include "foundation/Dev.h"
#include "foundation/PoolSoManager.h"
#include "foundation/Pooling.h"
#include "ui/ColorManager.h"
#include "ui/LocalizationManager.h"
#include "ui/UiBuilder.h"

namespace {
std::string Hex(engine::Color c) {
  // Clamps and then rounds to the nearest step: 0.5 becomes 127.5, then 128, printed as 80. The
  // clamp keeps each channel to two digits, so six characters and the terminator fit the buffer.
  auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  char out[8];
  std::snprintf(out, sizeof out, "%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return out;
}

// The server keeps the "#" of a stored hex colour tag in its record-safe form; the label needs it back.
std::string RestoreHexTags(std::string text) {
  // "<color=＃FF0000>" becomes "<color=#FF0000>". Only the sign directly inside a colour tag is
  // changed; the same character elsewhere in a message stays.
  static const std::string kStored = "<color=＃";
  for (size_t at = text.find(kStored); at != std::string::npos; at = text.find(kStored, at + 1))
    text.replace(at, kStored.size(), "<color=#");
  return text;
}

// The grade's colour, for an equipment or a cat draw; none for a name that is no grade.
std::optional<std::string> GradeColour(ChatType type, const std::string& grade) {
  const ColorManager* colors = ColorManager::Instance();
  if (type == ChatType::catGacha) {
    auto g = EnumParse<Dev::PetGradeType>(grade, true);
    if (!g || *g == Dev::PetGradeType::None) return std::nullopt;
    // White stands in when there is no colour manager, so a valid grade still gets its full
    // wording.
    return colors ? Hex(colors->GetPetColorByGradeType(*g)) : "FFFFFF";
  }
  auto g = EnumParse<Dev::EquipItemGradeType>(grade, true);
  if (!g || *g == Dev::EquipItemGradeType::None) return std::nullopt;
  return colors ? Hex(colors->GetColorByGradeType(*g)) : "FFFFFF";
}

std::string CatName(const std::string& message) {
  int number = 0;
  try {
    // stoi throws for text that does not start with a number or is too large; the message itself
    // then serves as the name.
    number = std::stoi(message);
  } catch (const std::exception&) {
    return message;
  }
  std::string key = "catName " + EnumToString(static_cast<Dev::PetGradeType>(number));
  auto localization = LocalizationManager::Current();
  return localization ? localization->GetLocalizedString(key) : key;
}

void BuildSlot(engine::GameObject& go, bool left) {
  // The cast is unchecked, so the object must have been created with a RectTransform.
  auto& rect = static_cast<engine::RectTransform&>(go.transform());
  rect.SetSizeDelta({1000, ChatSlot::kHeight});
  auto* slot = go.AddComponent<ChatSlot>();
  if (left) {
    // The rank and name in a column of their own, the text beside them.
    engine::RectTransform* name = UiBuilder::Place("NameTmp", &rect, engine::AnchorPreset::VertStretchLeft,
                                                   engine::PivotPreset::MiddleLeft, {ChatSlot::kNameWidth, 0}, {0, 0});
    slot->nameTmp = UiBuilder::RichLabel(name, "", ChatSlot::kFontSize, engine::TextAlign::Left, 4);
    // The size is relative to the stretched parent. With a name column of 200 the label is 208
    // narrower and its centre moves 104 to the right, so the left edge starts at 208 and the right
    // edge stays in place.
    engine::RectTransform* text = UiBuilder::Place("TextTmp", &rect, engine::AnchorPreset::StretchAll,
                                                   engine::PivotPreset::MiddleCenter, {-ChatSlot::kNameWidth - 8, 0},
                                                   {(ChatSlot::kNameWidth + 8) / 2, 0});
    slot->textTmp = UiBuilder::RichLabel(text, "", ChatSlot::kFontSize, engine::TextAlign::Left, 4);
  } else {
    // nameTmp stays unset in this layout, and Init skips it.
    slot->textTmp = UiBuilder::RichLabel(&rect, "", ChatSlot::kFontSize, engine::TextAlign::Center, 4);
  }
  // Not a UI-directory object: a menu opening elsewhere (CloseUi) must not take the popup's lines away.
  go.AddComponent<Pooling>();
}
}  // namespace

std::string ChatSlot::NameText(ChatType type, const std::string& nickname, int rank) {
  // The rank is shown for player lines only; other kinds return the bare nickname.
  if (type != ChatType::normal) return nickname;
  return "<color=green>" + std::to_string(rank) + "위</color> " + nickname;
}

std::string ChatSlot::LineText(ChatType type, const std::string& nickname, const std::string& message,
                               const std::string& grade) {
  switch (type) {
    case ChatType::gacha:
    case ChatType::catGacha: {
      const bool cat = type == ChatType::catGacha;
      std::string what = cat ? CatName(message) : message;
      auto colour = GradeColour(type, grade);
      // An unknown grade falls back to green and leaves out the item kind and grade, so the line
      // still names what was drawn.
      if (!colour) return nickname + "님이 <color=green>" + what + "</color> 획득";
      return nickname + "님이 <color=#" + *colour + ">" + what + (cat ? "고양이 " : "장비 ") + grade + "등급</color> 획득";
    }
    case ChatType::hello: return nickname + "님이 접속하였습니다.";
    // Player messages are the only ones that pass through the tag repair.
    default: return RestoreHexTags(message);
  }
}

void ChatSlot::RegisterTemplates() {
  PoolSoManager::RegisterUiTemplate(kLeftTemplate, [](engine::GameObject& go) { BuildSlot(go, true); });
  PoolSoManager::RegisterUiTemplate(kCenterTemplate, [](engine::GameObject& go) { BuildSlot(go, false); });
}

void ChatSlot::Init(const std::string& nickname, const std::string& message, ChatType type, int position, int rank,
                    const std::string& grade) {
  (void)position;  // lines are laid out in the order they are drawn
  if (engine::Text* name = nameTmp.get()) name->SetText(NameText(type, nickname, rank));
  if (engine::Text* text = textTmp.get()) text->SetText(LineText(type, nickname, message, grade));
  // A row taken from the pool may already sit among its siblings; moving it to the end makes the
  // order of the Init calls the order on screen.
  transform().SetAsLastSibling();
}
