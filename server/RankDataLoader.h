#pragma once
// Loads every ranking in one batch: the two ranking documents and the three leaderboards with the player's
// own entries, into LeaderData, and calls the completion once all five have answered (errors count as
// answers). Each Execute starts a batch of its own, so the loader may go out of scope while it runs.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Routine.h"
#include "server/RankType.h"

class RankDataLoader {
 public:
  static constexpr int kTasks = 5;

  void Execute(std::function<void()> onComplete);  // onComplete may be empty
  // The cat re-submit (for a player without a place on the cat board): the current cat level sum, then a
  // refresh of the cat ranking and the deck stored for the ranking. Other types do nothing.
  engine::Routine IeSubmitScore(RankType type);

  int completedTasks() const;  // of the latest batch
  int expectedTasks() const;

 private:
  struct Batch {
    std::mutex lock;  // guards the counter
    int completedTasks = 0;
    int expectedTasks = kTasks;
    std::function<void()> onAllComplete;
    void CompleteTask();
  };
  static void LoadTitleDocument(std::shared_ptr<Batch> batch, const std::string& key);
  std::shared_ptr<Batch> batch_;
};
