#pragma once
// One kind of goods in the wallet: its amount and the lifetime total of its increases, both large numbers
// saved as text under the kind's name (and the name + "_Record"), floored when written.

#include <string>

#include "engine/base/BigDouble.h"
#include "foundation/Dev.h"

class GoodsData {
 public:
  static constexpr int kTicketCap = 20;  // the three roulette tickets never hold more

  Dev::RewardType rewardType = Dev::RewardType::Gold;
  std::string key;             // the kind's name, exactly as the enumeration spells it
  BigDouble value;             // the current amount
  BigDouble recordvalue;       // the lifetime total of increases; only grows
  std::string valueToString;   // the text last read or written for value

  Dev::RewardType RewardType() const { return rewardType; }
  const BigDouble& Value() const { return value; }
  // Caps the roulette tickets, adds an increase to the record, saves and asks for the goods events.
  void SetValue(const BigDouble& amount);

  void Init(Dev::RewardType type);  // sets the kind, derives the key and loads
  void InitKey();                   // key = the kind's name
  // Reads the amount (a first start writes "0") and the record. A stored text that is not a number reads as
  // 0 with one error line naming the key and stays in the store until the amount next changes.
  void Load();
  void Save();             // floor(value) as text under key
  void SaveRecordValue();  // floor(recordvalue) as text under key + "_Record"

  static bool IsCapped(Dev::RewardType type);  // the roulette tickets

 private:
  BigDouble ReadAmount(const std::string& storeKey, std::string* text);
};
