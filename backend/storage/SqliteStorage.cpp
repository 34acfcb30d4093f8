#include "backend/storage/SqliteStorage.h"

#include "backend/storage/StorageText.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <thread>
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
  // Bound in place, without SQLite's own copy (a save is a megabyte): every caller runs the statement while the
  // bytes live, and Reset, after every run or failed step, clears the bindings.
  Statement& BindBlob(int i, const std::string& bytes) {
    Check(sqlite3_bind_blob(stmt_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC));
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
  // Moves table `name` of a database from before to `layout` (its columns and keys) in one transaction: a
  // new table, the listed columns copied over, the old one (and its indexes) dropped, the new one renamed.
  void MoveTable(const std::string& name, const std::string& layout, const std::string& columns) {
    Exec("BEGIN IMMEDIATE");
    try {
      Exec(("CREATE TABLE " + name + "_moving" + layout).c_str());
      Exec(("INSERT INTO " + name + "_moving (" + columns + ") SELECT " + columns + " FROM " + name).c_str());
      Exec(("DROP TABLE " + name).c_str());
      Exec(("ALTER TABLE " + name + "_moving RENAME TO " + name).c_str());
      Exec("COMMIT");
    } catch (...) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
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

}  // namespace

// ---- group commit -----------------------------------------------------------------------------------------
// A commit is acknowledged only once it is on the disk, but the writer does not hold the database while the
// disk syncs: it commits into the write-ahead log (synchronous=NORMAL writes the log without syncing it), lets
// the next writer in, and then waits for a sync of the log that began after its commit. One sync of the log
// file serves every commit made while the previous one ran, so the writes of many players share it. What
// survives an OS crash or a power loss is the same as with synchronous=FULL: every acknowledged commit, and
// every commit an acknowledged one was built on (a sync covers all that was written before it began). A read
// on another connection may see a commit a moment before its writer is answered.

class SqliteStorage::WalSync {
 public:
  // Opens the log of the database at `path`; without one (a database in memory) commits sync themselves.
  explicit WalSync(const std::string& path) { fd_ = ::open((path + "-wal").c_str(), O_RDWR | O_CLOEXEC); }
  ~WalSync() {
    if (fd_ >= 0) ::close(fd_);
  }
  WalSync(const WalSync&) = delete;
  WalSync& operator=(const WalSync&) = delete;

  bool active() const { return fd_ >= 0; }
  // Called by the writer right after a commit, still holding the writer: the commit's turn.
  uint64_t Committed() { return committed_.fetch_add(1, std::memory_order_acq_rel) + 1; }
  // Returns once a sync begun after commit `turn` has ended; throws StorageError when the disk failed.
  void WaitDurable(uint64_t turn) {
    if (fd_ < 0) return;
    std::unique_lock lock(mutex_);
    while (synced_ < turn) {
      if (failed_) throw StorageError("the database log could not be synced to the disk");
      if (syncing_) {
        changed_.wait(lock);
        continue;
      }
      syncing_ = true;
      uint64_t target = committed_.load(std::memory_order_acquire);
      lock.unlock();
      int rc = ::fdatasync(fd_);
      lock.lock();
      syncing_ = false;
      // After a failed sync the kernel may have dropped the pages: no later sync can vouch for them.
      if (rc != 0) failed_ = true;
      else synced_ = std::max(synced_, target);
      changed_.notify_all();
    }
  }

 private:
  int fd_ = -1;
  std::atomic<uint64_t> committed_{0};
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t synced_ = 0;
  bool syncing_ = false;
  bool failed_ = false;
};

// Copies the log back into the database on a connection and thread of its own, once the log holds enough
// pages, so that no writer pays for it inside its commit (SQLite's own automatic checkpoint runs there, with
// two syncs, while the writer holds the database). A passive checkpoint never blocks the writer or a reader.
// It cannot start the log over while a reader still reads from it, though, and under constant load one always
// does: the file would grow without end. Past kTruncatePages a truncating checkpoint takes the writers' own
// lock (so a steady stream of writers cannot starve it; they wait behind it, for about as long as a commit
// takes), waits for the readers of the log and empties the file.
class SqliteStorage::Checkpointer {
 public:
  static constexpr int kPages = 1000;  // SQLite's own default threshold
  static constexpr int kTruncatePages = 2000;  // about 8 MB of log

  Checkpointer(const std::string& path, std::mutex& writerMutex) : connection_(path), writerMutex_(writerMutex) {
    // A connection reads the file, and learns it is in log mode, only with its first statement; until then a
    // checkpoint on it does nothing at all.
    connection_.Exec("SELECT count(*) FROM sqlite_master");
    thread_ = std::thread([this] { Run(); });
  }
  ~Checkpointer() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

  // The writer's log hook: called after each of its commits with the pages the log holds.
  static int OnCommit(void* self, sqlite3*, const char*, int pages) {
    if (pages >= kPages) {
      auto* c = static_cast<Checkpointer*>(self);
      {
        std::lock_guard lock(c->mutex_);
        c->due_ = true;
      }
      c->wake_.notify_one();
    }
    return SQLITE_OK;
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || due_; });
      if (stop_) return;
      due_ = false;
      lock.unlock();
      // A failure (the disk, a busy reader) leaves the pages in the log, where they are safe; the next
      // commit past the threshold asks again.
      int logPages = 0;
      if (sqlite3_wal_checkpoint_v2(connection_.db, "main", SQLITE_CHECKPOINT_PASSIVE, &logPages, nullptr) == SQLITE_OK &&
          logPages >= kTruncatePages) {
        std::lock_guard writer(writerMutex_);
        sqlite3_wal_checkpoint_v2(connection_.db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      }
      lock.lock();
    }
  }

  Connection connection_;
  std::mutex& writerMutex_;  // the writer connection's, held by every change
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// One change on the writer connection: BEGIN IMMEDIATE on construction, rolled back unless committed.
// Commit() lets the next writer in before it waits for the disk, so nothing may touch the writer after it.
class SqliteStorage::Write {
 public:
  explicit Write(SqliteStorage& s) : s_(s), lock_(s.writer_->mutex) { Exec("BEGIN IMMEDIATE"); }
  ~Write() {
    if (!done_) sqlite3_exec(s_.writer_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Write(const Write&) = delete;
  Write& operator=(const Write&) = delete;

  void Commit() {
    Exec("COMMIT");
    done_ = true;
    uint64_t turn = s_.walSync_->Committed();
    lock_.unlock();
    s_.walSync_->WaitDurable(turn);
  }
  int Changes() const { return sqlite3_changes(s_.writer_->db); }  // rows changed by the last statement

 private:
  void Exec(const char* sql) { s_.writer_->Prepare(sql).Run(); }  // prepared once, like every statement
  SqliteStorage& s_;
  std::unique_lock<std::mutex> lock_;
  bool done_ = false;
};

// ---- set-up -----------------------------------------------------------------------------------------------

SqliteStorage::SqliteStorage(const std::string& path, int readers, bool acceptEmptyFile) {
  // A file that exists but holds nothing is most often a mistake (a truncated copy, a wrong path): starting on
  // it would silently begin a new database where players expect theirs.
  std::error_code ec;
  if (!acceptEmptyFile && std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec)
    throw StorageError("the database file " + path + " is empty; remove it, or allow an empty file to start a new database");
  writer_ = std::make_unique<Connection>(path);
  auto& w = *writer_;
  // A damaged file would start and then fail every write: refuse it now, naming it.
  {
    sqlite3_stmt* check = nullptr;
    std::string verdict;
    int rc = sqlite3_prepare_v2(w.db, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) {
      while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        if (verdict.empty() && text) verdict = text;
      }
    }
    std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(w.db);
    sqlite3_finalize(check);
    if (!error.empty() || verdict != "ok")
      throw StorageError("the database file " + path + " is damaged (" + (error.empty() ? verdict : error) +
                         "); restore it from a backup or move it aside");
  }
  // WAL with FULL sync: a commit the server acknowledged is on the disk, and survives a crash of the process,
  // of the operating system or a power loss.
  w.Exec("PRAGMA journal_mode=WAL");
  w.Exec("PRAGMA synchronous=FULL");  // until the log's own sync is in place, below
  w.Exec(
      "CREATE TABLE IF NOT EXISTS accounts (player_id TEXT PRIMARY KEY, custom_id_hash TEXT UNIQUE,"
      " display_name TEXT NOT NULL DEFAULT '', created_ms INTEGER NOT NULL)");
  w.Exec(
      "CREATE TABLE IF NOT EXISTS sessions (ticket_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL,"
      " session_id TEXT NOT NULL, expires_ms INTEGER NOT NULL)");
  w.Exec("CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions (expires_ms)");
  // User data sits in a row-id table found through a (player, key) index: the index holds only the small
  // keys, so finding a key never reads a megabyte value on the way (in a tree keyed by the whole row it did,
  // on every write of it).
  constexpr const char* kUserDataTable =
      " (player_id TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL, last_updated_ms INTEGER NOT NULL,"
      " permission TEXT NOT NULL, UNIQUE (player_id, key))";
  {
    // A database from before keeps the values in the key tree: moved over once, in one transaction.
    bool old = false;
    {
      auto& s = w.Prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'user_data'");
      ResetOnExit r(s);
      old = s.Step() && s.Text(0).find("WITHOUT ROWID") != std::string::npos;
    }
    if (old) w.MoveTable("user_data", kUserDataTable, "player_id, key, value, last_updated_ms, permission");
  }
  w.Exec((std::string("CREATE TABLE IF NOT EXISTS user_data") + kUserDataTable).c_str());
  w.Exec("CREATE TABLE IF NOT EXISTS title_data (key TEXT PRIMARY KEY, value BLOB NOT NULL)");
  // Statistics: one row per statistic and player, read in rank order through the second index; the
  // sequence and the removal epoch live in statistic_meta.
  w.Exec(
      "CREATE TABLE IF NOT EXISTS statistics (statistic TEXT NOT NULL, player_id TEXT NOT NULL, value INTEGER NOT NULL,"
      " reached_ms INTEGER NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY (statistic, player_id)) WITHOUT ROWID");
  w.Exec("CREATE INDEX IF NOT EXISTS statistics_rank ON statistics (statistic, value DESC, reached_ms, player_id)");
  w.Exec("CREATE TABLE IF NOT EXISTS statistic_meta (name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
  w.Exec("INSERT OR IGNORE INTO statistic_meta (name, value) VALUES ('seq', 0), ('epoch', 0)");
  // ---- catalogue, inventory, coupons, grants, deletion (lists are JSON texts; '' and 0 stand for none)
  w.Exec(
      "CREATE TABLE IF NOT EXISTS catalog_items (item_id TEXT PRIMARY KEY, position INTEGER NOT NULL,"
      " display_name TEXT NOT NULL, custom_data TEXT NOT NULL, bundle TEXT NOT NULL, usage_seconds INTEGER NOT NULL,"
      " policy TEXT NOT NULL)");
  w.Exec("CREATE TABLE IF NOT EXISTS catalog_meta (name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
  w.Exec("INSERT OR IGNORE INTO catalog_meta (name, value) VALUES ('revision', 0)");
  // Items live in a tree by player and then grant order, with one index by instance id within the player: a
  // grant writes two pages, not three, and a player's instances sit together however large the table grows.
  // Instance ids are random and only ever looked up within their player.
  constexpr const char* kItemsTable =
      " (player_id TEXT NOT NULL, seq INTEGER NOT NULL, instance_id TEXT NOT NULL, item_id TEXT NOT NULL,"
      " custom_data TEXT NOT NULL, bundle_parent TEXT NOT NULL, bundle_contents TEXT NOT NULL,"
      " granted_ms INTEGER NOT NULL, expires_ms INTEGER NOT NULL, PRIMARY KEY (player_id, seq)) WITHOUT ROWID";
  {
    // A database from before keeps a row-id table with two indexes: moved over once, in one transaction.
    bool old = false;
    {
      auto& s = w.Prepare("SELECT 1 FROM sqlite_master WHERE name = 'items_by_player'");
      ResetOnExit r(s);
      old = s.Step();
    }
    if (old)
      w.MoveTable("items", kItemsTable,
                  "player_id, seq, instance_id, item_id, custom_data, bundle_parent, bundle_contents, granted_ms,"
                  " expires_ms");
  }
  w.Exec((std::string("CREATE TABLE IF NOT EXISTS items") + kItemsTable).c_str());
  // A consume or revoke finds its instance without walking the player's whole inventory.
  w.Exec("CREATE INDEX IF NOT EXISTS items_by_instance ON items (player_id, instance_id)");
  w.Exec(
      "CREATE TABLE IF NOT EXISTS grant_counts (player_id TEXT NOT NULL, item_id TEXT NOT NULL, day INTEGER NOT NULL,"
      " count INTEGER NOT NULL, PRIMARY KEY (player_id, item_id, day)) WITHOUT ROWID");
  w.Exec(
      "CREATE TABLE IF NOT EXISTS grant_ledger (player_id TEXT NOT NULL, grant_id TEXT NOT NULL, result TEXT NOT NULL,"
      " granted_ms INTEGER NOT NULL, PRIMARY KEY (player_id, grant_id)) WITHOUT ROWID");
  w.Exec(
      "CREATE TABLE IF NOT EXISTS coupons (code TEXT PRIMARY KEY, item_ids TEXT NOT NULL, max_uses INTEGER NOT NULL,"
      " uses INTEGER NOT NULL, starts_ms INTEGER NOT NULL, ends_ms INTEGER NOT NULL)");
  w.Exec(
      "CREATE TABLE IF NOT EXISTS coupon_redemptions (code TEXT NOT NULL, player_id TEXT NOT NULL,"
      " redeemed_ms INTEGER NOT NULL, PRIMARY KEY (code, player_id)) WITHOUT ROWID");
  w.Exec(
      "CREATE TABLE IF NOT EXISTS coupon_failures (player_id TEXT NOT NULL, minute INTEGER NOT NULL,"
      " count INTEGER NOT NULL, PRIMARY KEY (player_id, minute)) WITHOUT ROWID");
  w.Exec("CREATE TABLE IF NOT EXISTS account_deletions (player_id TEXT PRIMARY KEY, marked_ms INTEGER NOT NULL)");
  // ---- outside identities and display names
  w.Exec(
      "CREATE TABLE IF NOT EXISTS identities (kind TEXT NOT NULL, external_id TEXT NOT NULL, player_id TEXT NOT NULL,"
      " PRIMARY KEY (kind, external_id), UNIQUE (player_id, kind))");
  // Chat: AUTOINCREMENT never gives an index twice, even after the oldest lines are pruned.
  w.Exec(
      "CREATE TABLE IF NOT EXISTS chat_lines (idx INTEGER PRIMARY KEY AUTOINCREMENT, nickname TEXT NOT NULL,"
      " sender_rank INTEGER NOT NULL, message TEXT NOT NULL, type TEXT NOT NULL, grade TEXT NOT NULL)");
  w.Exec("CREATE INDEX IF NOT EXISTS chat_normal_lines ON chat_lines (idx) WHERE type = 'normal'");
  w.Exec("CREATE TABLE IF NOT EXISTS used_codes (nonce TEXT PRIMARY KEY, expires_ms INTEGER NOT NULL)");
  // Store receipts honoured, each once, with the value its purchase wrote.
  w.Exec(
      "CREATE TABLE IF NOT EXISTS store_receipts (receipt_id TEXT PRIMARY KEY, player_id TEXT NOT NULL,"
      " result BLOB NOT NULL, redeemed_ms INTEGER NOT NULL)");
  w.Exec("CREATE UNIQUE INDEX IF NOT EXISTS accounts_display_name ON accounts (display_name) WHERE display_name <> ''");
  for (int i = 0; i < std::max(1, readers); ++i) readers_.push_back(std::make_unique<Connection>(path));
  // Commits sync the log through WalSync (see "group commit" above); without a log file they sync themselves.
  walSync_ = std::make_unique<WalSync>(path);
  if (walSync_->active()) {
    w.Exec("PRAGMA synchronous=NORMAL");
    checkpointer_ = std::make_unique<Checkpointer>(path, w.mutex);
    sqlite3_wal_hook(w.db, &Checkpointer::OnCommit, checkpointer_.get());  // in place of the automatic one
  }
}

SqliteStorage::~SqliteStorage() {
  if (writer_) sqlite3_wal_hook(writer_->db, nullptr, nullptr);
  checkpointer_.reset();
}

// ---- accounts and sessions --------------------------------------------------------------------------------

LoginOutcome SqliteStorage::LoginWithCustomId(const CustomIdLogin& l) {
  Write tx(*this);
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
  Write tx(*this);
  writer_->Prepare("UPDATE sessions SET expires_ms = ? WHERE ticket_hash = ?").Bind(1, expiresMs).Bind(2, ticketHash).Run();
  tx.Commit();
}

void SqliteStorage::DeleteSession(const std::string& ticketHash) {
  Write tx(*this);
  writer_->Prepare("DELETE FROM sessions WHERE ticket_hash = ?").Bind(1, ticketHash).Run();
  tx.Commit();
}

size_t SqliteStorage::PurgeExpiredSessions(int64_t nowMs) {
  // Short batches, so the writers of requests never wait long behind the purge.
  size_t purged = 0;
  for (;;) {
    Write tx(*this);
    writer_->Prepare("DELETE FROM sessions WHERE rowid IN (SELECT rowid FROM sessions WHERE expires_ms <= ? LIMIT 1000)")
        .Bind(1, nowMs)
        .Run();
    size_t n = static_cast<size_t>(tx.Changes());
    tx.Commit();
    purged += n;
    if (n < 1000) return purged;
  }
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
  if (w.key == kDeletionMarkKey) SetDeletionMark(playerId, true, nowMs);  // the mark travels with its key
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
  Write tx(*this);
  RequireAccount(playerId);
  for (const auto& w : writes) WriteUserData(playerId, w, permission, nowMs);
  auto& del = writer_->Prepare("DELETE FROM user_data WHERE player_id = ? AND key = ?");
  for (const auto& k : removals) del.Bind(1, playerId).Bind(2, k).Run();
  for (const auto& k : removals)
    if (k == kDeletionMarkKey) SetDeletionMark(playerId, false, nowMs);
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
  Write tx(*this);
  if (value)
    writer_->Prepare("INSERT INTO title_data (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value")
        .Bind(1, key)
        .BindBlob(2, *value)
        .Run();
  else
    writer_->Prepare("DELETE FROM title_data WHERE key = ?").Bind(1, key).Run();
  tx.Commit();
}

// ---- catalogue, inventory, coupons, grants, root entries, deletion -----------------------------------------
// Every change runs on the writer connection inside one transaction, which is also the player's lock.

void SqliteStorage::SetDeletionMark(const std::string& playerId, bool marked, int64_t nowMs) {
  if (marked)
    writer_->Prepare("INSERT INTO account_deletions (player_id, marked_ms) VALUES (?, ?) ON CONFLICT DO NOTHING")
        .Bind(1, playerId)
        .Bind(2, nowMs)
        .Run();
  else
    writer_->Prepare("DELETE FROM account_deletions WHERE player_id = ?").Bind(1, playerId).Run();
}

void SqliteStorage::RequireAccount(const std::string& playerId) {
  auto& s = writer_->Prepare("SELECT 1 FROM accounts WHERE player_id = ?");
  ResetOnExit r(s);
  s.Bind(1, playerId);
  if (!s.Step()) throw AccountGone("the account " + playerId + " no longer exists");
}

bool SqliteStorage::IsMarkedDeleted(const std::string& playerId) {
  auto& s = writer_->Prepare("SELECT 1 FROM account_deletions WHERE player_id = ?");
  ResetOnExit r(s);
  s.Bind(1, playerId);
  return s.Step();
}

void SqliteStorage::InsertItems(const std::string& playerId, const std::vector<ItemInstanceRecord>& items) {
  auto& s = writer_->Prepare(
      "INSERT INTO items (instance_id, player_id, item_id, custom_data, bundle_parent, bundle_contents, granted_ms,"
      " expires_ms, seq) VALUES (?, ?, ?, ?, ?, ?, ?, ?, (SELECT COALESCE(MAX(seq), 0) + 1 FROM items WHERE player_id = ?2))");
  for (const auto& i : items)
    s.Bind(1, i.instanceId)
        .Bind(2, playerId)
        .Bind(3, i.itemId)
        .Bind(4, i.customData.value_or(""))
        .Bind(5, i.bundleParent.value_or(""))
        .Bind(6, ListText(i.bundleContents))
        .Bind(7, i.grantedMs)
        .Bind(8, i.expiresMs.value_or(0))
        .Run();
}

void SqliteStorage::ImportCatalog(const std::vector<CatalogItemRecord>& items) {
  Write tx(*this);
  writer_->Prepare("DELETE FROM catalog_items").Run();
  auto& s = writer_->Prepare(
      "INSERT INTO catalog_items (item_id, position, display_name, custom_data, bundle, usage_seconds, policy)"
      " VALUES (?, ?, ?, ?, ?, ?, ?)");
  int64_t position = 0;
  for (const auto& i : items)
    s.Bind(1, i.itemId)
        .Bind(2, position++)
        .Bind(3, i.displayName)
        .Bind(4, i.customData)
        .Bind(5, ListText(i.bundle))
        .Bind(6, i.usageSeconds.value_or(0))
        .Bind(7, i.policy)
        .Run();
  writer_->Prepare("UPDATE catalog_meta SET value = value + 1 WHERE name = 'revision'").Run();
  tx.Commit();
}

int64_t SqliteStorage::CatalogRevision() {
  Reader reader(*this);
  auto& s = reader.Prepare("SELECT value FROM catalog_meta WHERE name = 'revision'");
  ResetOnExit r(s);
  return s.Step() ? s.Int(0) : 0;
}

std::vector<CatalogItemRecord> SqliteStorage::GetCatalog() {
  Reader reader(*this);
  auto& s = reader.Prepare(
      "SELECT item_id, display_name, custom_data, bundle, usage_seconds, policy FROM catalog_items ORDER BY position");
  ResetOnExit r(s);
  std::vector<CatalogItemRecord> out;
  while (s.Step()) {
    CatalogItemRecord c{s.Text(0), s.Text(1), s.Text(2), ListFrom(s.Text(3)), std::nullopt, s.Text(5)};
    if (int64_t usage = s.Int(4); usage > 0) c.usageSeconds = usage;
    out.push_back(std::move(c));
  }
  return out;
}

GrantResult SqliteStorage::GrantItems(const GrantBatch& b) {
  Write tx(*this);
  RequireAccount(b.playerId);
  GrantResult out;
  if (!b.grantId.empty()) {
    auto& s = writer_->Prepare("SELECT result FROM grant_ledger WHERE player_id = ? AND grant_id = ?");
    ResetOnExit r(s);
    s.Bind(1, b.playerId).Bind(2, b.grantId);
    if (s.Step()) return {GrantOutcome::Repeated, s.Text(0), ""};
  }
  if (IsMarkedDeleted(b.playerId)) return {GrantOutcome::AccountDeleted, "", ""};
  for (const auto& cap : b.caps) {
    auto& s = writer_->Prepare(
        "SELECT COALESCE(SUM(count), 0), COALESCE(SUM(CASE WHEN day = ? THEN count ELSE 0 END), 0)"
        " FROM grant_counts WHERE player_id = ? AND item_id = ?");
    ResetOnExit r(s);
    s.Bind(1, cap.day).Bind(2, b.playerId).Bind(3, cap.itemId);
    s.Step();
    int64_t total = s.Int(0), today = s.Int(1);
    if (cap.perDay > 0 && today + cap.adding > cap.perDay) return {GrantOutcome::DailyCapReached, "", cap.itemId};
    if (cap.total > 0 && total + cap.adding > cap.total) return {GrantOutcome::TotalCapReached, "", cap.itemId};
  }
  auto& count = writer_->Prepare(
      "INSERT INTO grant_counts (player_id, item_id, day, count) VALUES (?, ?, ?, ?)"
      " ON CONFLICT (player_id, item_id, day) DO UPDATE SET count = count + excluded.count");
  for (const auto& cap : b.caps) count.Bind(1, b.playerId).Bind(2, cap.itemId).Bind(3, cap.day).Bind(4, int64_t{cap.adding}).Run();
  InsertItems(b.playerId, b.items);
  if (!b.grantId.empty())
    writer_->Prepare("INSERT INTO grant_ledger (player_id, grant_id, result, granted_ms) VALUES (?, ?, ?, ?)")
        .Bind(1, b.playerId)
        .Bind(2, b.grantId)
        .Bind(3, b.resultJson)
        .Bind(4, b.nowMs)
        .Run();
  tx.Commit();
  out.resultJson = b.resultJson;
  return out;
}

std::vector<ItemInstanceRecord> SqliteStorage::GetInventory(const std::string& playerId, int64_t nowMs) {
  Reader reader(*this);
  auto& s = reader.Prepare(
      "SELECT instance_id, item_id, custom_data, bundle_parent, bundle_contents, granted_ms, expires_ms FROM items"
      " WHERE player_id = ? AND (expires_ms = 0 OR expires_ms > ?) ORDER BY seq");
  ResetOnExit r(s);
  s.Bind(1, playerId).Bind(2, nowMs);
  std::vector<ItemInstanceRecord> out;
  while (s.Step()) {
    ItemInstanceRecord i;
    i.instanceId = s.Text(0);
    i.itemId = s.Text(1);
    if (auto c = s.Text(2); !c.empty()) i.customData = std::move(c);
    if (auto p = s.Text(3); !p.empty()) i.bundleParent = std::move(p);
    i.bundleContents = ListFrom(s.Text(4));
    i.grantedMs = s.Int(5);
    if (int64_t e = s.Int(6); e > 0) i.expiresMs = e;
    out.push_back(std::move(i));
  }
  return out;
}

ConsumeOutcome SqliteStorage::ConsumeItem(const std::string& playerId, const std::string& instanceId, int64_t nowMs) {
  Write tx(*this);
  RequireAccount(playerId);
  if (IsMarkedDeleted(playerId)) return ConsumeOutcome::AccountDeleted;
  // Named, since without table statistics the planner prefers the primary key's player prefix and walks the
  // player's whole inventory.
  writer_->Prepare("DELETE FROM items INDEXED BY items_by_instance"
                   " WHERE instance_id = ? AND player_id = ? AND (expires_ms = 0 OR expires_ms > ?)")
      .Bind(1, instanceId)
      .Bind(2, playerId)
      .Bind(3, nowMs)
      .Run();
  if (sqlite3_changes(writer_->db) != 1) return ConsumeOutcome::NotFound;
  tx.Commit();
  return ConsumeOutcome::Consumed;
}

bool SqliteStorage::RevokeItem(const std::string& playerId, const std::string& instanceId) {
  Write tx(*this);
  writer_->Prepare("DELETE FROM items INDEXED BY items_by_instance WHERE instance_id = ? AND player_id = ?")
      .Bind(1, instanceId)
      .Bind(2, playerId)
      .Run();
  bool revoked = tx.Changes() == 1;
  tx.Commit();
  return revoked;
}

bool SqliteStorage::CreateCoupon(const CouponRecord& c) {
  Write tx(*this);
  writer_->Prepare(
      "INSERT INTO coupons (code, item_ids, max_uses, uses, starts_ms, ends_ms) VALUES (?, ?, ?, 0, ?, ?)"
      " ON CONFLICT DO NOTHING")
      .Bind(1, c.code)
      .Bind(2, ListText(c.itemIds))
      .Bind(3, int64_t{c.maxUses})
      .Bind(4, c.startsMs)
      .Bind(5, c.endsMs)
      .Run();
  bool created = tx.Changes() == 1;
  tx.Commit();
  return created;
}

std::optional<CouponRecord> SqliteStorage::GetCoupon(const std::string& code) {
  Reader reader(*this);
  auto& s = reader.Prepare("SELECT code, item_ids, max_uses, uses, starts_ms, ends_ms FROM coupons WHERE code = ?");
  ResetOnExit r(s);
  s.Bind(1, code);
  if (!s.Step()) return std::nullopt;
  return CouponRecord{s.Text(0), ListFrom(s.Text(1)), static_cast<int>(s.Int(2)), static_cast<int>(s.Int(3)),
                      s.Int(4), s.Int(5)};
}

RedeemResult SqliteStorage::RedeemCoupon(const CouponRedemption& q) {
  Write tx(*this);
  RequireAccount(q.playerId);
  int64_t minute = q.nowMs / 60000;
  {
    auto& s = writer_->Prepare("SELECT count FROM coupon_failures WHERE player_id = ? AND minute = ?");
    ResetOnExit r(s);
    s.Bind(1, q.playerId).Bind(2, minute);
    if (s.Step() && s.Int(0) >= q.maxFailuresPerMinute) return {RedeemOutcome::TooManyAttempts, {}};
  }
  if (IsMarkedDeleted(q.playerId)) return {RedeemOutcome::AccountDeleted, {}};
  // A refusal commits only its count of failed tries (old minutes are dropped on the way).
  auto refuse = [&](RedeemOutcome outcome) {
    writer_->Prepare("DELETE FROM coupon_failures WHERE player_id = ? AND minute < ?").Bind(1, q.playerId).Bind(2, minute).Run();
    writer_->Prepare(
        "INSERT INTO coupon_failures (player_id, minute, count) VALUES (?, ?, 1)"
        " ON CONFLICT (player_id, minute) DO UPDATE SET count = count + 1")
        .Bind(1, q.playerId)
        .Bind(2, minute)
        .Run();
    tx.Commit();
    return RedeemResult{outcome, {}};
  };
  std::optional<CouponRecord> coupon;
  {
    auto& s = writer_->Prepare("SELECT code, item_ids, max_uses, uses, starts_ms, ends_ms FROM coupons WHERE code = ?");
    ResetOnExit r(s);
    s.Bind(1, q.code);
    if (s.Step())
      coupon = CouponRecord{s.Text(0), ListFrom(s.Text(1)), static_cast<int>(s.Int(2)), static_cast<int>(s.Int(3)),
                            s.Int(4), s.Int(5)};
  }
  if (!coupon) return refuse(RedeemOutcome::NotFound);
  if (q.nowMs < coupon->startsMs || (coupon->endsMs > 0 && q.nowMs >= coupon->endsMs))
    return refuse(RedeemOutcome::NotActive);
  {
    auto& s = writer_->Prepare("SELECT 1 FROM coupon_redemptions WHERE code = ? AND player_id = ?");
    ResetOnExit r(s);
    s.Bind(1, q.code).Bind(2, q.playerId);
    if (s.Step()) return refuse(RedeemOutcome::AlreadyRedeemed);
  }
  if (coupon->uses >= coupon->maxUses) return refuse(RedeemOutcome::UsedUp);
  RedeemResult out;
  out.granted = q.expand(coupon->itemIds);
  writer_->Prepare("UPDATE coupons SET uses = uses + 1 WHERE code = ?").Bind(1, q.code).Run();
  writer_->Prepare("INSERT INTO coupon_redemptions (code, player_id, redeemed_ms) VALUES (?, ?, ?)")
      .Bind(1, q.code)
      .Bind(2, q.playerId)
      .Bind(3, q.nowMs)
      .Run();
  InsertItems(q.playerId, out.granted);
  tx.Commit();
  return out;
}

std::string SqliteStorage::ChangeUserData(const std::string& playerId, const std::string& key,
                                          const std::function<std::string(const std::optional<std::string>&)>& change,
                                          int64_t nowMs, size_t maxTotalBytes, UpdateOutcome& outcome) {
  return ChangeUserDataIn(nullptr, playerId, key, change, nowMs, maxTotalBytes, outcome, nullptr);
}

std::string SqliteStorage::ChangeUserDataOnce(const std::string& receiptId, const std::string& playerId,
                                              const std::string& key,
                                              const std::function<std::string(const std::optional<std::string>&)>& change,
                                              int64_t nowMs, size_t maxTotalBytes, UpdateOutcome& outcome,
                                              bool& repeated) {
  return ChangeUserDataIn(&receiptId, playerId, key, change, nowMs, maxTotalBytes, outcome, &repeated);
}

std::string SqliteStorage::ChangeUserDataIn(const std::string* receiptId, const std::string& playerId,
                                            const std::string& key,
                                            const std::function<std::string(const std::optional<std::string>&)>& change,
                                            int64_t nowMs, size_t maxTotalBytes, UpdateOutcome& outcome,
                                            bool* repeated) {
  Write tx(*this);
  RequireAccount(playerId);
  if (receiptId) {
    auto& s = writer_->Prepare("SELECT result FROM store_receipts WHERE receipt_id = ?");
    ResetOnExit r(s);
    s.Bind(1, *receiptId);
    *repeated = s.Step();
    if (*repeated) {
      outcome = UpdateOutcome::Ok;
      return s.Text(0);
    }
  }
  std::optional<std::string> current;
  std::string permission = "Private";
  {
    auto& s = writer_->Prepare("SELECT value, permission FROM user_data WHERE player_id = ? AND key = ?");
    ResetOnExit r(s);
    s.Bind(1, playerId).Bind(2, key);
    if (s.Step()) {
      current = s.Text(0);
      permission = s.Text(1);
    }
  }
  std::string next = change(current);
  WriteUserData(playerId, {key, next}, permission, nowMs);
  if (receiptId)
    writer_->Prepare("INSERT INTO store_receipts (receipt_id, player_id, result, redeemed_ms) VALUES (?, ?, ?, ?)")
        .Bind(1, *receiptId)
        .Bind(2, playerId)
        .Bind(3, next)
        .Bind(4, nowMs)
        .Run();
  {
    auto& s = writer_->Prepare(
        "SELECT COALESCE(SUM(LENGTH(CAST(key AS BLOB)) + LENGTH(value)), 0) FROM user_data WHERE player_id = ?");
    ResetOnExit r(s);
    s.Bind(1, playerId);
    s.Step();
    if (static_cast<uint64_t>(s.Int(0)) > maxTotalBytes) {
      outcome = UpdateOutcome::TotalExceeded;
      return next;
    }
  }
  tx.Commit();
  outcome = UpdateOutcome::Ok;
  return next;
}

std::optional<int64_t> SqliteStorage::DeletionMark(const std::string& playerId) {
  Reader reader(*this);
  auto& s = reader.Prepare("SELECT marked_ms FROM account_deletions WHERE player_id = ?");
  ResetOnExit r(s);
  s.Bind(1, playerId);
  if (!s.Step()) return std::nullopt;
  return s.Int(0);
}

void SqliteStorage::WipeUserData(const std::string& playerId) {
  Write tx(*this);
  writer_->Prepare("DELETE FROM user_data WHERE player_id = ? AND key <> ?").Bind(1, playerId).Bind(2, std::string(kDeletionMarkKey)).Run();
  tx.Commit();
}

std::vector<std::string> SqliteStorage::AccountsMarkedBefore(int64_t markedBeforeMs) {
  Reader reader(*this);
  auto& s = reader.Prepare("SELECT player_id FROM account_deletions WHERE marked_ms < ? ORDER BY marked_ms");
  ResetOnExit r(s);
  s.Bind(1, markedBeforeMs);
  std::vector<std::string> out;
  while (s.Step()) out.push_back(s.Text(0));
  return out;
}

std::vector<StatisticChange> SqliteStorage::PurgeAccount(const std::string& playerId) {
  Write tx(*this);
  auto removed = DeletePlayerStatistics(playerId);
  for (const char* sql : {"DELETE FROM sessions WHERE player_id = ?", "DELETE FROM user_data WHERE player_id = ?",
                          "DELETE FROM items WHERE player_id = ?", "DELETE FROM grant_counts WHERE player_id = ?",
                          "DELETE FROM grant_ledger WHERE player_id = ?",
                          "DELETE FROM coupon_redemptions WHERE player_id = ?",
                          "DELETE FROM coupon_failures WHERE player_id = ?",
                          "DELETE FROM account_deletions WHERE player_id = ?",
                          "DELETE FROM identities WHERE player_id = ?",
                          "DELETE FROM store_receipts WHERE player_id = ?",
                          "DELETE FROM accounts WHERE player_id = ?"})
    writer_->Prepare(sql).Bind(1, playerId).Run();
  tx.Commit();
  return removed;
}

// ---- outside identities and display names ------------------------------------------------------------------

LoginOutcome SqliteStorage::LoginWithIdentity(const IdentityLogin& l) {
  Write tx(*this);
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
  Write tx(*this);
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
  Write tx(*this);
  writer_->Prepare("DELETE FROM identities WHERE player_id = ? AND kind = ?").Bind(1, playerId).Bind(2, kind).Run();
  bool unlinked = tx.Changes() > 0;
  tx.Commit();
  return unlinked;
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
  Write tx(*this);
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
  tx.Commit();
  return DisplayNameOutcome::Ok;
}

bool SqliteStorage::RedeemCode(const std::string& nonce, int64_t expiresMs, int64_t nowMs) {
  Write tx(*this);
  writer_->Prepare("DELETE FROM used_codes WHERE expires_ms < ?").Bind(1, nowMs).Run();
  writer_->Prepare("INSERT INTO used_codes (nonce, expires_ms) VALUES (?, ?) ON CONFLICT (nonce) DO NOTHING")
      .Bind(1, nonce)
      .Bind(2, expiresMs)
      .Run();
  bool fresh = tx.Changes() > 0;
  tx.Commit();
  return fresh;
}

// ---- statistics -------------------------------------------------------------------------------------------

namespace {
// Takes the next value of a counter in statistic_meta; the caller holds the writer in a transaction.
template <class Statement>
int64_t NextMeta(Statement& bump) {
  ResetOnExit r(bump);
  if (!bump.Step()) throw StorageError("statistic_meta is missing a counter");
  return bump.Int(0);
}
}  // namespace

std::vector<StatisticChange> SqliteStorage::UpdateStatistics(const std::string& playerId,
                                                             const std::vector<StatisticWrite>& writes, int64_t nowMs) {
  Write tx(*this);
  RequireAccount(playerId);
  std::vector<StatisticChange> changes;
  // One step of the counter numbers every write of the transaction.
  auto& bump = writer_->Prepare("UPDATE statistic_meta SET value = value + ? WHERE name = 'seq' RETURNING value");
  bump.Bind(1, static_cast<int64_t>(writes.size()));
  int64_t seq = NextMeta(bump) - static_cast<int64_t>(writes.size());
  for (const auto& w : writes) {
    // Max keeps a better value only; Last keeps a different one. An equal value keeps its earlier time.
    auto& s = writer_->Prepare(
        w.aggregation == Aggregation::Max
            ? "INSERT INTO statistics (statistic, player_id, value, reached_ms, seq) VALUES (?, ?, ?, ?, ?)"
              " ON CONFLICT (statistic, player_id) DO UPDATE SET value = excluded.value,"
              " reached_ms = excluded.reached_ms, seq = excluded.seq WHERE excluded.value > statistics.value"
              " RETURNING value, reached_ms, seq"
            : "INSERT INTO statistics (statistic, player_id, value, reached_ms, seq) VALUES (?, ?, ?, ?, ?)"
              " ON CONFLICT (statistic, player_id) DO UPDATE SET value = excluded.value,"
              " reached_ms = excluded.reached_ms, seq = excluded.seq WHERE excluded.value <> statistics.value"
              " RETURNING value, reached_ms, seq");
    ResetOnExit r(s);
    s.Bind(1, w.statistic).Bind(2, playerId).Bind(3, int64_t{w.value}).Bind(4, nowMs).Bind(5, ++seq);
    if (s.Step()) {
      StatisticChange c;
      c.row = {w.statistic, playerId, static_cast<int32_t>(s.Int(0)), s.Int(1), s.Int(2)};
      changes.push_back(std::move(c));
    }
    while (s.Step()) {
    }
  }
  tx.Commit();
  return changes;
}

std::vector<StatisticRow> SqliteStorage::LoadStatistics(const std::string& statistic) {
  Reader reader(*this);
  auto& s = reader.Prepare("SELECT player_id, value, reached_ms, seq FROM statistics WHERE statistic = ?");
  ResetOnExit r(s);
  s.Bind(1, statistic);
  std::vector<StatisticRow> out;
  while (s.Step()) out.push_back({statistic, s.Text(0), static_cast<int32_t>(s.Int(1)), s.Int(2), s.Int(3)});
  return out;
}

std::optional<StatisticChange> SqliteStorage::RemoveStatistic(const std::string& statistic, const std::string& playerId) {
  Write tx(*this);
  auto& del = writer_->Prepare("DELETE FROM statistics WHERE statistic = ? AND player_id = ? RETURNING 1");
  bool removed = false;
  {
    ResetOnExit r(del);
    del.Bind(1, statistic).Bind(2, playerId);
    removed = del.Step();
    while (del.Step()) {
    }
  }
  if (!removed) return std::nullopt;
  StatisticChange c;
  c.kind = StatisticChange::Kind::Remove;
  c.row.statistic = statistic;
  c.row.playerId = playerId;
  c.row.seq = NextMeta(writer_->Prepare("UPDATE statistic_meta SET value = value + 1 WHERE name = 'seq' RETURNING value"));
  NextMeta(writer_->Prepare("UPDATE statistic_meta SET value = value + 1 WHERE name = 'epoch' RETURNING value"));
  tx.Commit();
  return c;
}

std::vector<StatisticChange> SqliteStorage::RemovePlayerStatistics(const std::string& playerId) {
  Write tx(*this);
  auto changes = DeletePlayerStatistics(playerId);
  if (!changes.empty()) tx.Commit();
  return changes;
}

std::vector<StatisticChange> SqliteStorage::DeletePlayerStatistics(const std::string& playerId) {
  std::vector<StatisticChange> changes;
  {
    auto& del = writer_->Prepare("DELETE FROM statistics WHERE player_id = ? RETURNING statistic");
    ResetOnExit r(del);
    del.Bind(1, playerId);
    while (del.Step()) {
      StatisticChange c;
      c.kind = StatisticChange::Kind::Remove;
      c.row.statistic = del.Text(0);
      c.row.playerId = playerId;
      changes.push_back(std::move(c));
    }
  }
  if (changes.empty()) return changes;
  auto& bump = writer_->Prepare("UPDATE statistic_meta SET value = value + 1 WHERE name = 'seq' RETURNING value");
  for (auto& c : changes) c.row.seq = NextMeta(bump);
  NextMeta(writer_->Prepare("UPDATE statistic_meta SET value = value + 1 WHERE name = 'epoch' RETURNING value"));
  return changes;
}

StatisticChange SqliteStorage::ResetStatistic(const std::string& statistic) {
  Write tx(*this);
  writer_->Prepare("DELETE FROM statistics WHERE statistic = ?").Bind(1, statistic).Run();
  StatisticChange c;
  c.kind = StatisticChange::Kind::Reset;
  c.row.statistic = statistic;
  c.row.seq = NextMeta(writer_->Prepare("UPDATE statistic_meta SET value = value + 1 WHERE name = 'seq' RETURNING value"));
  NextMeta(writer_->Prepare("UPDATE statistic_meta SET value = value + 1 WHERE name = 'epoch' RETURNING value"));
  tx.Commit();
  return c;
}

std::vector<StatisticRow> SqliteStorage::QueryStatisticsTop(const std::string& statistic, int start, int count) {
  Reader reader(*this);
  auto& s = reader.Prepare(
      "SELECT player_id, value, reached_ms, seq FROM statistics WHERE statistic = ?"
      " ORDER BY value DESC, reached_ms, player_id LIMIT ? OFFSET ?");
  ResetOnExit r(s);
  s.Bind(1, statistic).Bind(2, int64_t{count}).Bind(3, int64_t{start});
  std::vector<StatisticRow> out;
  while (s.Step()) out.push_back({statistic, s.Text(0), static_cast<int32_t>(s.Int(1)), s.Int(2), s.Int(3)});
  return out;
}

std::optional<int64_t> SqliteStorage::QueryStatisticPosition(const std::string& statistic, const std::string& playerId) {
  Reader reader(*this);
  auto& s = reader.Prepare(
      "SELECT (SELECT COUNT(*) FROM statistics o WHERE o.statistic = m.statistic AND o.value > m.value)"
      " + (SELECT COUNT(*) FROM statistics o WHERE o.statistic = m.statistic AND o.value = m.value"
      " AND o.reached_ms < m.reached_ms)"
      " + (SELECT COUNT(*) FROM statistics o WHERE o.statistic = m.statistic AND o.value = m.value"
      " AND o.reached_ms = m.reached_ms AND o.player_id < m.player_id)"
      " FROM statistics m WHERE m.statistic = ? AND m.player_id = ?");
  ResetOnExit r(s);
  s.Bind(1, statistic).Bind(2, playerId);
  if (!s.Step()) return std::nullopt;
  return s.Int(0);
}

std::optional<int32_t> SqliteStorage::QueryStatisticValue(const std::string& statistic, const std::string& playerId) {
  Reader reader(*this);
  auto& s = reader.Prepare("SELECT value FROM statistics WHERE statistic = ? AND player_id = ?");
  ResetOnExit r(s);
  s.Bind(1, statistic).Bind(2, playerId);
  if (!s.Step()) return std::nullopt;
  return static_cast<int32_t>(s.Int(0));
}

std::vector<std::pair<std::string, std::string>> SqliteStorage::GetDisplayNames(const std::vector<std::string>& playerIds) {
  std::vector<std::pair<std::string, std::string>> out;
  if (playerIds.empty()) return out;
  // One statement for the whole answer (a board page names up to a hundred players).
  Reader reader(*this);
  auto& s = reader.Prepare(
      "SELECT player_id, display_name FROM accounts WHERE player_id IN (SELECT value FROM json_each(?))");
  ResetOnExit r(s);
  s.Bind(1, ListText(playerIds));
  while (s.Step()) out.emplace_back(s.Text(0), s.Text(1));
  return out;
}

int64_t SqliteStorage::StatisticsEpoch() {
  Reader reader(*this);
  auto& s = reader.Prepare("SELECT value FROM statistic_meta WHERE name = 'epoch'");
  ResetOnExit r(s);
  return s.Step() ? s.Int(0) : 0;
}

std::unique_ptr<StatisticFeed> SqliteStorage::ListenStatistics(StatisticFeedHandlers) { return nullptr; }

// ---- chat -------------------------------------------------------------------------------------------------

int64_t SqliteStorage::AppendChatLine(const ChatLineRecord& line, int keep) {
  Write tx(*this);
  auto& insert = writer_->Prepare(
      "INSERT INTO chat_lines (nickname, sender_rank, message, type, grade) VALUES (?, ?, ?, ?, ?) RETURNING idx");
  int64_t index = 0;
  {
    ResetOnExit r(insert);
    insert.Bind(1, line.nickname).Bind(2, int64_t{line.rank}).Bind(3, line.message).Bind(4, line.type).Bind(5, line.grade);
    if (!insert.Step()) throw StorageError("the chat line was not stored");
    index = insert.Int(0);
  }
  writer_->Prepare("DELETE FROM chat_lines WHERE idx <= (SELECT idx FROM chat_lines ORDER BY idx DESC LIMIT 1 OFFSET ?)")
      .Bind(1, int64_t{keep})
      .Run();
  tx.Commit();
  return index;
}

std::vector<ChatLineRecord> SqliteStorage::LoadChatLines(int64_t after, bool normalOnly, int most) {
  Reader reader(*this);
  auto& s = reader.Prepare(normalOnly ? "SELECT idx, nickname, sender_rank, message, type, grade FROM chat_lines"
                                        " WHERE idx > ? AND type = 'normal' ORDER BY idx DESC LIMIT ?"
                                      : "SELECT idx, nickname, sender_rank, message, type, grade FROM chat_lines"
                                        " WHERE idx > ? ORDER BY idx DESC LIMIT ?");
  ResetOnExit r(s);
  s.Bind(1, after).Bind(2, int64_t{most});
  std::vector<ChatLineRecord> out;
  while (s.Step())
    out.push_back({s.Int(0), s.Text(1), static_cast<int>(s.Int(2)), s.Text(3), s.Text(4), s.Text(5)});
  std::reverse(out.begin(), out.end());
  return out;
}

ChatIndexes SqliteStorage::LoadChatIndexes() {
  Reader reader(*this);
  // The sequence, not the table: pruning never lowers the newest index.
  auto& s = reader.Prepare(
      "SELECT COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'chat_lines'), 0),"
      " COALESCE((SELECT max(idx) FROM chat_lines WHERE type = 'normal'), 0)");
  ResetOnExit r(s);
  if (!s.Step()) return {};
  return {s.Int(0), s.Int(1)};
}

std::unique_ptr<ChangeFeed> SqliteStorage::ListenChat(ChatFeedHandlers) { return nullptr; }

bool SqliteStorage::WithRankingJobLock(const std::function<void()>& job) {
  static std::mutex running;  // one SQLite file belongs to one server process
  std::unique_lock lock(running, std::try_to_lock);
  if (!lock.owns_lock()) return false;
  job();
  return true;
}

}  // namespace backend
