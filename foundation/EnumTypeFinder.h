#pragma once
// Lookups over objects identified by an enumeration value.

#include <string>
#include <type_traits>

#include "foundation/ShopPayType.h"
#include "foundation/IEnumIdentifiable.h"

class EnumTypeFinder {
 public:
  // The first element whose GetEnumType equals target, or none. Elements are pointers (null ones skipped)
  // or objects implementing IEnumIdentifiable<E>.
  template <class E, class Range>
  static auto FindByEnum(const Range& elements, E target);

  struct ShopPayTypeHelper {
    static std::string GetShopPayTypeName(ShopPayType type);  // "Price", "Gem", "Ads", "EventReward"; else "알 수 없음"
  };
};

template <class E, class Range>
auto EnumTypeFinder::FindByEnum(const Range& elements, E target) {
  using Element = std::remove_cvref_t<decltype(*std::begin(elements))>;
  if constexpr (std::is_pointer_v<Element>) {
    for (Element e : elements)
      if (e && static_cast<const IEnumIdentifiable<E>*>(e)->GetEnumType() == target) return e;
    return Element{nullptr};
  } else {
    const Element* found = nullptr;
    for (const Element& e : elements)
      if (static_cast<const IEnumIdentifiable<E>&>(e).GetEnumType() == target) {
        found = &e;
        break;
      }
    return found;
  }
}
