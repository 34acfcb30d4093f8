#include "backend/storage/SqliteStorage.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace backend {

// ---- statements -------------------------------------------------------------------------------------------

class SqliteStorage::Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
      throw StorageError(std::string("sqlite prepare failed: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int i, const std::string& text) {
    Check(sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& BindBlob(int i, const std::string& bytes) {
    Check(sqlite3_bind_blob(stmt_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(int i, int64_t v) {
    Check(sqlite3_bind_int64(stmt_, i, v));
    return *this;
  }
  // True while a row is available.
  bool Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string msg = sqlite3_errmsg(db_);
    Reset();
    throw StorageError("sqlite step failed: " + msg);
  }
  void Run() {
    while (Step()) {
    }
    Reset();
  }
  std::string Text(int col) {
    auto p = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
    int n = sqlite3_column_bytes(stmt_, col);
    return p ? std::string(p, static_cast<size_t>(n)) : std::string();
  }
  int64_t Int(int col) { return sqlite3_column_int64(stmt_, col); }
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) throw StorageError(std::string("sqlite bind failed: ") + sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// One connection with its cached statements; used by one thread at a time.
struct SqliteStorage::Connection {
  std::mutex mutex;
  sqlite3* db = nullptr;
  std::unordered_map<const char*, std::unique_ptr<Statement>> statements;

  explicit Connection(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
      sqlite3_close(db);
      db = nullptr;
      throw StorageError("cannot open database " + path + ": " + msg);
    }
    // Another process (an operator command) may hold the write lock for a moment.
    sqlite3_busy_timeout(db, 5000);
  }
  ~Connection() {
    statements.clear();
    sqlite3_close(db);
  }
  Statement& Prepare(const char* sql) {
    auto& slot = statements[sql];
    if (!slot) slot = std::make_unique<Statement>(db, sql);
    return *slot;
  }
  void Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::string msg = err ? err : "unknown";
      sqlite3_free(err);
      throw StorageError("sqlite failed: " + msg);
    }
  }
};

// A reader connection held for one call; readers are taken in turn.
class SqliteStorage::Reader {
 public:
  explicit Reader(SqliteStorage& s)
      : c_(*s.readers_[s.nextReader_.fetch_add(1, std::memory_order_relaxed) % s.readers_.size()]), lock_(c_.mutex) {}
  Statement& Prepare(const char* sql) { return c_.Prepare(sql); }

 private:
  Connection& c_;
  std::lock_guard<std::mutex> lock_;
};

namespace {
// Resets a statement on every way out of a scope, so a throw never leaves it mid-step.
struct ResetOnExit {
  explicit ResetOnExit(auto& s) : reset([&s] { s.Reset(); }) {}
  ~ResetOnExit() { reset(); }
  std::function<void()> reset;
};

// Rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) { Exec("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (!done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  void Commit() {
    Exec("COMMIT");
    done_ = true;
  }

 private:
  void Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::string msg = err ? err : "unknown";
      sqlite3_free(err);
      throw StorageError("sqlite " + std::string(sql) + " failed: " + msg);
    }
  }
  sqlite3* db_;
  bool done_ = false;
};
}  // namespace

// ---- set-up -----------------------------------------------------------------------------------------------

SqliteStorage::SqliteStorage(const std::string& path, int readers) {
  writer_ = std::make_unique<Connection>(path);
  auto& w = *writer_;
  // WAL with NORMAL sync: a committed write survives a crash or kill of the process.
  w.Exec("PRAGMA journal_mode=WAL");
  w.Exec("PRAGMA synchronous=NORMAL");
  w.Exec(
      "CREATE TABLE IF NOT EXISTS accounts (player_id TEXT PRIMARY KEY, custom_id_hash TEXT UNIQUE,"
      " display_name TEXT NOT NULL DEFAULT '', created_ms INTEGER NOT NULL)");
  w.Exec(
      "CREATE TABLE IF NOT EXISTS sessions (ticket_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL,"
      " session_id TEXT NOT NULL, expires_ms INTEGER NOT NULL)");
  w.Exec(
      "CREATE TABLE IF NOT EXISTS user_data (player_id TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,"
      " last_updated_ms INTEGER NOT NULL, permission TEXT NOT NULL, PRIMARY KEY (player_id, key)) WITHOUT ROWID");
  w.Exec("CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value BLOB NOT NULL)");
  // ---- outside identities and display names
  w.Exec(
      "CREATE TABLE IF NOT EXISTS identities (kind TEXT NOT NULL, external_id TEXT NOT NULL, player_id TEXT NOT NULL,"
      " PRIMARY KEY (kind, external_id), UNIQUE (player_id, kind))");
  w.Exec("CREATE TABLE IF NOT EXISTS used_codes (nonce TEXT PRIMARY KEY, expires_ms INTEGER NOT NULL)");
  w.Exec("CREATE UNIQUE INDEX IF NOT EXISTS accounts_display_name ON accounts (display_name) WHERE display_name <> ''");
  for (int i = 0; i < std::max(1, readers); ++i) readers_.push_back(std::make_unique<Connection>(path));
}

SqliteStorage::~SqliteStorage() = default;

// ---- accounts and sessions --------------------------------------------------------------------------------

LoginOutcome SqliteStorage::LoginWithCustomId(const CustomIdLogin& l) {
  std::lock_guard lock(writer_->mutex);
  Transaction tx(writer_->db);
  LoginOutcome out;
  {
    auto& s = writer_->Prepare("SELECT player_id, display_name, created_ms FROM accounts WHERE custom_id_hash = ?");
    ResetOnExit r(s);
    s.Bind(1, l.customIdHash);
    if (s.Step()) {
      out.found = true;
      out.account = {s.Text(0), s.Text(1), s.Int(2)};
    }
  }
  if (!out.found) {
    if (!l.createAccount) return out;
    writer_->Prepare("INSERT INTO accounts (player_id, custom_id_hash, created_ms) VALUES (?, ?, ?)")
        .Bind(1, l.newPlayerId)
        .Bind(2, l.customIdHash)
        .Bind(3, l.nowMs)
        .Run();
    out.found = true;
    out.newlyCreated = true;
    out.account = {l.newPlayerId, "", l.nowMs};
  }
  OpenSession(out.account.playerId, l.ticketHash, l.sessionId, l.expiresMs, l.publish, l.nowMs);
  tx.Commit();
  return out;
}

void SqliteStorage::OpenSession(const std::string& playerId, const std::string& ticketHash, const std::string& sessionId,
                                int64_t expiresMs, const std::vector<UserDataWrite>& publish, int64_t nowMs) {
  writer_->Prepare("INSERT INTO sessions (ticket_hash, player_id, session_id, expires_ms) VALUES (?, ?, ?, ?)")
      .Bind(1, ticketHash)
      .Bind(2, playerId)
      .Bind(3, sessionId)
      .Bind(4, expiresMs)
      .Run();
  for (const auto& w : publish) WriteUserData(playerId, w, "Private", nowMs);
}

std::optional<AccountRecord> SqliteStorage::GetAccount(const std::string& playerId) {
  Reader reader(*this);
  auto& s = reader.Prepare("SELECT player_id, display_name, created_ms FROM accounts WHERE player_id = ?");
  ResetOnExit r(s);
  s.Bind(1, playerId);
  if (!s.Step()) return std::nullopt;
  return AccountRecord{s.Text(0), s.Text(1), s.Int(2)};
}

std::optional<SessionRecord> SqliteStorage::FindSession(const std::string& ticketHash) {
  Reader reader(*this);
  auto& s = reader.Prepare("SELECT player_id, session_id, expires_ms FROM sessions WHERE ticket_hash = ?");
  ResetOnExit r(s);
  s.Bind(1, ticketHash);
  if (!s.Step()) return std::nullopt;
  return SessionRecord{s.Text(0), s.Text(1), s.Int(2)};
}

void SqliteStorage::ExtendSession(const std::string& ticketHash, int64_t expiresMs) {
  std::lock_guard lock(writer_->mutex);
  writer_->Prepare("UPDATE sessions SET expires_ms = ? WHERE ticket_hash = ?").Bind(1, expiresMs).Bind(2, ticketHash).Run();
}

void SqliteStorage::DeleteSession(const std::string& ticketHash) {
  std::lock_guard lock(writer_->mutex);
  writer_->Prepare("DELETE FROM sessions WHERE ticket_hash = ?").Bind(1, ticketHash).Run();
}

// ---- user data --------------------------------------------------------------------------------------------

void SqliteStorage::WriteUserData(const std::string& playerId, const UserDataWrite& w, const std::string& permission,
                                  int64_t nowMs) {
  writer_->Prepare(
      "INSERT INTO user_data (player_id, key, value, last_updated_ms, permission) VALUES (?, ?, ?, ?, ?)"
      " ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value,"
      " last_updated_ms = excluded.last_updated_ms, permission = excluded.permission")
      .Bind(1, playerId)
      .Bind(2, w.key)
      .BindBlob(3, w.value)
      .Bind(4, nowMs)
      .Bind(5, permission)
      .Run();
}

std::vector<UserDataRecord> SqliteStorage::GetUserData(const std::string& playerId,
                                                       const std::vector<std::string>& keys) {
  Reader reader(*this);
  std::vector<UserDataRecord> out;
  if (keys.empty()) {
    auto& s = reader.Prepare(
        "SELECT key, value, last_updated_ms, permission FROM user_data WHERE player_id = ? ORDER BY key");
    ResetOnExit r(s);
    s.Bind(1, playerId);
    while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Int(2), s.Text(3)});
    return out;
  }
  auto& s = reader.Prepare("SELECT key, value, last_updated_ms, permission FROM user_data WHERE player_id = ? AND key = ?");
  for (const auto& k : keys) {
    ResetOnExit r(s);
    s.Bind(1, playerId).Bind(2, k);
    if (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Int(2), s.Text(3)});
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  out.erase(std::unique(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.key == b.key; }),
            out.end());
  return out;
}

UpdateOutcome SqliteStorage::UpdateUserData(const std::string& playerId, const std::vector<UserDataWrite>& writes,
                                            const std::vector<std::string>& removals, const std::string& permission,
                                            int64_t nowMs, size_t maxTotalBytes) {
  std::lock_guard lock(writer_->mutex);
  Transaction tx(writer_->db);
  for (const auto& w : writes) WriteUserData(playerId, w, permission, nowMs);
  auto& del = writer_->Prepare("DELETE FROM user_data WHERE player_id = ? AND key = ?");
  for (const auto& k : removals) del.Bind(1, playerId).Bind(2, k).Run();
  if (!writes.empty()) {
    auto& s = writer_->Prepare(
        "SELECT COALESCE(SUM(LENGTH(CAST(key AS BLOB)) + LENGTH(value)), 0) FROM user_data WHERE player_id = ?");
    ResetOnExit r(s);
    s.Bind(1, playerId);
    s.Step();
    if (static_cast<uint64_t>(s.Int(0)) > maxTotalBytes) return UpdateOutcome::TotalExceeded;
  }
  tx.Commit();
  return UpdateOutcome::Ok;
}

// ---- title data -------------------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> SqliteStorage::GetTitleData(const std::vector<std::string>& keys) {
  Reader reader(*this);
  std::vector<std::pair<std::string, std::string>> out;
  if (keys.empty()) {
    auto& s = reader.Prepare("SELECT key, value FROM title_data ORDER BY key");
    ResetOnExit r(s);
    while (s.Step()) out.emplace_back(s.Text(0), s.Text(1));
    return out;
  }
  auto& s = reader.Prepare("SELECT key, value FROM title_data WHERE key = ?");
  for (const auto& k : keys) {
    ResetOnExit r(s);
    s.Bind(1, k);
    if (s.Step()) out.emplace_back(s.Text(0), s.Text(1));
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void SqliteStorage::SetTitleData(const std::string& key, const std::optional<std::string>& value) {
  std::lock_guard lock(writer_->mutex);
  if (value)
    writer_->Prepare("INSERT INTO title_data (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .Bind(1, key)
        .BindBlob(2, *value)
        .Run();
  else
    writer_->Prepare("DELETE FROM title_data WHERE key = ?").Bind(1, key).Run();
}

// ---- outside identities and display names ------------------------------------------------------------------

LoginOutcome SqliteStorage::LoginWithIdentity(const IdentityLogin& l) {
  std::lock_guard lock(writer_->mutex);
  Transaction tx(writer_->db);
  LoginOutcome out;
  {
    auto& s = writer_->Prepare(
        "SELECT a.player_id, a.display_name, a.created_ms FROM identities i JOIN accounts a ON a.player_id = i.player_id"
        " WHERE i.kind = ? AND i.external_id = ?");
    ResetOnExit r(s);
    s.Bind(1, l.kind).Bind(2, l.externalId);
    if (s.Step()) {
      out.found = true;
      out.account = {s.Text(0), s.Text(1), s.Int(2)};
    }
  }
  if (!out.found) {
    if (!l.createAccount) return out;
    writer_->Prepare("INSERT INTO accounts (player_id, created_ms) VALUES (?, ?)").Bind(1, l.newPlayerId).Bind(2, l.nowMs).Run();
    writer_->Prepare("INSERT INTO identities (kind, external_id, player_id) VALUES (?, ?, ?)")
        .Bind(1, l.kind)
        .Bind(2, l.externalId)
        .Bind(3, l.newPlayerId)
        .Run();
    out.found = true;
    out.newlyCreated = true;
    out.account = {l.newPlayerId, "", l.nowMs};
  }
  OpenSession(out.account.playerId, l.ticketHash, l.sessionId, l.expiresMs, l.publish, l.nowMs);
  tx.Commit();
  return out;
}

LinkOutcome SqliteStorage::LinkIdentity(const std::string& playerId, const std::string& kind,
                                        const std::string& externalId, bool force, std::string* previousPlayer) {
  std::lock_guard lock(writer_->mutex);
  Transaction tx(writer_->db);
  std::string holder, held;
  {
    auto& s = writer_->Prepare("SELECT player_id FROM identities WHERE kind = ? AND external_id = ?");
    ResetOnExit r(s);
    s.Bind(1, kind).Bind(2, externalId);
    if (s.Step()) holder = s.Text(0);
  }
  if (holder == playerId) return LinkOutcome::Linked;
  {
    auto& s = writer_->Prepare("SELECT external_id FROM identities WHERE player_id = ? AND kind = ?");
    ResetOnExit r(s);
    s.Bind(1, playerId).Bind(2, kind);
    if (s.Step()) held = s.Text(0);
  }
  if (!held.empty()) return LinkOutcome::KindTaken;
  if (!holder.empty() && !force) return LinkOutcome::ClaimedElsewhere;
  if (!holder.empty())
    writer_->Prepare("DELETE FROM identities WHERE kind = ? AND external_id = ?").Bind(1, kind).Bind(2, externalId).Run();
  writer_->Prepare("INSERT INTO identities (kind, external_id, player_id) VALUES (?, ?, ?)")
      .Bind(1, kind)
      .Bind(2, externalId)
      .Bind(3, playerId)
      .Run();
  tx.Commit();
  if (previousPlayer) *previousPlayer = holder;
  return holder.empty() ? LinkOutcome::Linked : LinkOutcome::Moved;
}

bool SqliteStorage::UnlinkIdentity(const std::string& playerId, const std::string& kind) {
  std::lock_guard lock(writer_->mutex);
  writer_->Prepare("DELETE FROM identities WHERE player_id = ? AND kind = ?").Bind(1, playerId).Bind(2, kind).Run();
  return sqlite3_changes(writer_->db) > 0;
}

std::vector<IdentityRecord> SqliteStorage::GetIdentities(const std::string& playerId) {
  Reader reader(*this);
  auto& s = reader.Prepare("SELECT kind, external_id, player_id FROM identities WHERE player_id = ? ORDER BY kind");
  ResetOnExit r(s);
  s.Bind(1, playerId);
  std::vector<IdentityRecord> out;
  while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Text(2)});
  return out;
}

std::optional<AccountRecord> SqliteStorage::FindAccountByDisplayName(const std::string& displayName) {
  if (displayName.empty()) return std::nullopt;
  Reader reader(*this);
  auto& s = reader.Prepare("SELECT player_id, display_name, created_ms FROM accounts WHERE display_name = ?");
  ResetOnExit r(s);
  s.Bind(1, displayName);
  if (!s.Step()) return std::nullopt;
  return AccountRecord{s.Text(0), s.Text(1), s.Int(2)};
}

DisplayNameOutcome SqliteStorage::SetDisplayName(const std::string& playerId, const std::string& displayName) {
  std::lock_guard lock(writer_->mutex);
  auto& s = writer_->Prepare("UPDATE accounts SET display_name = ? WHERE player_id = ?");
  s.Bind(1, displayName).Bind(2, playerId);
  try {
    s.Run();
  } catch (const StorageError& e) {
    // The unique index refused it: another account holds the name.
    if (std::string_view(e.what()).find("UNIQUE constraint failed") != std::string_view::npos)
      return DisplayNameOutcome::Taken;
    throw;
  }
  return DisplayNameOutcome::Ok;
}

bool SqliteStorage::RedeemCode(const std::string& nonce, int64_t expiresMs, int64_t nowMs) {
  std::lock_guard lock(writer_->mutex);
  writer_->Prepare("DELETE FROM used_codes WHERE expires_ms < ?").Bind(1, nowMs).Run();
  writer_->Prepare("INSERT INTO used_codes (nonce, expires_ms) VALUES (?, ?) ON CONFLICT (nonce) DO NOTHING")
      .Bind(1, nonce)
      .Bind(2, expiresMs)
      .Run();
  return sqlite3_changes(writer_->db) > 0;
}

}  // namespace backend
