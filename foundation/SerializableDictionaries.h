/*
 * Gives each kind of map its own class over a shared std::map base, so two maps with the same key
 * and value types, such as LvlimitDataDic and LvDataDic, remain different types to the compiler.
 * Reading a missing key with operator[] inserts a default entry (0, false, an empty string), so
 * use find where absence matters.
 */
#pragma once
// The named maps that scene components hold (filled where their object or template is built).

#include <map>
#include <string>

#include "engine/base/BigDouble.h"
#include "engine/core/GameObject.h"
#include "foundation/Dev.h"
#include "foundation/PetSlotData.h"

namespace engine {
// Declared only, which keeps the user interface headers out of this one.
class Text;
class Image;
class Animator;
}  // namespace engine

// A map filled where the object is built; kept in key order.
template <class K, class V>
class SerializableDictionary : public std::map<K, V> {
 public:
  using std::map<K, V>::map;
};

// Text keys sort as text: "10" comes before "2".
class NeelLvDataDic : public SerializableDictionary<std::string, bool> {};
class LvlimitDataDic : public SerializableDictionary<std::string, int> {};
class LvDataDic : public SerializableDictionary<std::string, int> {};
class StrDic : public SerializableDictionary<std::string, std::string> {};
class NeedLvDic : public SerializableDictionary<std::string, bool> {};
class DefaultPayDic : public SerializableDictionary<std::string, double> {};
class ProportionalityDic : public SerializableDictionary<std::string, double> {};
class LvToDataDic : public SerializableDictionary<std::string, engine::BigDouble> {};
class PriceDataDic : public SerializableDictionary<std::string, engine::BigDouble> {};
class CoinDataDic : public SerializableDictionary<std::string, engine::BigDouble> {};
class PoolDic : public SerializableDictionary<std::string, engine::Ref<engine::GameObject>> {};
class TmpsDic : public SerializableDictionary<std::string, engine::Ref<engine::Text>> {};       // rich-text labels
class ImgsDic : public SerializableDictionary<std::string, engine::Ref<engine::Image>> {};
class AnimatorDic : public SerializableDictionary<std::string, engine::Ref<engine::Animator>> {};
class ObjectsDic : public SerializableDictionary<std::string, engine::Ref<engine::GameObject>> {};
// Keys are numbers here, so 2 comes before 10.
class PetSlotDic : public SerializableDictionary<int, PetSlotData> {};
class AdvSlotDic : public SerializableDictionary<Dev::ClassStatType, float> {};
