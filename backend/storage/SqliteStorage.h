#pragma once
// Storage in one SQLite file (write-ahead log): the default for a server on one machine.

#include <memory>
#include <mutex>
#include <string>

#include "backend/storage/Storage.h"

struct sqlite3;

namespace backend {

class SqliteStorage final : public Storage {
 public:
  explicit SqliteStorage(const std::string& path);  // creates the file and its tables when missing
  ~SqliteStorage() override;

  LoginOutcome LoginWithCustomId(const CustomIdLogin& login) override;
  std::optional<AccountRecord> GetAccount(const std::string& playerId) override;
  std::optional<SessionRecord> FindSession(const std::string& ticketHash) override;
  void ExtendSession(const std::string& ticketHash, int64_t expiresMs) override;
  void DeleteSession(const std::string& ticketHash) override;
  std::vector<UserDataRecord> GetUserData(const std::string& playerId, const std::vector<std::string>& keys) override;
  UpdateOutcome UpdateUserData(const std::string& playerId, const std::vector<UserDataWrite>& writes,
                               const std::vector<std::string>& removals, const std::string& permission,
                               int64_t nowMs, size_t maxTotalBytes) override;
  std::vector<std::pair<std::string, std::string>> GetTitleData(const std::vector<std::string>& keys) override;
  void SetTitleData(const std::string& key, const std::optional<std::string>& value) override;

 private:
  class Statement;
  Statement& Prepare(const char* sql);  // cached per text
  void Exec(const char* sql);
  void WriteUserData(const std::string& playerId, const UserDataWrite& w, const std::string& permission, int64_t nowMs);

  std::mutex mutex_;  // one connection, used by one thread at a time
  sqlite3* db_ = nullptr;
  struct Cache;
  std::unique_ptr<Cache> cache_;
};

}  // namespace backend
