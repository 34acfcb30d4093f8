/*
 * Keeps the game's accounts, player data, items, coupons, statistics and chat in PostgreSQL
 * through a fixed pool of libpq connections. A method borrows a connection with a Lease, runs
 * prepared statements by name and copies the rows into plain records. Statements that must stand
 * or fall together run between BEGIN and COMMIT, and leaving early, by return or by throw, makes
 * the Lease roll them back. Changes that depend on a player's earlier state first lock that
 * player's account row. Statistic and chat changes are also announced with pg_notify, which
 * PostgresListenFeed receives on a connection and thread of its own.
 */
#include "backend/storage/PostgresStorage.h"

#include "backend/storage/StorageText.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstring>

#include <atomic>
#include <cctype>
#include <poll.h>
#include <thread>
#include <nlohmann/json.hpp>

namespace backend {

// ---- one connection with its prepared statements -----------------------------------------------------------
// Sections: connection, pool, accounts and sessions, user data, title data.

namespace {
// One statement argument, held as a string whatever its kind. Text arguments are parsed by the
// server into the parameter's type; binary ones are for bytea columns and may hold any byte, zero
// included, because their length is sent along.
struct Param {
  std::string text;
  bool binary = false;
};
// For text and text[] parameters. libpq reads a text argument up to its first zero byte and
// ignores the length given with it.
Param T(const std::string& s) { return {s, false}; }
// For bytea parameters. Sent as text, a backslash in the value would be read as the start of an
// escape.
Param B(const std::string& s) { return {s, true}; }
// Numbers go out as decimal digits, so the same helper serves integer and bigint parameters; only
// results come back in binary.
Param I(int64_t v) { return {std::to_string(v), false}; }

// Run finds a statement by its name. All three statement tables are prepared on the same
// connection, so a name must be unique across them, not just within its own table.
struct Statement {
  const char* name;
  const char* sql;
};
// Results come back in binary form: texts and byte strings as they are, integers as 8 big-endian bytes.
const Statement kStatements[] = {
    {"find_custom", "SELECT player_id, display_name, created_ms FROM accounts WHERE custom_id_hash = $1"},
    {"insert_account",
     "INSERT INTO accounts (player_id, custom_id_hash, created_ms) VALUES ($1, $2, $3)"
     " ON CONFLICT (custom_id_hash) DO NOTHING"},
    {"insert_session", "INSERT INTO sessions (ticket_hash, player_id, session_id, expires_ms) VALUES ($1, $2, $3, $4)"},
    {"get_account", "SELECT player_id, display_name, created_ms FROM accounts WHERE player_id = $1"},
    {"lock_account", "SELECT 1 FROM accounts WHERE player_id = $1 FOR UPDATE"},
    // Holds the account against a purge (which takes the row FOR UPDATE) without serialising the player's writes.
    {"share_account", "SELECT 1 FROM accounts WHERE player_id = $1 FOR KEY SHARE"},
    {"find_session", "SELECT player_id, session_id, expires_ms FROM sessions WHERE ticket_hash = $1"},
    {"extend_session", "UPDATE sessions SET expires_ms = $2 WHERE ticket_hash = $1"},
    {"delete_session", "DELETE FROM sessions WHERE ticket_hash = $1"},
    {"purge_sessions",
     "DELETE FROM sessions WHERE ticket_hash IN (SELECT ticket_hash FROM sessions WHERE expires_ms <= $1 LIMIT 1000)"},
    {"write_data",
     "INSERT INTO user_data (player_id, key, value, last_updated_ms, permission) VALUES ($1, $2, $3, $4, $5)"
     " ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value,"
     " last_updated_ms = excluded.last_updated_ms, permission = excluded.permission"},
    {"remove_data", "DELETE FROM user_data WHERE player_id = $1 AND key = $2"},
    {"total_data",
     "SELECT COALESCE(SUM(octet_length(key) + octet_length(value)), 0)::bigint FROM user_data WHERE player_id = $1"},
    {"all_data",
     "SELECT key, value, last_updated_ms, permission FROM user_data WHERE player_id = $1 ORDER BY key COLLATE \"C\""},
    {"some_data",
     "SELECT key, value, last_updated_ms, permission FROM user_data WHERE player_id = $1 AND key = ANY($2::text[])"
     " ORDER BY key COLLATE \"C\""},
    {"all_title", "SELECT key, value FROM title_data ORDER BY key COLLATE \"C\""},
    {"some_title", "SELECT key, value FROM title_data WHERE key = ANY($1::text[]) ORDER BY key COLLATE \"C\""},
    {"set_title",
     "INSERT INTO title_data (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
    {"clear_title", "DELETE FROM title_data WHERE key = $1"},
    // statistics: the kept value per statistic and player, a new sequence number on every change
    {"stat_upsert_max",
     "INSERT INTO statistics (statistic, player_id, value, reached_ms, seq) VALUES ($1, $2, $3, $4, nextval('statistic_seq'))"
     " ON CONFLICT (statistic, player_id) DO UPDATE SET value = excluded.value, reached_ms = excluded.reached_ms,"
     " seq = nextval('statistic_seq') WHERE excluded.value > statistics.value"
     " RETURNING value::bigint, reached_ms, seq"},
    {"stat_upsert_last",
     "INSERT INTO statistics (statistic, player_id, value, reached_ms, seq) VALUES ($1, $2, $3, $4, nextval('statistic_seq'))"
     " ON CONFLICT (statistic, player_id) DO UPDATE SET value = excluded.value, reached_ms = excluded.reached_ms,"
     " seq = nextval('statistic_seq') WHERE excluded.value <> statistics.value"
     " RETURNING value::bigint, reached_ms, seq"},
    {"stat_load", "SELECT player_id, value::bigint, reached_ms, seq FROM statistics WHERE statistic = $1"},
    {"stat_remove",
     "DELETE FROM statistics WHERE statistic = $1 AND player_id = $2 RETURNING nextval('statistic_seq')"},
    {"stat_remove_player", "DELETE FROM statistics WHERE player_id = $1 RETURNING statistic, nextval('statistic_seq')"},
    {"stat_reset", "DELETE FROM statistics WHERE statistic = $1"},
    {"stat_next_seq", "SELECT nextval('statistic_seq')"},
    {"stat_bump_epoch", "UPDATE statistic_meta SET value = value + 1 WHERE name = 'epoch'"},
    {"stat_epoch", "SELECT value FROM statistic_meta WHERE name = 'epoch'"},
    {"stat_notify", "SELECT pg_notify($1, $2)"},
    {"stat_top",
     "SELECT player_id, value::bigint, reached_ms, seq FROM statistics WHERE statistic = $1"
     " ORDER BY statistics.value DESC, statistics.reached_ms, statistics.player_id LIMIT $2 OFFSET $3"},
    // the place as three range counts over the rank index: better values, earlier ties, smaller ids
    {"stat_position",
     "SELECT (SELECT COUNT(*) FROM statistics o WHERE o.statistic = m.statistic AND o.value > m.value)"
     " + (SELECT COUNT(*) FROM statistics o WHERE o.statistic = m.statistic AND o.value = m.value"
     " AND o.reached_ms < m.reached_ms)"
     " + (SELECT COUNT(*) FROM statistics o WHERE o.statistic = m.statistic AND o.value = m.value"
     " AND o.reached_ms = m.reached_ms AND o.player_id < m.player_id)"
     " FROM statistics m WHERE m.statistic = $1 AND m.player_id = $2"},
    {"stat_value", "SELECT value::bigint FROM statistics WHERE statistic = $1 AND player_id = $2"},
    {"stat_names", "SELECT player_id, display_name FROM accounts WHERE player_id = ANY($1::text[])"},
    {"stat_job_lock", "SELECT pg_try_advisory_lock(7321002, hashtext(current_schema()))::int::bigint"},
    {"stat_job_unlock", "SELECT pg_advisory_unlock(7321002, hashtext(current_schema()))::int::bigint"},
    // ---- catalogue, inventory, coupons, grants, root entries, deletion ('' and 0 stand for none)
    {"inv_clear_catalog", "DELETE FROM catalog_items"},
    {"inv_bump_catalog", "UPDATE catalog_meta SET value = value + 1 WHERE name = 'revision'"},
    {"inv_catalog_revision", "SELECT value FROM catalog_meta WHERE name = 'revision'"},
    {"inv_add_catalog",
     "INSERT INTO catalog_items (item_id, position, display_name, custom_data, bundle, usage_seconds, policy)"
     " VALUES ($1, $2, $3, $4, $5, $6, $7)"},
    {"inv_catalog",
     "SELECT item_id, display_name, custom_data, bundle, usage_seconds, policy FROM catalog_items ORDER BY position"},
    {"inv_ledger", "SELECT result FROM grant_ledger WHERE player_id = $1 AND grant_id = $2"},
    {"inv_add_ledger", "INSERT INTO grant_ledger (player_id, grant_id, result, granted_ms) VALUES ($1, $2, $3, $4)"},
    {"inv_marked", "SELECT marked_ms FROM account_deletions WHERE player_id = $1"},
    {"inv_mark",
     "INSERT INTO account_deletions (player_id, marked_ms) VALUES ($1, $2) ON CONFLICT (player_id) DO NOTHING"},
    {"inv_unmark", "DELETE FROM account_deletions WHERE player_id = $1"},
    {"inv_counts",
     "SELECT COALESCE(SUM(count), 0)::bigint, COALESCE(SUM(CASE WHEN day = $3 THEN count ELSE 0 END), 0)::bigint"
     " FROM grant_counts WHERE player_id = $1 AND item_id = $2"},
    {"inv_add_count",
     "INSERT INTO grant_counts (player_id, item_id, day, count) VALUES ($1, $2, $3, $4)"
     " ON CONFLICT (player_id, item_id, day) DO UPDATE SET count = grant_counts.count + excluded.count"},
    {"inv_add_item",
     "INSERT INTO items (instance_id, player_id, item_id, custom_data, bundle_parent, bundle_contents, granted_ms,"
     " expires_ms) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)"},
    {"inv_items",
     "SELECT instance_id, item_id, custom_data, bundle_parent, bundle_contents, granted_ms, expires_ms FROM items"
     " WHERE player_id = $1 AND (expires_ms = 0 OR expires_ms > $2) ORDER BY seq"},
    {"inv_consume",
     "DELETE FROM items WHERE instance_id = $1 AND player_id = $2 AND (expires_ms = 0 OR expires_ms > $3)"},
    {"inv_revoke", "DELETE FROM items WHERE instance_id = $1 AND player_id = $2"},
    {"inv_add_coupon",
     "INSERT INTO coupons (code, item_ids, max_uses, uses, starts_ms, ends_ms) VALUES ($1, $2, $3, 0, $4, $5)"
     " ON CONFLICT (code) DO NOTHING"},
    {"inv_coupon", "SELECT code, item_ids, max_uses, uses, starts_ms, ends_ms FROM coupons WHERE code = $1"},
    {"inv_lock_coupon",
     "SELECT code, item_ids, max_uses, uses, starts_ms, ends_ms FROM coupons WHERE code = $1 FOR UPDATE"},
    {"inv_use_coupon", "UPDATE coupons SET uses = uses + 1 WHERE code = $1"},
    {"inv_redeemed", "SELECT 1 FROM coupon_redemptions WHERE code = $1 AND player_id = $2"},
    {"inv_add_redeemed", "INSERT INTO coupon_redemptions (code, player_id, redeemed_ms) VALUES ($1, $2, $3)"},
    {"inv_failures", "SELECT count::bigint FROM coupon_failures WHERE player_id = $1 AND minute = $2"},
    {"inv_drop_failures", "DELETE FROM coupon_failures WHERE player_id = $1 AND minute < $2"},
    {"inv_add_failure",
     "INSERT INTO coupon_failures (player_id, minute, count) VALUES ($1, $2, 1)"
     " ON CONFLICT (player_id, minute) DO UPDATE SET count = coupon_failures.count + 1"},
    {"inv_one_data", "SELECT value, permission FROM user_data WHERE player_id = $1 AND key = $2"},
    {"inv_wipe", "DELETE FROM user_data WHERE player_id = $1 AND key <> $2"},
    {"inv_due", "SELECT player_id FROM account_deletions WHERE marked_ms < $1 ORDER BY marked_ms"},
    {"inv_purge_sessions", "DELETE FROM sessions WHERE player_id = $1"},
    {"inv_purge_data", "DELETE FROM user_data WHERE player_id = $1"},
    {"inv_purge_items", "DELETE FROM items WHERE player_id = $1"},
    {"inv_purge_counts", "DELETE FROM grant_counts WHERE player_id = $1"},
    {"inv_purge_ledger", "DELETE FROM grant_ledger WHERE player_id = $1"},
    {"inv_purge_redeemed", "DELETE FROM coupon_redemptions WHERE player_id = $1"},
    {"inv_purge_failures", "DELETE FROM coupon_failures WHERE player_id = $1"},
    {"inv_purge_account", "DELETE FROM accounts WHERE player_id = $1"},
    {"inv_purge_identities", "DELETE FROM identities WHERE player_id = $1"},
    {"receipt_result", "SELECT result FROM store_receipts WHERE receipt_id = $1"},
    {"receipt_keep",
     "INSERT INTO store_receipts (receipt_id, player_id, result, redeemed_ms) VALUES ($1, $2, $3, $4)"},
    {"inv_purge_receipts", "DELETE FROM store_receipts WHERE player_id = $1"},
};

// Run at every start, so each step has to tolerate what is already there. IF NOT EXISTS leaves an
// existing table as it is: a column added to a CREATE TABLE here does not reach a database that
// already has the table. The advisory lock on the first line is held to the end of the transaction
// and makes servers that start together take turns.
const char* kSchema =
    "SELECT pg_advisory_xact_lock(7321001);"
    "CREATE TABLE IF NOT EXISTS accounts (player_id text PRIMARY KEY, custom_id_hash text UNIQUE,"
    " display_name text NOT NULL DEFAULT '', created_ms bigint NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sessions (ticket_hash text PRIMARY KEY, player_id text NOT NULL,"
    " session_id text NOT NULL, expires_ms bigint NOT NULL);"
    "CREATE INDEX IF NOT EXISTS sessions_by_expiry ON sessions (expires_ms);"
    "CREATE TABLE IF NOT EXISTS user_data (player_id text NOT NULL, key text NOT NULL, value bytea NOT NULL,"
    " last_updated_ms bigint NOT NULL, permission text NOT NULL, PRIMARY KEY (player_id, key));"
    "CREATE TABLE IF NOT EXISTS title_data (key text PRIMARY KEY, value bytea NOT NULL);"
    // statistics; player ids compare bytewise, as the in-memory boards order them
    "CREATE TABLE IF NOT EXISTS statistics (statistic text NOT NULL, player_id text COLLATE \"C\" NOT NULL,"
    " value integer NOT NULL, reached_ms bigint NOT NULL, seq bigint NOT NULL, PRIMARY KEY (statistic, player_id));"
    "CREATE INDEX IF NOT EXISTS statistics_rank ON statistics (statistic, value DESC, reached_ms, player_id);"
    "CREATE SEQUENCE IF NOT EXISTS statistic_seq;"
    "CREATE TABLE IF NOT EXISTS statistic_meta (name text PRIMARY KEY, value bigint NOT NULL);"
    "INSERT INTO statistic_meta (name, value) VALUES ('epoch', 0) ON CONFLICT DO NOTHING;"
    // ---- catalogue, inventory, coupons, grants, deletion
    "CREATE TABLE IF NOT EXISTS catalog_items (item_id text PRIMARY KEY, position bigint NOT NULL,"
    " display_name text NOT NULL, custom_data text NOT NULL, bundle text NOT NULL, usage_seconds bigint NOT NULL,"
    " policy text NOT NULL);"
    "CREATE TABLE IF NOT EXISTS catalog_meta (name text PRIMARY KEY, value bigint NOT NULL);"
    "INSERT INTO catalog_meta (name, value) VALUES ('revision', 0) ON CONFLICT DO NOTHING;"
    "CREATE TABLE IF NOT EXISTS items (seq bigserial PRIMARY KEY, instance_id text NOT NULL UNIQUE,"
    " player_id text NOT NULL, item_id text NOT NULL, custom_data text NOT NULL, bundle_parent text NOT NULL,"
    " bundle_contents text NOT NULL, granted_ms bigint NOT NULL, expires_ms bigint NOT NULL);"
    "CREATE INDEX IF NOT EXISTS items_by_player ON items (player_id, seq);"
    "CREATE TABLE IF NOT EXISTS grant_counts (player_id text NOT NULL, item_id text NOT NULL, day bigint NOT NULL,"
    " count bigint NOT NULL, PRIMARY KEY (player_id, item_id, day));"
    "CREATE TABLE IF NOT EXISTS grant_ledger (player_id text NOT NULL, grant_id text NOT NULL, result text NOT NULL,"
    " granted_ms bigint NOT NULL, PRIMARY KEY (player_id, grant_id));"
    "CREATE TABLE IF NOT EXISTS coupons (code text PRIMARY KEY, item_ids text NOT NULL, max_uses bigint NOT NULL,"
    " uses bigint NOT NULL, starts_ms bigint NOT NULL, ends_ms bigint NOT NULL);"
    "CREATE TABLE IF NOT EXISTS coupon_redemptions (code text NOT NULL, player_id text NOT NULL,"
    " redeemed_ms bigint NOT NULL, PRIMARY KEY (code, player_id));"
    "CREATE TABLE IF NOT EXISTS coupon_failures (player_id text NOT NULL, minute bigint NOT NULL,"
    " count bigint NOT NULL, PRIMARY KEY (player_id, minute));"
    "CREATE TABLE IF NOT EXISTS account_deletions (player_id text PRIMARY KEY, marked_ms bigint NOT NULL);";

// ---- outside identities and display names
const Statement kIdentityStatements[] = {
    {"find_identity",
     "SELECT a.player_id, a.display_name, a.created_ms FROM identities i JOIN accounts a ON a.player_id = i.player_id"
     " WHERE i.kind = $1 AND i.external_id = $2"},
    {"insert_plain_account", "INSERT INTO accounts (player_id, created_ms) VALUES ($1, $2)"},
    {"insert_identity",
     "INSERT INTO identities (kind, external_id, player_id) VALUES ($1, $2, $3) ON CONFLICT (kind, external_id) DO NOTHING"},
    {"identity_holder", "SELECT player_id FROM identities WHERE kind = $1 AND external_id = $2 FOR UPDATE"},
    {"identity_of_kind", "SELECT external_id FROM identities WHERE player_id = $1 AND kind = $2"},
    {"delete_identity", "DELETE FROM identities WHERE kind = $1 AND external_id = $2"},
    {"unlink_identity", "DELETE FROM identities WHERE player_id = $1 AND kind = $2"},
    {"identities_of", "SELECT kind, external_id, player_id FROM identities WHERE player_id = $1 ORDER BY kind COLLATE \"C\""},
    {"find_display_name", "SELECT player_id, display_name, created_ms FROM accounts WHERE display_name = $1"},
    {"set_display_name", "UPDATE accounts SET display_name = $2 WHERE player_id = $1"},
    {"purge_codes", "DELETE FROM used_codes WHERE expires_ms < $1"},
    {"redeem_code", "INSERT INTO used_codes (nonce, expires_ms) VALUES ($1, $2) ON CONFLICT (nonce) DO NOTHING"},
};
// ---- chat: lines are numbered under a lock held to the commit, so indexes appear in commit order
const Statement kChatStatements[] = {
    {"chat_lock", "SELECT pg_advisory_xact_lock(7321003, hashtext(current_schema()))"},
    {"chat_insert",
     "INSERT INTO chat_lines (idx, nickname, sender_rank, message, type, grade)"
     " VALUES (nextval('chat_seq'), $1, $2, $3, $4, $5) RETURNING idx"},
    {"chat_prune",
     "DELETE FROM chat_lines WHERE idx <= (SELECT idx FROM chat_lines ORDER BY idx DESC LIMIT 1 OFFSET $1)"},
    {"chat_load",
     "SELECT idx, nickname, sender_rank::bigint, message, type, grade FROM chat_lines WHERE idx > $1"
     " ORDER BY idx DESC LIMIT $2"},
    {"chat_load_normal",
     "SELECT idx, nickname, sender_rank::bigint, message, type, grade FROM chat_lines WHERE idx > $1"
     " AND type = 'normal' ORDER BY idx DESC LIMIT $2"},
    {"chat_indexes",
     "SELECT COALESCE((SELECT max(idx) FROM chat_lines), 0)::bigint,"
     " COALESCE((SELECT max(idx) FROM chat_lines WHERE type = 'normal'), 0)::bigint"},
};
// Takes the same advisory lock number as the other two schema texts, so no two of them run at
// once. The partial index holds normal lines only and serves chat_load_normal and the second half
// of chat_indexes.
const char* kChatSchema =
    "SELECT pg_advisory_xact_lock(7321001);"
    "CREATE SEQUENCE IF NOT EXISTS chat_seq;"
    "CREATE TABLE IF NOT EXISTS chat_lines (idx bigint PRIMARY KEY, nickname text NOT NULL,"
    " sender_rank integer NOT NULL, message text NOT NULL, type text NOT NULL, grade text NOT NULL);"
    "CREATE INDEX IF NOT EXISTS chat_normal_lines ON chat_lines (idx) WHERE type = 'normal';";

// Must run after kSchema, because its last statement puts an index on accounts. UNIQUE (player_id,
// kind) allows a player one identity of each kind, and the primary key allows an identity one
// player. The display name index skips empty names, so any number of accounts may go without one.
const char* kIdentitySchema =
    "SELECT pg_advisory_xact_lock(7321001);"
    "CREATE TABLE IF NOT EXISTS identities (kind text NOT NULL, external_id text NOT NULL, player_id text NOT NULL,"
    " PRIMARY KEY (kind, external_id), UNIQUE (player_id, kind));"
    "CREATE TABLE IF NOT EXISTS used_codes (nonce text PRIMARY KEY, expires_ms bigint NOT NULL);"
    // Store receipts honoured, each once, with the value its purchase wrote.
    "CREATE TABLE IF NOT EXISTS store_receipts (receipt_id text PRIMARY KEY, player_id text NOT NULL,"
    " result bytea NOT NULL, redeemed_ms bigint NOT NULL);"
    "CREATE UNIQUE INDEX IF NOT EXISTS accounts_display_name ON accounts (display_name) WHERE display_name <> '';";

// A text[] literal for "= ANY($n)": every element quoted, quotes and backslashes escaped.
std::string ArrayLiteral(const std::vector<std::string>& items) {
  // Quoting every element keeps commas, braces, empty strings and the word NULL plain data. The
  // items a and b"c become {"a","b\"c"}; an empty list becomes {}, which matches no row.
  std::string out = "{";
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    out += '"';
    for (char c : items[i]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  return out + "}";
}

// Owns one PGresult and clears it once. It can be moved but not copied, since two owners would
// clear the same result twice. Text and Int return copies, so their values outlive the Result.
// Rows and columns count from zero, and a caller tests rows() first unless the query is sure to
// yield a row.
class Result {
 public:
  explicit Result(PGresult* r) : r_(r) {}
  ~Result() { PQclear(r_); }
  // The source is left with null, which PQclear accepts, so its destructor does nothing.
  Result(Result&& o) noexcept : r_(std::exchange(o.r_, nullptr)) {}
  Result& operator=(Result&& o) noexcept {
    // The old result moves into the source and is cleared along with it, as when a login assigns
    // its second search to found.
    std::swap(r_, o.r_);
    return *this;
  }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  int rows() const { return PQntuples(r_); }
  std::string Text(int row, int col) const {
    // Built from the reported length and not up to a zero byte, so bytea values that contain zero
    // bytes arrive whole.
    return std::string(PQgetvalue(r_, row, col), static_cast<size_t>(PQgetlength(r_, row, col)));
  }
  // Reads exactly eight bytes, so the column must be a bigint that is not null. This is why the
  // statements cast with ::bigint and wrap their sums in COALESCE; an integer column such as
  // statistics.value would supply only four bytes without its cast. The bytes 0 0 0 0 0 0 1 2 give
  // 1 * 256 + 2 = 258.
  int64_t Int(int row, int col) const {
    const auto* p = reinterpret_cast<const unsigned char*>(PQgetvalue(r_, row, col));
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = (v << 8) | p[i];
    return static_cast<int64_t>(v);
  }
  // libpq gives the count as text. After an INSERT with ON CONFLICT DO NOTHING, 1 means the row is
  // new and 0 that the key was already there.
  int affected() const { return std::atoi(PQcmdTuples(r_)); }

 private:
  PGresult* r_;
};
}  // namespace

// One database connection and the statements prepared on it. Prepared statements belong to the
// server session, so a new connection starts without them and EnsureOpen prepares them again.
// There is no lock in here: a Lease hands the connection to one user at a time.
class PostgresStorage::Connection {
 public:
  explicit Connection(const std::string& url) : url_(url) { Connect(); }
  ~Connection() { PQfinish(conn_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Runs a prepared statement with the arguments in the order of $1, $2 and so on; the last
  // argument of PQexecPrepared asks for binary results, which Result::Int depends on. The
  // collected pointers refer to the strings in params, which live until the call has returned.
  Result Run(const char* name, std::initializer_list<Param> params) {
    EnsureOpen();
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const auto& p : params) {
      values.push_back(p.text.data());
      lengths.push_back(static_cast<int>(p.text.size()));
      formats.push_back(p.binary ? 1 : 0);
    }
    return Checked(PQexecPrepared(conn_, name, static_cast<int>(values.size()), values.data(), lengths.data(),
                                  formats.data(), 1));
  }
  // For SQL without arguments, including several statements in one text. PQexec stops at the first
  // statement that fails and returns its result, so a failure in the middle of a schema text still
  // throws.
  void Exec(const char* sql) {
    EnsureOpen();
    Checked(PQexec(conn_, sql));
  }
  // Rolls back whatever is open; used on every way out of a failed transaction.
  void Abort() noexcept {
    // PQTRANS_IDLE means no transaction is open, so after a COMMIT or a lone statement no request
    // is sent. The outcome of the ROLLBACK is dropped because this runs from the Lease destructor,
    // where nothing may be thrown.
    if (conn_ && PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_IDLE)
      PQclear(PQexec(conn_, "ROLLBACK"));
  }

 private:
  // Replaces a connection that is known to be lost. PQstatus does not ask the server, so a loss
  // shows only once a request has failed: that request throws, and the next one to use this object
  // gets the new connection.
  void EnsureOpen() {
    if (conn_ && PQstatus(conn_) == CONNECTION_OK) return;
    PQfinish(conn_);
    conn_ = nullptr;
    Connect();
    PrepareAll();
  }
  void Connect() {
    prepared_ = false;
    conn_ = PQconnectdb(url_.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
      // The libpq message names host and port, never the password.
      std::string msg = PQerrorMessage(conn_);
      // The message was copied first because PQfinish frees the connection that holds it. The null
      // then keeps the destructor and a later EnsureOpen from finishing the same connection twice.
      PQfinish(conn_);
      conn_ = nullptr;
      throw StorageError("cannot connect to the database: " + msg);
    }
    // The empty processor keeps libpq from printing notices to stderr. The SET below has the
    // server hold back plain notices, such as those of CREATE TABLE IF NOT EXISTS on an existing
    // table.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    Checked(PQexec(conn_, "SET client_min_messages = warning"));
  }
  // Takes ownership of raw at once, so the result is cleared on the throwing path too. libpq
  // reports a null result as a fatal error, and the text then comes from the connection because
  // there is no result to ask.
  Result Checked(PGresult* raw) {
    Result r(raw);
    ExecStatusType st = PQresultStatus(raw);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
      std::string msg = raw ? PQresultErrorMessage(raw) : PQerrorMessage(conn_);
      throw StorageError("database request failed: " + msg);
    }
    return r;
  }

 public:
  // The current schema, lower-case letters, digits and '_' only (it names the notification channel).
  std::string SchemaName() {
    Result r = Checked(PQexec(conn_, "SELECT current_schema()"));
    std::string name = r.rows() ? r.Text(0, 0) : std::string("public");
    std::string out;
    // LISTEN folds an unquoted channel name to lower case, while pg_notify takes its text exactly
    // as given. Lowering the name here makes the two meet: a schema My-Game gives my_game.
    for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_');
    return out;
  }
  // The server checks a statement against the tables when it is prepared, so the schema must exist
  // by now. Passing no parameter types lets the server infer them from the SQL.
  void PrepareAll() {
    for (const auto& s : kStatements) Checked(PQprepare(conn_, s.name, s.sql, 0, nullptr));
    for (const auto& s : kIdentityStatements) Checked(PQprepare(conn_, s.name, s.sql, 0, nullptr));  // identities
    for (const auto& s : kChatStatements) Checked(PQprepare(conn_, s.name, s.sql, 0, nullptr));
    prepared_ = true;
  }

 private:
  std::string url_;
  PGconn* conn_ = nullptr;
  bool prepared_ = false;
};

// ---- pool -------------------------------------------------------------------------------------------------

class PostgresStorage::Lease {
 public:
  // Takes a connection out of the pool and waits while none is idle. The wait has no time limit,
  // so a thread that asks for a second lease while holding one needs a pool of more than one
  // connection.
  explicit Lease(PostgresStorage& s) : s_(s) {
    std::unique_lock lock(s.mutex_);
    s.freed_.wait(lock, [&] { return !s.idle_.empty(); });
    c_ = s.idle_.back();
    s.idle_.pop_back();
  }
  // Rolls back before the connection returns to the pool; otherwise the next user's statements
  // would run inside the transaction left open. Methods count on this when they return or throw
  // without a COMMIT.
  ~Lease() {
    c_->Abort();
    Release();
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  Connection* operator->() { return c_; }
  Connection& operator*() { return *c_; }

 private:
  void Release() {
    {
      std::lock_guard lock(s_.mutex_);
      s_.idle_.push_back(c_);
    }
    // Notified after the mutex is released, so the woken thread can take it straight away.
    s_.freed_.notify_one();
  }
  PostgresStorage& s_;
  Connection* c_;
};

// Opens at least one connection, even for a count of zero or less, and throws if one cannot be
// opened. all_ owns the connections; idle_ only points at those not on lease, and is filled once
// the tables exist and the statements are prepared.
PostgresStorage::PostgresStorage(const std::string& url, int connections) {
  for (int i = 0; i < std::max(1, connections); ++i) all_.push_back(std::make_unique<Connection>(url));
  auto& first = *all_.front();
  // The schema text's advisory lock lasts to the COMMIT, so another server starting now waits
  // until these tables are in place.
  first.Exec("BEGIN");
  first.Exec(kSchema);
  first.Exec("COMMIT");
  first.Exec("BEGIN");
  first.Exec(kIdentitySchema);  // outside identities and display names
  first.Exec("COMMIT");
  first.Exec("BEGIN");
  first.Exec(kChatSchema);
  first.Exec("COMMIT");
  for (auto& c : all_) {
    c->PrepareAll();
    idle_.push_back(c.get());
  }
  // statistics: the feed opens its own connection; the channel is per schema, so schemas never hear each other
  url_ = url;
  statisticChannel_ = "idlecats_statistics_" + first.SchemaName();
  chatChannel_ = "idlecats_chat_" + first.SchemaName();
}

PostgresStorage::~PostgresStorage() = default;

// ---- accounts and sessions --------------------------------------------------------------------------------

namespace {
// The session of a login and what it publishes, inside the login's transaction.
void OpenSession(PostgresStorage::Connection& c, const std::string& playerId, const std::string& ticketHash,
                 const std::string& sessionId, int64_t expiresMs, const std::vector<UserDataWrite>& publish, int64_t nowMs) {
  c.Run("insert_session", {T(ticketHash), T(playerId), T(sessionId), I(expiresMs)});
  // A published key that already exists is overwritten together with its permission, which becomes
  // Private.
  for (const auto& w : publish) c.Run("write_data", {T(playerId), T(w.key), B(w.value), I(nowMs), T("Private")});
}
}  // namespace

// Finds or creates the account and opens its session in one transaction, so a login that fails
// midway leaves neither behind. With an unknown id and createAccount unset it returns before found
// or account is filled in.
LoginOutcome PostgresStorage::LoginWithCustomId(const CustomIdLogin& l) {
  Lease c(*this);
  LoginOutcome out;
  c->Exec("BEGIN");
  Result found = c->Run("find_custom", {T(l.customIdHash)});
  if (found.rows() == 0) {
    if (!l.createAccount) return out;
    // Two servers creating the same account at once: one insert wins, the other reads the winner's row.
    Result ins = c->Run("insert_account", {T(l.newPlayerId), T(l.customIdHash), I(l.nowMs)});
    // One inserted row means this call created the account. On a conflict the count is 0, and the
    // second search returns the winner's row, whose player id is used in place of newPlayerId.
    out.newlyCreated = ins.affected() == 1;
    found = c->Run("find_custom", {T(l.customIdHash)});
    if (found.rows() == 0) throw StorageError("account vanished during login");
  }
  out.found = true;
  out.account = {found.Text(0, 0), found.Text(0, 1), found.Int(0, 2)};
  OpenSession(*c, out.account.playerId, l.ticketHash, l.sessionId, l.expiresMs, l.publish, l.nowMs);
  c->Exec("COMMIT");
  return out;
}

std::optional<AccountRecord> PostgresStorage::GetAccount(const std::string& playerId) {
  Lease c(*this);
  Result r = c->Run("get_account", {T(playerId)});
  if (r.rows() == 0) return std::nullopt;
  return AccountRecord{r.Text(0, 0), r.Text(0, 1), r.Int(0, 2)};
}

// The query does not compare the expiry, so a session past its time is still returned until the
// purge deletes it. The caller has to judge expiresMs.
std::optional<SessionRecord> PostgresStorage::FindSession(const std::string& ticketHash) {
  Lease c(*this);
  Result r = c->Run("find_session", {T(ticketHash)});
  if (r.rows() == 0) return std::nullopt;
  return SessionRecord{r.Text(0, 0), r.Text(0, 1), r.Int(0, 2)};
}

// Sets the expiry outright, so a smaller value shortens the session. A ticket without a session
// changes nothing.
void PostgresStorage::ExtendSession(const std::string& ticketHash, int64_t expiresMs) {
  Lease c(*this);
  c->Run("extend_session", {T(ticketHash), I(expiresMs)});
}

void PostgresStorage::DeleteSession(const std::string& ticketHash) {
  Lease c(*this);
  c->Run("delete_session", {T(ticketHash)});
}

size_t PostgresStorage::PurgeExpiredSessions(int64_t nowMs) {
  // Short batches, so the requests' writes never wait long behind the purge.
  size_t purged = 0;
  for (;;) {
    // Leased anew for each batch, so other requests can get the connection in between.
    Lease c(*this);
    size_t n = static_cast<size_t>(c->Run("purge_sessions", {I(nowMs)}).affected());
    purged += n;
    // Must equal the LIMIT in purge_sessions. A short batch means no expired session is left: 2500
    // of them take rounds of 1000, 1000 and 500. With a smaller LIMIT alone, the loop would stop
    // after its first round.
    if (n < 1000) return purged;
  }
}

// ---- user data --------------------------------------------------------------------------------------------

std::vector<UserDataRecord> PostgresStorage::GetUserData(const std::string& playerId,
                                                         const std::vector<std::string>& keys) {
  Lease c(*this);
  // An empty list asks for everything the player has. Keys that are not stored are absent from the
  // result, and the order is that of the key bytes, not of the request.
  Result r = keys.empty() ? c->Run("all_data", {T(playerId)})
                          : c->Run("some_data", {T(playerId), T(ArrayLiteral(keys))});
  std::vector<UserDataRecord> out;
  out.reserve(static_cast<size_t>(r.rows()));
  for (int i = 0; i < r.rows(); ++i) out.push_back({r.Text(i, 0), r.Text(i, 1), r.Int(i, 2), r.Text(i, 3)});
  return out;
}

namespace {
// The account row a write's transaction locked; none: the account is gone and the write must not land.
void RequireAccount(const Result& locked, const std::string& playerId) {
  // Callers test this before their first write, so the rollback that follows has nothing but the
  // lock to give up.
  if (locked.rows() == 0) throw AccountGone("the account " + playerId + " no longer exists");
}
}  // namespace

// Applies all writes and removals or none of them. The given permission is set on every written
// key, also on those that had another one before.
UpdateOutcome PostgresStorage::UpdateUserData(const std::string& playerId, const std::vector<UserDataWrite>& writes,
                                              const std::vector<std::string>& removals, const std::string& permission,
                                              int64_t nowMs, size_t maxTotalBytes) {
  Lease c(*this);
  c->Exec("BEGIN");
  // Serialises updates of one player across servers, so the total check sees every earlier write.
  RequireAccount(c->Run("lock_account", {T(playerId)}), playerId);
  // Writes come first, so a key in both lists would end up removed; CheckUserDataUpdate refuses
  // such lists.
  for (const auto& w : writes) c->Run("write_data", {T(playerId), T(w.key), B(w.value), I(nowMs), T(permission)});
  for (const auto& k : removals) c->Run("remove_data", {T(playerId), T(k)});
  // The deletion mark travels with its key.
  for (const auto& w : writes)
    if (w.key == kDeletionMarkKey) c->Run("inv_mark", {T(playerId), I(nowMs)});
  // Dropping the key drops the mark. Writing the key again does not restart its time, because
  // inv_mark leaves an existing row alone.
  for (const auto& k : removals)
    if (k == kDeletionMarkKey) c->Run("inv_unmark", {T(playerId)});
  // An update that only removes skips this test, so a player who is over the limit can still
  // shrink the data.
  if (!writes.empty()) {
    // Measured after the changes, so a replaced value counts once and removed keys no longer
    // count. A 5-byte key with a 20-byte value adds 25. A total equal to the limit passes; above
    // it, returning without COMMIT undoes every change of the call.
    Result total = c->Run("total_data", {T(playerId)});
    if (static_cast<uint64_t>(total.Int(0, 0)) > maxTotalBytes) return UpdateOutcome::TotalExceeded;
  }
  c->Exec("COMMIT");
  return UpdateOutcome::Ok;
}

// ---- title data -------------------------------------------------------------------------------------------

std::vector<std::pair<std::string, std::string>> PostgresStorage::GetTitleData(const std::vector<std::string>& keys) {
  Lease c(*this);
  // As with user data, an empty list means all keys, and keys without a value are left out.
  Result r = keys.empty() ? c->Run("all_title", {}) : c->Run("some_title", {T(ArrayLiteral(keys))});
  std::vector<std::pair<std::string, std::string>> out;
  for (int i = 0; i < r.rows(); ++i) out.emplace_back(r.Text(i, 0), r.Text(i, 1));
  return out;
}

// No value deletes the key, whereas an empty string is stored as a value like any other.
void PostgresStorage::SetTitleData(const std::string& key, const std::optional<std::string>& value) {
  Lease c(*this);
  if (value)
    c->Run("set_title", {T(key), B(*value)});
  else
    c->Run("clear_title", {T(key)});
}

// ---- statistics -------------------------------------------------------------------------------------------
// Every change is announced on the schema's channel in its own transaction, so other processes hear of it
// exactly when it is committed.

namespace {
// Packs a change into the short-keyed JSON that ParsePayload reads back, so the two must change
// together. A write of 50 by player p1 to the statistic stage can read
// {"k":"w","p":"p1","q":7,"s":"stage","t":1000,"v":50}.
std::string ChangePayload(const StatisticChange& c) {
  const char* kind = c.kind == StatisticChange::Kind::Write ? "w" : c.kind == StatisticChange::Kind::Remove ? "r" : "x";
  nlohmann::json j = {{"k", kind},          {"s", c.row.statistic}, {"p", c.row.playerId},
                      {"v", c.row.value},   {"t", c.row.reachedMs}, {"q", c.row.seq}};
  return j.dump();
}

// Text that is not a complete change gives nothing instead of an exception: this runs on the
// feed's thread, where an escaping exception would end the process. A kind other than w or r is
// taken as a reset.
std::optional<StatisticChange> ParsePayload(const char* text) {
  // The false turns off parse exceptions; broken text then yields a discarded value, which is not
  // an object and fails the test below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  try {
    StatisticChange c;
    std::string kind = j.at("k").get<std::string>();
    c.kind = kind == "w" ? StatisticChange::Kind::Write : kind == "r" ? StatisticChange::Kind::Remove : StatisticChange::Kind::Reset;
    c.row = {j.at("s").get<std::string>(), j.at("p").get<std::string>(), j.at("v").get<int32_t>(),
             j.at("t").get<int64_t>(), j.at("q").get<int64_t>()};
    return c;
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;
  }
}

// One LISTEN connection on a thread of its own, handing each notification's payload on. The first connection
// is made in the constructor, so nothing committed after it returns is missed; later losses reconnect and
// ask for a resync. Serves the statistics and the chat.
class PostgresListenFeed final : public ChangeFeed {
 public:
  PostgresListenFeed(std::string url, std::string channel, std::function<void(const char*)> onPayload,
                     std::function<void()> onResync)
      : url_(std::move(url)), channel_(std::move(channel)), onPayload_(std::move(onPayload)), onResync_(std::move(onResync)) {
    if (!Connect()) throw StorageError("cannot open the listen connection of " + channel_);
    // Started only after Connect has succeeded. From here on this thread alone uses conn_, until
    // the destructor has joined it.
    thread_ = std::thread([this] { Run(); });
  }
  ~PostgresListenFeed() override {
    // The thread must have ended before its connection is closed. It looks at stop_ between waits,
    // so the join can last as long as one poll, one retry pause, or a connection attempt or
    // handler in progress. A handler must not destroy the feed, since the thread would then join
    // itself.
    stop_ = true;
    thread_.join();
    PQfinish(conn_);
  }

 private:
  bool Connect() {
    PQfinish(conn_);
    std::string app = "idlecats-listen-" + channel_;
    const char* keys[] = {"dbname", "application_name", nullptr};
    // The url is passed as dbname, and the final 1 below lets libpq expand it. application_name
    // comes after it and so overrides one given in the url; it identifies the connection in the
    // server's activity list.
    const char* values[] = {url_.c_str(), app.c_str(), nullptr};
    conn_ = PQconnectdbParams(keys, values, 1);
    if (PQstatus(conn_) != CONNECTION_OK) return false;
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
    // LISTEN accepts no parameters, so the channel becomes part of the SQL text. This is why
    // SchemaName lets through only letters, digits and underscores.
    PGresult* r = PQexec(conn_, ("LISTEN " + channel_).c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    return ok;
  }
  void Run() {
    while (!stop_) {
      // A null connection also reads as not OK, so this branch picks up the one that was finished
      // further down.
      if (PQstatus(conn_) != CONNECTION_OK) {
        if (!Connect()) {
          // Without the pause, a database that refuses connections would be tried in a tight loop.
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          continue;
        }
        // Asked for only once LISTEN is in force again, so changes committed while the handler
        // reloads still arrive as notifications. What was announced while the connection was down
        // is not delivered later; only the reload recovers it.
        if (onResync_) onResync_();
      }
      pollfd p{PQsocket(conn_), POLLIN, 0};
      // The 100 ms limit bounds how long a stop request goes unnoticed on a quiet channel. A
      // negative result, such as an interruption by a signal, just starts the loop over.
      int ready = poll(&p, 1, 100);
      if (ready < 0) continue;
      // A socket closed by the server also counts as readable; reading from it then fails, which
      // is how a lost connection is usually noticed here.
      if ((ready > 0 && !PQconsumeInput(conn_)) || PQstatus(conn_) != CONNECTION_OK) {
        PQfinish(conn_);  // the loop above reconnects, listens again and asks for a resync
        conn_ = nullptr;
        continue;
      }
      while (PGnotify* n = PQnotifies(conn_)) {
        // The payload belongs to the notification and is freed right after the call, so a handler
        // must copy whatever it keeps.
        if (onPayload_) onPayload_(n->extra);
        PQfreemem(n);
      }
    }
  }

  std::string url_;
  std::string channel_;
  std::function<void(const char*)> onPayload_;
  std::function<void()> onResync_;
  PGconn* conn_ = nullptr;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
}  // namespace

// Stores one player's values in a single transaction and returns only those that changed
// something. Under Max a stored 50 gives way to 60 but stays against 40 or another 50; under the
// other rule any different value replaces it, lower ones too.
std::vector<StatisticChange> PostgresStorage::UpdateStatistics(const std::string& playerId,
                                                               const std::vector<StatisticWrite>& writes, int64_t nowMs) {
  Lease c(*this);
  c->Exec("BEGIN");
  RequireAccount(c->Run("share_account", {T(playerId)}), playerId);
  std::vector<StatisticChange> changes;
  for (const auto& w : writes) {
    Result r = c->Run(w.aggregation == Aggregation::Max ? "stat_upsert_max" : "stat_upsert_last",
                      {T(w.statistic), T(playerId), I(w.value), I(nowMs)});
    // The upsert returns no row when its WHERE turned the value down. The stored row then keeps
    // its time and sequence number, and there is nothing to announce.
    if (r.rows() == 0) continue;
    StatisticChange change;
    change.row = {w.statistic, playerId, static_cast<int32_t>(r.Int(0, 0)), r.Int(0, 1), r.Int(0, 2)};
    c->Run("stat_notify", {T(statisticChannel_), T(ChangePayload(change))});
    changes.push_back(std::move(change));
  }
  c->Exec("COMMIT");
  return changes;
}

// Returns the rows of all players in no particular order, so ranking them is left to the caller.
std::vector<StatisticRow> PostgresStorage::LoadStatistics(const std::string& statistic) {
  Lease c(*this);
  Result r = c->Run("stat_load", {T(statistic)});
  std::vector<StatisticRow> out;
  out.reserve(static_cast<size_t>(r.rows()));
  for (int i = 0; i < r.rows(); ++i)
    out.push_back({statistic, r.Text(i, 0), static_cast<int32_t>(r.Int(i, 1)), r.Int(i, 2), r.Int(i, 3)});
  return out;
}

// Removes one player's entry. If there is none, the epoch is not raised and nothing is announced.
// The DELETE draws the change's sequence number itself through RETURNING, from the same sequence
// that numbers the writes.
std::optional<StatisticChange> PostgresStorage::RemoveStatistic(const std::string& statistic, const std::string& playerId) {
  Lease c(*this);
  c->Exec("BEGIN");
  Result r = c->Run("stat_remove", {T(statistic), T(playerId)});
  if (r.rows() == 0) return std::nullopt;
  StatisticChange change;
  change.kind = StatisticChange::Kind::Remove;
  change.row.statistic = statistic;
  change.row.playerId = playerId;
  change.row.seq = r.Int(0, 0);
  c->Run("stat_bump_epoch", {});
  c->Run("stat_notify", {T(statisticChannel_), T(ChangePayload(change))});
  c->Exec("COMMIT");
  return change;
}

// Supplies the transaction that DeletePlayerStatistics expects around it, for use on its own.
std::vector<StatisticChange> PostgresStorage::RemovePlayerStatistics(const std::string& playerId) {
  Lease c(*this);
  c->Exec("BEGIN");
  auto changes = DeletePlayerStatistics(*c, playerId);
  c->Exec("COMMIT");
  return changes;
}

// Works inside the caller's transaction, which has to be open already and must be committed by the
// caller. PurgeAccount uses it this way to drop the statistics together with the rest of the
// account. The result has one change for each deleted row.
std::vector<StatisticChange> PostgresStorage::DeletePlayerStatistics(Connection& c, const std::string& playerId) {
  Result r = c.Run("stat_remove_player", {T(playerId)});
  std::vector<StatisticChange> changes;
  for (int i = 0; i < r.rows(); ++i) {
    StatisticChange change;
    change.kind = StatisticChange::Kind::Remove;
    change.row.statistic = r.Text(i, 0);
    change.row.playerId = playerId;
    change.row.seq = r.Int(i, 1);
    c.Run("stat_notify", {T(statisticChannel_), T(ChangePayload(change))});
    changes.push_back(std::move(change));
  }
  // Raised once however many statistics went, and left alone when the player had none.
  if (!changes.empty()) c.Run("stat_bump_epoch", {});
  return changes;
}

// Empties a statistic for all players and announces that as one change instead of one per row. The
// epoch rises and the notification goes out even if the statistic was already empty.
StatisticChange PostgresStorage::ResetStatistic(const std::string& statistic) {
  Lease c(*this);
  c->Exec("BEGIN");
  c->Run("stat_reset", {T(statistic)});
  StatisticChange change;
  change.kind = StatisticChange::Kind::Reset;
  change.row.statistic = statistic;
  // The delete returns no rows here that could carry a number, so one is drawn separately.
  change.row.seq = c->Run("stat_next_seq", {}).Int(0, 0);
  c->Run("stat_bump_epoch", {});
  c->Run("stat_notify", {T(statisticChannel_), T(ChangePayload(change))});
  c->Exec("COMMIT");
  return change;
}

// start counts from zero: start 20 with count 10 gives the 21st to the 30th place. Equal values
// are ordered by the earlier time and then by the smaller player id, the same rule that
// stat_position counts by.
std::vector<StatisticRow> PostgresStorage::QueryStatisticsTop(const std::string& statistic, int start, int count) {
  Lease c(*this);
  Result r = c->Run("stat_top", {T(statistic), I(count), I(start)});
  std::vector<StatisticRow> out;
  for (int i = 0; i < r.rows(); ++i)
    out.push_back({statistic, r.Text(i, 0), static_cast<int32_t>(r.Int(i, 1)), r.Int(i, 2), r.Int(i, 3)});
  return out;
}

// The place counts from zero and is the number of rows ahead of the player's. With values 50, 40
// and 40, the later of the two 40s has one better value, one earlier tie and no smaller id at the
// same time: 1 + 1 + 0 = 2. A player without an entry has no place.
std::optional<int64_t> PostgresStorage::QueryStatisticPosition(const std::string& statistic, const std::string& playerId) {
  Lease c(*this);
  Result r = c->Run("stat_position", {T(statistic), T(playerId)});
  if (r.rows() == 0) return std::nullopt;
  return r.Int(0, 0);
}

std::optional<int32_t> PostgresStorage::QueryStatisticValue(const std::string& statistic, const std::string& playerId) {
  Lease c(*this);
  Result r = c->Run("stat_value", {T(statistic), T(playerId)});
  if (r.rows() == 0) return std::nullopt;
  return static_cast<int32_t>(r.Int(0, 0));
}

// Unknown ids are left out and the order is not fixed, so results have to be matched by player id.
// An account that has not chosen a name comes back with an empty one. An empty list is answered
// without taking a connection.
std::vector<std::pair<std::string, std::string>> PostgresStorage::GetDisplayNames(const std::vector<std::string>& playerIds) {
  std::vector<std::pair<std::string, std::string>> out;
  if (playerIds.empty()) return out;
  Lease c(*this);
  Result r = c->Run("stat_names", {T(ArrayLiteral(playerIds))});
  for (int i = 0; i < r.rows(); ++i) out.emplace_back(r.Text(i, 0), r.Text(i, 1));
  return out;
}

// A counter that removals and resets raise in their own transaction, while ordinary writes leave
// it alone.
int64_t PostgresStorage::StatisticsEpoch() {
  Lease c(*this);
  Result r = c->Run("stat_epoch", {});
  return r.rows() ? r.Int(0, 0) : 0;
}

// The feed uses its own connection, outside the pool, so it does not take one away from requests.
// Both handlers are called on the feed's thread, not on the thread that called this.
std::unique_ptr<StatisticFeed> PostgresStorage::ListenStatistics(StatisticFeedHandlers handlers) {
  auto onChange = std::move(handlers.onChange);
  return std::make_unique<PostgresListenFeed>(
      url_, statisticChannel_,
      [onChange](const char* payload) {
        if (auto change = ParsePayload(payload); change && onChange) onChange(*change);
      },
      std::move(handlers.onResync));
}

// ---- chat -------------------------------------------------------------------------------------------------
// The payload of a stored line: its index, then "n" for a normal line or "s" for a system line.

int64_t PostgresStorage::AppendChatLine(const ChatLineRecord& line, int keep) {
  Lease c(*this);
  c->Exec("BEGIN");
  // Taken before the index is drawn and held to the commit, so a smaller index cannot turn up
  // after a larger one is visible. A reader that asks for lines after the highest index it has
  // seen therefore skips none.
  c->Run("chat_lock", {});
  int64_t index = c->Run("chat_insert", {T(line.nickname), I(line.rank), T(line.message), T(line.type), T(line.grade)})
                      .Int(0, 0);
  c->Run("chat_prune", {I(keep)});
  c->Run("stat_notify", {T(chatChannel_), T(std::to_string(index) + (line.type == "normal" ? " n" : " s"))});
  c->Exec("COMMIT");
  return index;
}

std::vector<ChatLineRecord> PostgresStorage::LoadChatLines(int64_t after, bool normalOnly, int most) {
  Lease c(*this);
  Result r = c->Run(normalOnly ? "chat_load_normal" : "chat_load", {I(after), I(most)});
  std::vector<ChatLineRecord> out;
  out.reserve(static_cast<size_t>(r.rows()));
  // The query takes the newest lines first so that its LIMIT cuts off the oldest; walking
  // backwards restores reading order. With after 10, most 3 and lines up to 15, the rows come as
  // 15, 14, 13 and are returned as 13, 14, 15.
  for (int i = r.rows() - 1; i >= 0; --i)
    out.push_back({r.Int(i, 0), r.Text(i, 1), static_cast<int>(r.Int(i, 2)), r.Text(i, 3), r.Text(i, 4), r.Text(i, 5)});
  return out;
}

// The newest index of all lines, then the newest of the normal ones; each is 0 when there is no
// such line.
ChatIndexes PostgresStorage::LoadChatIndexes() {
  Lease c(*this);
  Result r = c->Run("chat_indexes", {});
  return {r.Int(0, 0), r.Int(0, 1)};
}

std::unique_ptr<ChangeFeed> PostgresStorage::ListenChat(ChatFeedHandlers handlers) {
  auto onLine = std::move(handlers.onLine);
  return std::make_unique<PostgresListenFeed>(
      url_, chatChannel_,
      [onLine](const char* payload) {
        char* end = nullptr;
        long long index = std::strtoll(payload, &end, 10);
        // A payload that does not start with a number leaves end where it began and is dropped.
        // For "42 n", index is 42 and end points at " n", which marks a normal line.
        if (end == payload || !onLine) return;
        onLine(index, std::strcmp(end, " n") == 0);
      },
      std::move(handlers.onResync));
}

// Runs the job only if no other session holds this schema's lock, and otherwise returns false at
// once instead of waiting.
bool PostgresStorage::WithRankingJobLock(const std::function<void()>& job) {
  // A session lock on a leased connection: held while the job runs, whatever other leases it takes.
  Lease c(*this);
  if (c->Run("stat_job_lock", {}).Int(0, 0) != 1) return false;
  try {
    job();
  } catch (...) {
    // A session-level advisory lock survives a ROLLBACK, so the Lease would not release it.
    // Without the unlock on both paths, the pooled connection would go on holding it and keep
    // other servers from the job.
    c->Run("stat_job_unlock", {});
    throw;
  }
  c->Run("stat_job_unlock", {});
  return true;
}

// ---- catalogue, inventory, coupons, grants, root entries, deletion ------------------------------------------
// Changes of one player take the account row's lock first, so servers sharing the database serialise them.

namespace {
// Reads the columns in the order of inv_items. Empty texts and a zero expiry become absent values,
// the reverse of what InsertItems writes, so custom data stored as an empty string also comes back
// as absent.
ItemInstanceRecord ItemRow(const Result& r, int i) {
  ItemInstanceRecord item;
  item.instanceId = r.Text(i, 0);
  item.itemId = r.Text(i, 1);
  if (auto c = r.Text(i, 2); !c.empty()) item.customData = std::move(c);
  if (auto p = r.Text(i, 3); !p.empty()) item.bundleParent = std::move(p);
  item.bundleContents = ListFrom(r.Text(i, 4));
  item.grantedMs = r.Int(i, 5);
  if (int64_t e = r.Int(i, 6); e > 0) item.expiresMs = e;
  return item;
}

// Reads row 0, so the caller must have checked that there is one. inv_coupon and inv_lock_coupon
// have to keep the same column order for it.
CouponRecord CouponRow(const Result& r) {
  return {r.Text(0, 0), ListFrom(r.Text(0, 1)), static_cast<int>(r.Int(0, 2)), static_cast<int>(r.Int(0, 3)),
          r.Int(0, 4), r.Int(0, 5)};
}

void InsertItems(PostgresStorage::Connection& c, const std::string& playerId, const std::vector<ItemInstanceRecord>& items);
}  // namespace

// Replaces the whole catalogue: what is not in items is gone afterwards, and an empty list empties
// it. The revision rises in the same transaction, so a reader that sees the new number finds the
// new items. A repeated item id breaks the primary key, and the old catalogue stays.
void PostgresStorage::ImportCatalog(const std::vector<CatalogItemRecord>& items) {
  Lease c(*this);
  c->Exec("BEGIN");
  c->Run("inv_clear_catalog", {});
  // The position stores the order of the list, which GetCatalog sorts by.
  int64_t position = 0;
  for (const auto& i : items)
    c->Run("inv_add_catalog", {T(i.itemId), I(position++), T(i.displayName), T(i.customData), T(ListText(i.bundle)),
                               I(i.usageSeconds.value_or(0)), T(i.policy)});
  c->Run("inv_bump_catalog", {});
  c->Exec("COMMIT");
}

int64_t PostgresStorage::CatalogRevision() {
  Lease c(*this);
  Result r = c->Run("inv_catalog_revision", {});
  return r.rows() ? r.Int(0, 0) : 0;
}

std::vector<CatalogItemRecord> PostgresStorage::GetCatalog() {
  Lease c(*this);
  Result r = c->Run("inv_catalog", {});
  std::vector<CatalogItemRecord> out;
  for (int i = 0; i < r.rows(); ++i) {
    CatalogItemRecord item{r.Text(i, 0), r.Text(i, 1), r.Text(i, 2), ListFrom(r.Text(i, 3)), std::nullopt, r.Text(i, 5)};
    if (int64_t usage = r.Int(i, 4); usage > 0) item.usageSeconds = usage;
    out.push_back(std::move(item));
  }
  return out;
}

// Grants a batch of items, at most once for each grantId of a player. Under the account lock it
// looks at the ledger, the deletion mark and the caps, and only then writes the counts, the items
// and the ledger entry in one transaction. A refusal records nothing, so the same grantId can be
// tried again later.
GrantResult PostgresStorage::GrantItems(const GrantBatch& b) {
  Lease c(*this);
  c->Exec("BEGIN");
  RequireAccount(c->Run("lock_account", {T(b.playerId)}), b.playerId);
  if (!b.grantId.empty()) {
    Result first = c->Run("inv_ledger", {T(b.playerId), T(b.grantId)});
    // The first answer is returned as it was stored, before the deletion mark and the caps are
    // looked at. A client that repeats a request whose reply it lost is thus not refused because
    // its own grant filled the cap. A batch with an empty grantId has no such memory and is
    // granted anew each time.
    if (first.rows() > 0) return {GrantOutcome::Repeated, first.Text(0, 0), ""};
  }
  if (c->Run("inv_marked", {T(b.playerId)}).rows() > 0) return {GrantOutcome::AccountDeleted, "", ""};
  for (const auto& cap : b.caps) {
    // The total sums the rows of all days, while today's count is the row of cap.day alone. Counts
    // of 2 on day 10 and 1 on day 11 give a total of 3 and, for day 11, a today of 1. The rows of
    // past days are therefore still needed for the total.
    Result r = c->Run("inv_counts", {T(b.playerId), T(cap.itemId), I(cap.day)});
    int64_t total = r.Int(0, 0), today = r.Int(0, 1);
    // A limit of 0 or less means no limit. With perDay 3 and 2 already counted, adding 1 reaches 3
    // and passes, adding 2 would make 4 and is refused.
    if (cap.perDay > 0 && today + cap.adding > cap.perDay) return {GrantOutcome::DailyCapReached, "", cap.itemId};
    if (cap.total > 0 && total + cap.adding > cap.total) return {GrantOutcome::TotalCapReached, "", cap.itemId};
  }
  for (const auto& cap : b.caps) c->Run("inv_add_count", {T(b.playerId), T(cap.itemId), I(cap.day), I(cap.adding)});
  InsertItems(*c.operator->(), b.playerId, b.items);
  if (!b.grantId.empty()) c->Run("inv_add_ledger", {T(b.playerId), T(b.grantId), T(b.resultJson), I(b.nowMs)});
  c->Exec("COMMIT");
  return {GrantOutcome::Granted, b.resultJson, ""};
}

namespace {
// Runs in the caller's transaction, so an instance id that already exists fails the whole grant or
// redemption. The rows get rising seq numbers in the order of the list, and GetInventory returns
// them in that order.
void InsertItems(PostgresStorage::Connection& c, const std::string& playerId, const std::vector<ItemInstanceRecord>& items) {
  for (const auto& i : items)
    c.Run("inv_add_item", {T(i.instanceId), T(playerId), T(i.itemId), T(i.customData.value_or("")),
                           T(i.bundleParent.value_or("")), T(ListText(i.bundleContents)), I(i.grantedMs),
                           I(i.expiresMs.value_or(0))});
}
}  // namespace

// Expired items are filtered out by the query, not deleted. One whose expiry equals nowMs already
// counts as expired.
std::vector<ItemInstanceRecord> PostgresStorage::GetInventory(const std::string& playerId, int64_t nowMs) {
  Lease c(*this);
  Result r = c->Run("inv_items", {T(playerId), I(nowMs)});
  std::vector<ItemInstanceRecord> out;
  out.reserve(static_cast<size_t>(r.rows()));
  for (int i = 0; i < r.rows(); ++i) out.push_back(ItemRow(r, i));
  return out;
}

// The DELETE is test and change in one: it hits a row only if the item is the player's and has not
// expired. A second request for the same item therefore gets NotFound, as does one for another
// player's item.
ConsumeOutcome PostgresStorage::ConsumeItem(const std::string& playerId, const std::string& instanceId, int64_t nowMs) {
  Lease c(*this);
  c->Exec("BEGIN");
  RequireAccount(c->Run("lock_account", {T(playerId)}), playerId);
  if (c->Run("inv_marked", {T(playerId)}).rows() > 0) return ConsumeOutcome::AccountDeleted;
  if (c->Run("inv_consume", {T(instanceId), T(playerId), I(nowMs)}).affected() != 1) return ConsumeOutcome::NotFound;
  c->Exec("COMMIT");
  return ConsumeOutcome::Consumed;
}

// Unlike ConsumeItem, this also removes expired items and does not look at the deletion mark.
// Being one statement, it needs no BEGIN and COMMIT of its own.
bool PostgresStorage::RevokeItem(const std::string& playerId, const std::string& instanceId) {
  Lease c(*this);
  return c->Run("inv_revoke", {T(instanceId), T(playerId)}).affected() == 1;
}

// A code that already exists keeps its old contents and gives false. A new coupon starts with no
// uses.
bool PostgresStorage::CreateCoupon(const CouponRecord& coupon) {
  Lease c(*this);
  return c->Run("inv_add_coupon", {T(coupon.code), T(ListText(coupon.itemIds)), I(coupon.maxUses), I(coupon.startsMs),
                                   I(coupon.endsMs)})
             .affected() == 1;
}

std::optional<CouponRecord> PostgresStorage::GetCoupon(const std::string& code) {
  Lease c(*this);
  Result r = c->Run("inv_coupon", {T(code)});
  if (r.rows() == 0) return std::nullopt;
  return CouponRow(r);
}

// Redeems a coupon for one player: the account lock comes first, then the coupon's. Refusals about
// the coupon itself are counted as failed tries, while those for too many tries or a deleted
// account are not. On success the use, the redemption and the items are committed together.
RedeemResult PostgresStorage::RedeemCoupon(const CouponRedemption& q) {
  Lease c(*this);
  // Failures are counted per whole minute: 150000 ms falls in minute 2, and from 180000 ms on a
  // new count begins.
  int64_t minute = q.nowMs / 60000;
  c->Exec("BEGIN");
  RequireAccount(c->Run("lock_account", {T(q.playerId)}), q.playerId);
  Result failures = c->Run("inv_failures", {T(q.playerId), I(minute)});
  // With a limit of 5, five refusals bring the count to 5 and the sixth try stops here. Tries
  // stopped here are not counted, and the next minute starts from zero.
  if (failures.rows() > 0 && failures.Int(0, 0) >= q.maxFailuresPerMinute) return {RedeemOutcome::TooManyAttempts, {}};
  if (c->Run("inv_marked", {T(q.playerId)}).rows() > 0) return {RedeemOutcome::AccountDeleted, {}};
  // A refusal commits only its count of failed tries (old minutes are dropped on the way).
  auto refuse = [&](RedeemOutcome outcome) {
    // refuse commits whatever the transaction holds, so it may only be called before the first
    // write of the redemption itself.
    c->Run("inv_drop_failures", {T(q.playerId), I(minute)});
    c->Run("inv_add_failure", {T(q.playerId), I(minute)});
    c->Exec("COMMIT");
    return RedeemResult{outcome, {}};
  };
  // The coupon row's lock serialises its uses across players and servers.
  Result row = c->Run("inv_lock_coupon", {T(q.code)});
  if (row.rows() == 0) return refuse(RedeemOutcome::NotFound);
  CouponRecord coupon = CouponRow(row);
  // The start time is included and the end time is not; an end of 0 means the coupon does not run
  // out.
  if (q.nowMs < coupon.startsMs || (coupon.endsMs > 0 && q.nowMs >= coupon.endsMs)) return refuse(RedeemOutcome::NotActive);
  if (c->Run("inv_redeemed", {T(q.code), T(q.playerId)}).rows() > 0) return refuse(RedeemOutcome::AlreadyRedeemed);
  if (coupon.uses >= coupon.maxUses) return refuse(RedeemOutcome::UsedUp);
  RedeemResult out;
  // Called while both row locks are held and before anything is written, so an exception from it
  // leaves the coupon unused.
  out.granted = q.expand(coupon.itemIds);
  c->Run("inv_use_coupon", {T(q.code)});
  c->Run("inv_add_redeemed", {T(q.code), T(q.playerId), I(q.nowMs)});
  InsertItems(*c.operator->(), q.playerId, out.granted);
  c->Exec("COMMIT");
  return out;
}

// Without a receipt there is no memory of earlier calls: each call applies change once more.
std::string PostgresStorage::ChangeUserData(const std::string& playerId, const std::string& key,
                                            const std::function<std::string(const std::optional<std::string>&)>& change,
                                            int64_t nowMs, size_t maxTotalBytes, UpdateOutcome& outcome) {
  return ChangeUserDataIn(nullptr, playerId, key, change, nowMs, maxTotalBytes, outcome, nullptr);
}

// Applies change at most once for a receipt. A repeat sets repeated and returns the value that the
// first call wrote.
std::string PostgresStorage::ChangeUserDataOnce(const std::string& receiptId, const std::string& playerId,
                                                const std::string& key,
                                                const std::function<std::string(const std::optional<std::string>&)>& change,
                                                int64_t nowMs, size_t maxTotalBytes, UpdateOutcome& outcome,
                                                bool& repeated) {
  return ChangeUserDataIn(&receiptId, playerId, key, change, nowMs, maxTotalBytes, outcome, &repeated);
}

// Reads one key, has change compute the new value and writes it, all under the account lock. Two
// requests at once thus cannot start from the same old value: a count of 1 raised by both ends at
// 3, not 2. receiptId and repeated are either both given or both null.
std::string PostgresStorage::ChangeUserDataIn(const std::string* receiptId, const std::string& playerId,
                                              const std::string& key,
                                              const std::function<std::string(const std::optional<std::string>&)>& change,
                                              int64_t nowMs, size_t maxTotalBytes, UpdateOutcome& outcome,
                                              bool* repeated) {
  Lease c(*this);
  c->Exec("BEGIN");
  // The account's row lock orders the player's changes, so a receipt read here cannot be kept meanwhile by
  // another request (a receipt names one player).
  RequireAccount(c->Run("lock_account", {T(playerId)}), playerId);
  if (receiptId) {
    Result kept = c->Run("receipt_result", {T(*receiptId)});
    *repeated = kept.rows() > 0;
    if (*repeated) {
      // This is the value the receipt's own purchase wrote. The key may have changed since then,
      // so it can differ from what is stored under the key now.
      std::string first = kept.Text(0, 0);
      c->Exec("COMMIT");
      outcome = UpdateOutcome::Ok;
      return first;
    }
  }
  std::optional<std::string> current;
  // Only a new key gets this default. An existing key's permission is read below and passed back,
  // because write_data overwrites that column.
  std::string permission = "Private";
  Result r = c->Run("inv_one_data", {T(playerId), T(key)});
  if (r.rows() > 0) {
    current = r.Text(0, 0);
    permission = r.Text(0, 1);
  }
  // change receives no value when the key is absent. If it throws, nothing is written. It must not
  // update the same player through another lease, as that call would wait for the lock this
  // transaction holds.
  std::string next = change(current);
  c->Run("write_data", {T(playerId), T(key), B(next), I(nowMs), T(permission)});
  if (key == kDeletionMarkKey) c->Run("inv_mark", {T(playerId), I(nowMs)});
  // Committed together with the value, so a receipt cannot be used up without its purchase being
  // counted, nor the other way round.
  if (receiptId) c->Run("receipt_keep", {T(*receiptId), T(playerId), B(next), I(nowMs)});
  Result total = c->Run("total_data", {T(playerId)});
  if (static_cast<uint64_t>(total.Int(0, 0)) > maxTotalBytes) {
    // Returning without COMMIT takes back the value and the receipt row alike, so the same receipt
    // can be sent again. The returned text is what would have been stored, not what is.
    outcome = UpdateOutcome::TotalExceeded;
    return next;
  }
  c->Exec("COMMIT");
  outcome = UpdateOutcome::Ok;
  return next;
}

std::optional<int64_t> PostgresStorage::DeletionMark(const std::string& playerId) {
  Lease c(*this);
  Result r = c->Run("inv_marked", {T(playerId)});
  if (r.rows() == 0) return std::nullopt;
  return r.Int(0, 0);
}

// Spares the key that carries the deletion mark, so the key and its row in account_deletions stay
// in step. Items, statistics and the account itself are not touched.
void PostgresStorage::WipeUserData(const std::string& playerId) {
  Lease c(*this);
  c->Run("inv_wipe", {T(playerId), T(kDeletionMarkKey)});
}

// Lists the longest marked accounts first. A mark set exactly at markedBeforeMs is not included
// yet.
std::vector<std::string> PostgresStorage::AccountsMarkedBefore(int64_t markedBeforeMs) {
  Lease c(*this);
  Result r = c->Run("inv_due", {I(markedBeforeMs)});
  std::vector<std::string> out;
  for (int i = 0; i < r.rows(); ++i) out.push_back(r.Text(i, 0));
  return out;
}

// Deletes everything stored under a player id in one transaction and returns the removed
// statistics. The schema has no foreign keys that would cascade, so a new table with a player_id
// column has to get a statement in the list below. The use counts of coupons the player redeemed
// stay as they are.
std::vector<StatisticChange> PostgresStorage::PurgeAccount(const std::string& playerId) {
  Lease c(*this);
  c->Exec("BEGIN");
  // The account row first: a write holding it finishes before the purge reads on, and one after finds it gone.
  c->Run("lock_account", {T(playerId)});
  auto removed = DeletePlayerStatistics(*c, playerId);
  for (const char* name : {"inv_purge_sessions", "inv_purge_data", "inv_purge_items", "inv_purge_counts",
                           "inv_purge_ledger", "inv_purge_redeemed", "inv_purge_failures", "inv_unmark",
                           "inv_purge_identities", "inv_purge_receipts", "inv_purge_account"})
    c->Run(name, {T(playerId)});
  c->Exec("COMMIT");
  return removed;
}

// ---- outside identities and display names ------------------------------------------------------------------

LoginOutcome PostgresStorage::LoginWithIdentity(const IdentityLogin& l) {
  Lease c(*this);
  LoginOutcome out;
  c->Exec("BEGIN");
  // The search joins the identity to its account, so an identity row whose account is missing
  // counts as not found.
  Result found = c->Run("find_identity", {T(l.kind), T(l.externalId)});
  if (found.rows() == 0) {
    if (!l.createAccount) return out;
    // Two servers creating the same identity's account at once: one identity row wins; the loser's account
    // row goes with its rolled-back transaction.
    c->Run("insert_plain_account", {T(l.newPlayerId), I(l.nowMs)});
    // The insert waits while another transaction is adding the same identity. When it reports no
    // row, that one has committed, and the search below can find its account.
    Result ins = c->Run("insert_identity", {T(l.kind), T(l.externalId), T(l.newPlayerId)});
    if (ins.affected() != 1) {
      c->Abort();
      // The rest of the login still needs a transaction after the rollback. newlyCreated is not
      // set on this path, since the account belongs to the other request.
      c->Exec("BEGIN");
    } else {
      out.newlyCreated = true;
    }
    found = c->Run("find_identity", {T(l.kind), T(l.externalId)});
    if (found.rows() == 0) throw StorageError("identity vanished during login");
  }
  out.found = true;
  out.account = {found.Text(0, 0), found.Text(0, 1), found.Int(0, 2)};
  OpenSession(*c, out.account.playerId, l.ticketHash, l.sessionId, l.expiresMs, l.publish, l.nowMs);
  c->Exec("COMMIT");
  return out;
}

// Ties an outside identity to a player and, with force, takes it away from the player who holds
// it. Reading the holder locks the identity's row, so the holder cannot change before this ends.
// Deleting the old link and inserting the new one commit together, so a failure in between leaves
// the old link in place.
LinkOutcome PostgresStorage::LinkIdentity(const std::string& playerId, const std::string& kind,
                                          const std::string& externalId, bool force, std::string* previousPlayer) {
  Lease c(*this);
  c->Exec("BEGIN");
  c->Run("lock_account", {T(playerId)});
  Result holderRow = c->Run("identity_holder", {T(kind), T(externalId)});
  std::string holder = holderRow.rows() ? holderRow.Text(0, 0) : std::string();
  // The identity is already this player's, so nothing is written and previousPlayer keeps its old
  // content.
  if (holder == playerId) return LinkOutcome::Linked;
  // Tested regardless of force: force can move an identity away from another player, but does not
  // replace one of the same kind that this player already has.
  if (c->Run("identity_of_kind", {T(playerId), T(kind)}).rows() > 0) return LinkOutcome::KindTaken;
  if (!holder.empty() && !force) return LinkOutcome::ClaimedElsewhere;
  if (!holder.empty()) c->Run("delete_identity", {T(kind), T(externalId)});
  // When nobody held the identity there was no row to lock, so another request may have inserted
  // it since the search. The insert then adds nothing, and the throw ends the link.
  if (c->Run("insert_identity", {T(kind), T(externalId), T(playerId)}).affected() != 1)
    throw StorageError("identity claimed during link");
  c->Exec("COMMIT");
  // Empty when nobody held the identity before. The early returns above do not set it.
  if (previousPlayer) *previousPlayer = holder;
  return holder.empty() ? LinkOutcome::Linked : LinkOutcome::Moved;
}

bool PostgresStorage::UnlinkIdentity(const std::string& playerId, const std::string& kind) {
  Lease c(*this);
  return c->Run("unlink_identity", {T(playerId), T(kind)}).affected() > 0;
}

std::vector<IdentityRecord> PostgresStorage::GetIdentities(const std::string& playerId) {
  Lease c(*this);
  Result r = c->Run("identities_of", {T(playerId)});
  std::vector<IdentityRecord> out;
  for (int i = 0; i < r.rows(); ++i) out.push_back({r.Text(i, 0), r.Text(i, 1), r.Text(i, 2)});
  return out;
}

std::optional<AccountRecord> PostgresStorage::FindAccountByDisplayName(const std::string& displayName) {
  // Accounts without a name all store an empty one, so this search would otherwise pick an
  // arbitrary one of them.
  if (displayName.empty()) return std::nullopt;
  Lease c(*this);
  Result r = c->Run("find_display_name", {T(displayName)});
  if (r.rows() == 0) return std::nullopt;
  return AccountRecord{r.Text(0, 0), r.Text(0, 1), r.Int(0, 2)};
}

// Leaves the uniqueness of names to the index instead of searching first: two requests could both
// find a name free, but only one of their updates can succeed.
DisplayNameOutcome PostgresStorage::SetDisplayName(const std::string& playerId, const std::string& displayName) {
  Lease c(*this);
  try {
    c->Run("set_display_name", {T(playerId), T(displayName)});
  } catch (const StorageError& e) {
    // The unique index refused it (SQLSTATE 23505): another account holds the name.
    std::string_view what = e.what();
    // Recognises the conflict by the index name in the server's message, so renaming the index in
    // kIdentitySchema means changing this text as well. Other database errors are passed on.
    if (what.find("accounts_display_name") != std::string_view::npos) return DisplayNameOutcome::Taken;
    throw;
  }
  return DisplayNameOutcome::Ok;
}

// Returns true for the first use of a nonce and false while its row remains. The insert itself is
// the test, so of two servers trying the same nonce at once only one gets true. Rows go once their
// expiry has passed; the result says nothing about whether expiresMs is still ahead.
bool PostgresStorage::RedeemCode(const std::string& nonce, int64_t expiresMs, int64_t nowMs) {
  Lease c(*this);
  c->Run("purge_codes", {I(nowMs)});
  return c->Run("redeem_code", {T(nonce), I(expiresMs)}).affected() == 1;
}

}  // namespace backend
