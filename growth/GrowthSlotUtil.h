#pragma once
// What every upgrade slot of the growth panel shares: its texts' lookup, the wallet, its picture, the
// hold button's press and release, and the refreshes it listens to while enabled.

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/BigDouble.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/GoodsData.h"
#include "foundation/ImageSoManager.h"

class UpgradeHoldButton;
namespace engine {
class Text;
}

namespace GrowthSlotUtil {
std::string LocalText(std::string_view key);  // the current language's text; the key itself without one
GoodsData* Goods(Dev::RewardType type);       // the wallet entry; null without the wallet
BigDouble Held(Dev::RewardType type);         // its amount; 0 without the wallet
const SpriteList* Images(SpriteList ImageSO::*list);  // a list of the image holder; null before it is set
void ShowPortrait(engine::Image* portrait, const SpriteList* sprites, int index);  // entry `index`, when present
// Sets a label's font to `largest` and shrinks it a whole pixel at a time (thin Hangul strokes stay whole),
// no further than `smallest`, until its text fits its box: its lines within the height, and a label that
// does not wrap within the width as well.
void FitToBox(engine::Text* label, float largest, float smallest);
// Takes one stone (or another whole-numbered goods) and keeps the count whole: the large-number
// subtraction drifts by a few ulps, and a count just below 1 would strand the last stone.
void TakeOne(GoodsData& goods);

// The hold of an upgrade button: a press marks it and (re)starts the slot's routine under the name
// "IeUpgrade", a release ends both.
void PressHold(engine::Component& slot, bool& isClick, engine::Routine routine);
void ReleaseHold(engine::Component& slot, bool& isClick);
// One attempt at once, then while isClick holds another each time the frames' time reaches the interval
// (1.0 s, then 0.3 s sooner each time, never below 0.05 s); the frame after an attempt is not counted.
engine::Routine IeRepeatWhileHeld(const bool& isClick, std::function<void()> attempt);

// A slot's wiring while it is enabled: the hold button's press and release, every slot refresh and wallet
// change, and optionally the step choice.
class SlotListeners {
 public:
  void Subscribe(engine::Object* owner, UpgradeHoldButton* button, std::function<void()> press,
                 std::function<void()> release, std::function<void()> refresh, std::function<void()> onStepChoice);
  void Unsubscribe(UpgradeHoldButton* button);  // also when the bus is already gone
  bool IsListening() const { return static_cast<bool>(_slotUpgrade); }

 private:
  EventSubscription _slotUpgrade, _goodsUpdate, _valueChanger;
};
}  // namespace GrowthSlotUtil
