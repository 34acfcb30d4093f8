/*
 * Turns a held button into rolls: Press starts a routine for the timed ones, which then clears
 * isSlowUpdate so that Frame takes over. Release resets all of it for the next hold.
 */
#include "growth/DiceHold.h"

#include <utility>

#include "foundation/DebugUtil.h"
#include "foundation/GoodsManager.h"

void DiceHold::Press(engine::Component& host, std::function<void()> roll) {
  roll_ = std::move(roll);
  isBtnDown = true;
  if (!slowUpdateRoutine.IsRunning()) slowUpdateRoutine = host.StartCoroutine(IeSlowUpdate(), "IeSlowUpdate");
}

engine::Routine DiceHold::IeSlowUpdate() {
  if (isUpgradeBtn) co_return;
  isUpgradeBtn = true;
  while (isBtnDown) {
    if (roll_) roll_();
    // After the first three rolls slowCount is 0, 1 and 2, so each waits; at 3 the fourth roll
    // hands over to Frame.
    if (slowCount < kSlowRepeats) {
      co_await engine::WaitForSeconds(kSlowRepeatSeconds);
      ++slowCount;
      continue;
    }
    isSlowUpdate = false;
    break;
  }
  isUpgradeBtn = false;
}

void DiceHold::Frame() {
  if (isBtnDown && !isSlowUpdate && roll_) roll_();
}

bool DiceHold::Release(engine::Component& host) {
  const bool wasDown = isBtnDown;
  isBtnDown = false;
  // A routine stopped during its wait never reaches its own reset.
  isUpgradeBtn = false;
  isSlowUpdate = true;
  slowCount = 0;
  alerted_ = false;
  host.StopCoroutine(slowUpdateRoutine);
  slowUpdateRoutine = {};
  return wasDown;
}

bool DiceHold::Pay(int price) {
  const bool paid = PayOptionDice(price, !(isBtnDown && alerted_));
  if (!paid && isBtnDown) alerted_ = true;
  return paid;
}

// Three locks among 10 slots cost 30; none or one costs 1.
int DiceHold::Price(int lockedSlots, int slotCount) { return lockedSlots < 2 ? 1 : lockedSlots * slotCount; }

bool DiceHold::PayOptionDice(int price, bool alert) {
  GoodsManager* goods = GoodsManager::Instance();
  const auto index = static_cast<size_t>(Dev::RewardType::OptionDice);
  // A missing wallet counts as a shortage. A balance equal to the price is enough.
  if (!goods || index >= goods->goodsDatas.size() || goods->goodsDatas[index].Value() < BigDouble(price)) {
    if (alert) DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
    return false;
  }
  goods->goodsDatas[index].SetValue(goods->goodsDatas[index].Value() - BigDouble(price));
  return true;
}
