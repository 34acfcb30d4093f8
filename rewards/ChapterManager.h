#pragma once
// The chapters. It loads the saved chapter index once the tables are loaded.

#include "foundation/Dev.h"
#include "foundation/Singleton.h"

class ChapterManager : public Singleton<ChapterManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  int chapterIndex = 0;  // chapters below it are completed (saved)

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};
