#pragma once
// The whole server in one object: storage, sessions, operations and the HTTP listener. The `idlecats-server`
// program runs one; the game can run one in-process on a loopback port with its own clock.

#include <cstdint>
#include <memory>

#include "backend/Clock.h"
#include "backend/Settings.h"

namespace backend {

class Storage;
class Leaderboards;
class RankingJob;

class Server {
 public:
  // Opens the database the settings name (throws StorageError when it cannot); does not listen yet.
  explicit Server(Settings settings, Clock clock = SystemClock());
  ~Server();  // stops
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  void Start();           // listens; throws std::runtime_error when the address cannot be bound
  void Stop();            // closes connections and joins the threads
  uint16_t port() const;  // the bound port (the real one when the settings asked for 0)
  Storage& storage();     // the database, for operator commands and tests
  const Settings& settings() const;
  Leaderboards& leaderboards();  // the in-memory boards of the statistics (account deletion removes through it)
  RankingJob& rankingJob();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace backend
