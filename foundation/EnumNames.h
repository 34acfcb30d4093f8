#pragma once
// Member names of the game's enumerations, written once with the members themselves:
//
//   GAME_ENUM(SettingType, Setting_SfxSound, Setting_BgmSound)          // at namespace scope
//   struct Dev { GAME_NESTED_ENUM(StageType, Normal, BossStage) };      // inside a class
//
// Members number from 0 in the order written, without explicit values: the numbers are stored and the
// names are save keys, so the declaration is the only place either can be spelled. The name table is
// built at compile time from the same token list (no switch per enumeration to keep in step).

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace game_enum_detail {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Members in a stringized list "A, B, C".
constexpr std::size_t CountMembers(std::string_view list) {
  std::size_t n = 1;
  for (char c : list)
    if (c == ',') ++n;
  return n;
}

template <std::size_t N>
constexpr std::array<std::string_view, N> SplitMembers(std::string_view list) {
  std::array<std::string_view, N> out{};
  std::size_t i = 0;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos <= list.size(); ++pos) {
    if (pos == list.size() || list[pos] == ',') {
      std::size_t b = start, e = pos;
      while (b < e && IsBlank(list[b])) ++b;
      while (e > b && IsBlank(list[e - 1])) --e;
      out[i++] = list.substr(b, e - b);
      start = pos + 1;
    }
  }
  return out;
}

constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace game_enum_detail

// Declares `enum class Name : int` and its member list at namespace scope.
#define GAME_ENUM(Name, ...)                                                     \
  enum class Name : int { __VA_ARGS__ };                                         \
  constexpr std::string_view GameEnumMemberList(Name) { return #__VA_ARGS__; }

// The same inside a class; the list is found through the enumeration's class.
#define GAME_NESTED_ENUM(Name, ...)                                                     \
  enum class Name : int { __VA_ARGS__ };                                                \
  friend constexpr std::string_view GameEnumMemberList(Name) { return #__VA_ARGS__; }

// An enumeration declared with GAME_ENUM or GAME_NESTED_ENUM.
template <class E>
concept GameEnum = std::is_enum_v<E> && requires(E e) {
  { GameEnumMemberList(e) } -> std::convertible_to<std::string_view>;
};

// Number of members.
template <GameEnum E>
constexpr int EnumCount() {
  return static_cast<int>(game_enum_detail::CountMembers(GameEnumMemberList(E{})));
}

// Member names by number.
template <GameEnum E>
inline constexpr std::array<std::string_view, static_cast<std::size_t>(EnumCount<E>())> kEnumNames =
    game_enum_detail::SplitMembers<static_cast<std::size_t>(EnumCount<E>())>(GameEnumMemberList(E{}));

// True for a value that names a member (a cast from a stored number may not).
template <GameEnum E>
constexpr bool EnumIsDefined(E e) {
  const int v = static_cast<int>(e);
  return v >= 0 && v < EnumCount<E>();
}

// The member's name; empty for a value that names no member.
template <GameEnum E>
constexpr std::string_view EnumName(E e) {
  return EnumIsDefined(e) ? kEnumNames<E>[static_cast<std::size_t>(e)] : std::string_view{};
}

// The member's name, or the number for a value that names no member (the text a key is made of).
template <GameEnum E>
std::string EnumToString(E e) {
  if (EnumIsDefined(e)) return std::string(EnumName(e));
  return std::to_string(static_cast<int>(e));
}

// The member of that exact name (or ignoring letter case); none for any other text.
template <GameEnum E>
constexpr std::optional<E> EnumParse(std::string_view text, bool ignoreCase = false) {
  for (int i = 0; i < EnumCount<E>(); ++i) {
    const std::string_view name = kEnumNames<E>[static_cast<std::size_t>(i)];
    if (ignoreCase ? game_enum_detail::EqualsIgnoreCase(name, text) : name == text) return static_cast<E>(i);
  }
  return std::nullopt;
}
