#pragma once
// The eight kinds of a saved value, and the obscured value types a feature may save under. An obscured
// value behaves exactly as its plain value; only the kind recorded with its key (and exported) differs.

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// The kind of a saved key; the numbers are written to the key registry, the names to the whole-save export.
enum class PrefType : int {
  Int = 0,
  Float = 1,
  Bool = 2,
  String = 3,
  ObscuredInt = 4,
  ObscuredFloat = 5,
  ObscuredBool = 6,
  ObscuredString = 7,
};

constexpr int kPrefTypeCount = 8;

// A kind number 0..7; anything else came from a damaged registry or a foreign payload.
constexpr bool IsKnownPrefType(int number) { return number >= 0 && number < kPrefTypeCount; }

// "Int", "ObscuredFloat", ...; empty for an unknown number.
std::string_view PrefTypeName(PrefType type);

// A kind by its name in any letter case ("int", "OBSCUREDINT") or by its number ("4", also "9");
// none when the text is neither. The number may be outside 0..7: the caller decides what to do with it.
std::optional<int> ParsePrefType(std::string_view text);

// A value that behaves as a T; its own type tells the save layer to record the obscured kind.
template <class T>
class Obscured {
 public:
  Obscured() = default;
  Obscured(T value) : value_(std::move(value)) {}  // NOLINT: as freely as a plain value
  template <class U>
    requires std::is_constructible_v<T, U&&> && (!std::is_same_v<std::remove_cvref_t<U>, Obscured>) &&
             (!std::is_same_v<std::remove_cvref_t<U>, T>)
  Obscured(U&& value) : value_(std::forward<U>(value)) {}  // NOLINT: "text" into an ObscuredString

  operator const T&() const { return value_; }  // NOLINT: reads as the plain value
  const T& value() const { return value_; }

  Obscured& operator=(T value) {
    value_ = std::move(value);
    return *this;
  }
  Obscured& operator+=(const T& v) requires requires(T a, T b) { a += b; } {
    value_ += v;
    return *this;
  }
  Obscured& operator-=(const T& v) requires requires(T a, T b) { a -= b; } {
    value_ -= v;
    return *this;
  }
  Obscured& operator*=(const T& v) requires requires(T a, T b) { a *= b; } {
    value_ *= v;
    return *this;
  }
  Obscured& operator/=(const T& v) requires requires(T a, T b) { a /= b; } {
    value_ /= v;
    return *this;
  }
  Obscured& operator++() requires requires(T a) { ++a; } {
    ++value_;
    return *this;
  }
  T operator++(int) requires requires(T a) { a++; } { return value_++; }
  Obscured& operator--() requires requires(T a) { --a; } {
    --value_;
    return *this;
  }
  T operator--(int) requires requires(T a) { a--; } { return value_--; }

  friend bool operator==(const Obscured& a, const Obscured& b) { return a.value_ == b.value_; }
  friend bool operator==(const Obscured& a, const T& b) { return a.value_ == b; }
  friend auto operator<=>(const Obscured& a, const Obscured& b) { return a.value_ <=> b.value_; }
  friend auto operator<=>(const Obscured& a, const T& b) { return a.value_ <=> b; }

 private:
  T value_{};
};

using ObscuredInt = Obscured<int>;            // saved as an integer, recorded as ObscuredInt
using ObscuredFloat = Obscured<float>;        // saved as a single-precision number, recorded as ObscuredFloat
using ObscuredBool = Obscured<bool>;          // saved as a boolean, recorded as ObscuredBool
using ObscuredString = Obscured<std::string>; // saved as text, recorded as ObscuredString
