#pragma once
// Storage on a PostgreSQL server, for several server processes sharing one database.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "backend/storage/Storage.h"

namespace backend {

class PostgresStorage final : public Storage {
 public:
  // Opens `connections` connections to the address; creates the tables when missing.
  PostgresStorage(const std::string& url, int connections);
  ~PostgresStorage() override;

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

  // ---- outside identities and display names
  LoginOutcome LoginWithIdentity(const IdentityLogin& login) override;
  LinkOutcome LinkIdentity(const std::string& playerId, const std::string& kind, const std::string& externalId,
                           bool force, std::string* previousPlayer) override;
  bool UnlinkIdentity(const std::string& playerId, const std::string& kind) override;
  std::vector<IdentityRecord> GetIdentities(const std::string& playerId) override;
  std::optional<AccountRecord> FindAccountByDisplayName(const std::string& displayName) override;
  DisplayNameOutcome SetDisplayName(const std::string& playerId, const std::string& displayName) override;
  bool RedeemCode(const std::string& nonce, int64_t expiresMs, int64_t nowMs) override;

  class Connection;

 private:
  class Lease;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<std::unique_ptr<Connection>> all_;
  std::vector<Connection*> idle_;
};

}  // namespace backend
