#pragma once
// Flags of the whole-save synchronisation that other features wait on. The load and save routines that
// raise them come with the whole-save feature; until one runs they stay false.

class GameDataSync {
 public:
  static inline bool IsGameDataSync = false;       // a whole-save load (restore) is running
  static inline bool isLinkingInProgress = false;  // an account link is running
};
