#pragma once
// The draws of the game's rewards. For now the lucky box of a monster kill: a chance, one outcome by its
// weights, granted at once; the drop label and the cat outcome come with the draws.

#include <vector>

class Gacha {
 public:
  // With a uniform [0, 100] draw not above `per`, draws one outcome by `probability` (index = row of the
  // lucky-box sheet of the stored normal stage) and grants it; else nothing. 100 always draws. Returns
  // the row drawn, -1 for none.
  static int LuckyBoxInit(float per, const std::vector<float>& probability);
  // One index by the weights (uniform over [0, total)); -1 for an empty or all-zero list.
  static int DrawIndex(const std::vector<float>& weights);
};
