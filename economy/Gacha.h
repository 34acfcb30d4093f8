#pragma once
// The draws that hand out goods or cats: each builds its picker from a table, draws, applies what the draw
// gives at once (wallet, cat copies, mission counts, chat lines) and hands the results to a callback before
// it returns. Paying for a draw is the caller's business. Every draw takes the engine's random numbers, so
// a seeded run draws the same.

#include <functional>
#include <memory>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "economy/WeightedRandomizer.h"
#include "foundation/Dev.h"
#include "foundation/ItemResultData.h"
#include "growth/EquipItem.h"

namespace GameLogic {

class Gacha {
 public:
  using CatQueue = std::queue<std::pair<int, int>>;  // (grade, group) in draw order
  using IndexQueue = std::queue<int>;                 // artifact types or table rows, in draw order

  static constexpr int kArtifactCap = 110;             // an artifact at this level is never drawn
  static constexpr int kTranscendentArtifactCap = 100;  // nor a transcendent one at this

  // `count` cats: for each, the group uniform over the ten species, then the grade by `probability`
  // (index = grade); one copy each, one "GachaDataCat_Count" each, a chat line for a grade above S.
  static void CatInit(int count, const std::vector<float>& probability, const std::function<void(CatQueue&)>& callback);

  // `count` stones of artifacts drawn evenly among those below the cap (one stone each, in the wallet),
  // the transcendent draw also counting "GachaDataArtifacts_Count" per stone. With no artifact below the
  // cap nothing is drawn and the callback is not called.
  static void ArtifactInit(int count, const std::function<void(IndexQueue&)>& callback);
  static void TranscendentInit(int count, const std::function<void(IndexQueue&)>& callback);
  // Whether the kind's draw has an artifact to give (cats always do); the buttons refuse before paying.
  static bool CanDraw(Dev::GachaType kind);

  // With a uniform [0, 100] draw not above `per`, draws one row by `probability` of lucky box `luckBoxNum`
  // (-1: the box of the stored normal stage), counts it on the sleep screen, grants it (a cat row draws
  // one cat) and queues its drop label. Returns the row drawn, -1 for none.
  static int LuckyBoxInit(float per, const std::vector<float>& probability, int luckBoxNum = -1);
  // The boxes earned while away: each of `count` tries hits with a uniform [0, 100] draw not above `per`,
  // at least one box; one row by `probability` per box. The caller grants them.
  static void IdleLuckyBoxInit(float per, int count, const std::vector<float>& probability,
                               const std::function<void(IndexQueue&)>& callback);
  // One cat from lucky box `luckBoxNum` (the cat draw over that sheet of the cat draw table), already
  // granted; none when the sheet has no draw.
  static std::optional<ItemResultData> LuckyBoxCatInit(int luckBoxNum);

  // One index by the weights (uniform over [0, total)); -1 for an empty or all-zero list.
  static int DrawIndex(const std::vector<float>& weights);

  // One row of the cat option table (sheet 0) by its `gachaProbability`; no call without a row to draw.
  static void PetOptionInit(const std::function<void(int)>& callback);

  // ---- the slot machine's equipment roll and the cost roulettes
  using EquipQueue = std::queue<std::pair<int, int>>;  // (grade, equipment type) of the roll

  // One index of `probability` by one picker draw; -1, logged, for a list with no positive weight.
  static int RuletteInit(const std::vector<float>& probability);
  // One equipment item at the slot machine's level: type uniform over the seven, grade by the level's
  // weights, every stat of the type's row at a level uniform in [1, player level) (1 for a level-1 player).
  // An item better than the worn one of its type in any stat is kept (a copy joins the machine's pending
  // list; grade R and up posts a chat line), any other is sold at its grade's factor. Counts one spin.
  // False, and nothing drawn, when the level has no grade weights.
  static bool RouletteInit(const std::function<void(EquipQueue&)>& callback);
  // Whether `item` beats `worn` in any stat (a stat `worn` lacks never counts); an empty slot always loses.
  static bool BeatsWorn(const EquipItem& item, const EquipItem* worn);
  // The sale factor of a grade; grade E's, logged once, for a grade the configuration has no factor for.
  static float SellFactor(Dev::EquipItemGradeType grade);
  // The roll's draws (type, grade, level, in that order); the engine's seeded source when empty.
  static inline std::shared_ptr<IRandomizationProvider> rollProvider;

 private:
  static EquipItem& ScratchItem();  // reused by every roll; what is kept is copied
};

}  // namespace GameLogic
