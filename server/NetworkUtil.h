#pragma once
// Whether the game can reach its services before a server action.

class NetworkUtil {
 public:
  // On a desktop reachability is the back end's: true once the latest exchange got an answer. When false,
  // says so (the blocking overlay and info popup join with the interface shell) and the caller gives up.
  static bool IsConnected();
};
