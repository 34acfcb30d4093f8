#pragma once
// The draws that hand out goods or cats: each builds its picker from a table, draws, applies what the draw
// gives at once (wallet, cat copies, mission counts, chat lines) and hands the results to a callback before
// it returns. Paying for a draw is the caller's business. Every draw takes the engine's random numbers, so
// a seeded run draws the same.

#include <functional>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "foundation/ItemResultData.h"

namespace GameLogic {

class Gacha {
 public:
  using CatQueue = std::queue<std::pair<int, int>>;  // (grade, group) in draw order

  // `count` cats: for each, the group uniform over the ten species, then the grade by `probability`
  // (index = grade); one copy each, one "GachaDataCat_Count" each, a chat line for a grade above S.
  static void CatInit(int count, const std::vector<float>& probability, const std::function<void(CatQueue&)>& callback);

  // With a uniform [0, 100] draw not above `per`, draws one row by `probability` of the lucky-box sheet of
  // the stored normal stage, counts it on the sleep screen, grants it (a cat row draws one cat) and queues
  // its drop label. Returns the row drawn, -1 for none.
  static int LuckyBoxInit(float per, const std::vector<float>& probability);
  // One cat from lucky box `luckBoxNum` (the cat draw over that sheet of the cat draw table), already
  // granted; none when the sheet has no draw.
  static std::optional<ItemResultData> LuckyBoxCatInit(int luckBoxNum);

  // Lucky boxes earned while away: one try per idle kill (uniform [0, 100] not above `per`), at least one box;
  // each box a row index drawn by `probability`. The callback gets the rows in draw order; nothing is granted.
  static void IdleLuckyBoxInit(float per, int count, const std::vector<float>& probability,
                               const std::function<void(std::queue<int>&)>& onResult);

  // One index by the weights (uniform over [0, total)); -1 for an empty or all-zero list.
  static int DrawIndex(const std::vector<float>& weights);
};

}  // namespace GameLogic
