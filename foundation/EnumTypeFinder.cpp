/*
 * Turns a payment kind into fixed text; a value matching no case falls through to the final
 * return.
 */
#include "foundation/EnumTypeFinder.h"

std::string EnumTypeFinder::ShopPayTypeHelper::GetShopPayTypeName(ShopPayType type) {
  switch (type) {
    case ShopPayType::Price: return "Price";
    case ShopPayType::Gem: return "Gem";
    case ShopPayType::Ads: return "Ads";
    case ShopPayType::EventReward: return "EventReward";
  }
  return "알 수 없음";
}
