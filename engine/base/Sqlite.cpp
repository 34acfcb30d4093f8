/*
 * Puts SQLite's C handles into owning objects and turns the failures it checks into SqliteError.
 * SqliteDatabase owns the connection and hands out statements through Prepare; a statement is then
 * bound, stepped, read column by column and reset before its next binds. SqliteTransaction holds
 * no handle of its own: it sends BEGIN, COMMIT and ROLLBACK through the database's Exec, and its
 * open_ flag records whether an end is still due.
 */
#include "engine/base/Sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace engine {

// Sections: errors, statement, database, transaction.

// --- errors ---------------------------------------------------------------------------------------------

namespace {
// SQLite gives a null or empty name for in-memory and temporary databases; these, and a null
// connection, are all reported as ":memory:".
std::string FileOf(sqlite3* db) {
  const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
  return file && *file ? file : ":memory:";
}

[[noreturn]] void Throw(sqlite3* db, int rc, std::string_view step) {
  std::string text(step);
  text += ": ";
  // The connection's message is the most specific one, but only when it belongs to this failure.
  if (db && sqlite3_extended_errcode(db) == rc)
    text += sqlite3_errmsg(db);
  else
    text += sqlite3_errstr(rc);
  text += " (" + FileOf(db) + ")";
  throw SqliteError(rc, text);
}
}  // namespace

SqliteError::SqliteError(int code, const std::string& text) : std::runtime_error(text), code_(code) {}
// Compares the primary code, so extended variants such as SQLITE_CORRUPT_INDEX count as well.
bool SqliteError::IsCorrupt() const { return code() == SQLITE_CORRUPT || code() == SQLITE_NOTADB; }
bool SqliteError::IsBusy() const { return code() == SQLITE_BUSY || code() == SQLITE_LOCKED; }

// --- statement ------------------------------------------------------------------------------------------

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  // The explicit length lets sql be a view without a terminating NUL. The null last argument means
  // the tail is not reported: only the first statement of the text is compiled.
  const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                    &stmt_, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    Throw(db, rc, "prepare \"" + std::string(sql) + "\"");
  }
  // Empty or comment-only text prepares with SQLITE_OK but yields no statement. Throwing here
  // means that a statement built from SQL text is valid once its constructor returns.
  if (!stmt_) Throw(db, SQLITE_MISUSE, "prepare \"" + std::string(sql) + "\" (no statement in the text)");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(stmt_); }

// Emptying the source leaves one owner, so the handle is finalised once; finalising the null left
// behind does nothing.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(stmt_);
    stmt_ = std::exchange(other.stmt_, nullptr);
  }
  return *this;
}

// Binding on an empty statement makes SQLite return SQLITE_MISUSE. There is no connection to ask
// then, so Throw falls back to the generic text for the code. The same code comes back when a
// statement is bound after a step without a Reset in between.
void SqliteStatement::Check(int rc, const char* step) const {
  if (rc == SQLITE_OK) return;
  Throw(stmt_ ? sqlite3_db_handle(stmt_) : nullptr, rc, step);
}

SqliteStatement& SqliteStatement::BindInt64(int index, std::int64_t value) {
  Check(sqlite3_bind_int64(stmt_, index, value), "bind integer");
  return *this;
}
SqliteStatement& SqliteStatement::BindDouble(int index, double value) {
  Check(sqlite3_bind_double(stmt_, index, value), "bind real");
  return *this;
}
SqliteStatement& SqliteStatement::BindText(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so value may view a temporary.
  Check(sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8), "bind text");
  return *this;
}
SqliteStatement& SqliteStatement::BindBlob(int index, std::span<const std::byte> value) {
  // A null pointer would bind NULL; an empty blob must stay a blob.
  static const std::byte none{};
  const void* data = value.empty() ? &none : value.data();
  Check(sqlite3_bind_blob64(stmt_, index, data, value.size(), SQLITE_TRANSIENT), "bind blob");
  return *this;
}
SqliteStatement& SqliteStatement::BindNull(int index) {
  Check(sqlite3_bind_null(stmt_, index), "bind null");
  return *this;
}

bool SqliteStatement::Step() {
  if (!stmt_) throw SqliteError(SQLITE_MISUSE, "step: statement is not prepared");
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // Reset here so the statement is usable again and the connection's message names this failure.
  sqlite3* db = sqlite3_db_handle(stmt_);
  const std::string sql = sqlite3_sql(stmt_) ? sqlite3_sql(stmt_) : "";
  std::string text = "step \"" + sql + "\": " + sqlite3_errmsg(db) + " (" + FileOf(db) + ")";
  // The message and this code are read before sqlite3_reset, because later calls on the connection
  // may replace them.
  const int code = sqlite3_extended_errcode(db);
  sqlite3_reset(stmt_);
  throw SqliteError(code != SQLITE_OK ? code : rc, text);
}

// Rows, if there are any, are stepped over and dropped. When Step throws, the Reset below is
// skipped, but Step has already reset the statement.
void SqliteStatement::Run() {
  while (Step()) {
  }
  Reset();
}

void SqliteStatement::Reset() {
  // sqlite3_reset repeats the last step's error, which Step has already thrown.
  if (stmt_) sqlite3_reset(stmt_);
}

void SqliteStatement::ClearBindings() {
  if (stmt_) sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnCount() const { return sqlite3_column_count(stmt_); }

// Ask for the type before reading the value: once a read has converted the column, SQLite leaves
// the reported type undefined.
SqliteType SqliteStatement::ColumnType(int column) const {
  switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_INTEGER: return SqliteType::Integer;
    case SQLITE_FLOAT: return SqliteType::Float;
    case SQLITE_TEXT: return SqliteType::Text;
    case SQLITE_BLOB: return SqliteType::Blob;
    default: return SqliteType::Null;
  }
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
std::int64_t SqliteStatement::ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteStatement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

// SQL NULL and an empty string both come back as an empty string; IsNull tells them apart. The
// result is a copy because SQLite's pointer is valid only until the next step, reset or
// conversion.
std::string SqliteStatement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  const int size = sqlite3_column_bytes(stmt_, column);  // after column_text, as SQLite asks
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

std::vector<std::byte> SqliteStatement::ColumnBlob(int column) const {
  // SQLite returns a null pointer for a zero-length blob as well as for NULL, so both give an
  // empty vector.
  const auto* data = static_cast<const std::byte*>(sqlite3_column_blob(stmt_, column));
  const int size = sqlite3_column_bytes(stmt_, column);
  return data ? std::vector<std::byte>(data, data + size) : std::vector<std::byte>();
}

// --- database -------------------------------------------------------------------------------------------

SqliteDatabase::SqliteDatabase(const std::string& path, unsigned flags) : path_(path) {
  int native = 0;
  if (flags & kSqliteReadOnly) native |= SQLITE_OPEN_READONLY;
  if (flags & kSqliteReadWrite) native |= SQLITE_OPEN_READWRITE;
  if (flags & kSqliteCreate) native |= SQLITE_OPEN_CREATE;
  if (flags & kSqliteFullMutex) native |= SQLITE_OPEN_FULLMUTEX;
  // sqlite3_open_v2 needs an access mode, so flags of 0 open the file read-only.
  if (!(native & (SQLITE_OPEN_READONLY | SQLITE_OPEN_READWRITE))) native |= SQLITE_OPEN_READONLY;
  // Calls now return extended codes, which is what Throw compares with sqlite3_extended_errcode.
  // SqliteError::code() masks them back: 2067 (SQLITE_CONSTRAINT_UNIQUE) & 0xff is 19
  // (SQLITE_CONSTRAINT).
  native |= SQLITE_OPEN_EXRESCODE;
  const int rc = sqlite3_open_v2(path.c_str(), &db_, native, nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle that holds the message. The text is copied
    // before the close frees it, and the close happens here because the destructor does not run
    // when a constructor throws.
    std::string text = "open: " + std::string(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)) + " (" + path + ")";
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw SqliteError(rc, text);
  }
}

SqliteDatabase::~SqliteDatabase() { Close(); }

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), path_(std::move(other.path_)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    path_ = std::move(other.path_);
  }
  return *this;
}

void SqliteDatabase::Close() {
  // close_v2 defers the close until the last statement is finalised instead of failing.
  if (db_) sqlite3_close_v2(std::exchange(db_, nullptr));
}

// Turns use after Close or after a move into an exception instead of a null handle passed to
// SQLite. Close leaves path_ in place, so the message can still name the file.
sqlite3* SqliteDatabase::Live(const char* step) const {
  if (!db_) throw SqliteError(SQLITE_MISUSE, std::string(step) + ": database is closed (" + path_ + ")");
  return db_;
}

void SqliteDatabase::Exec(std::string_view sql) {
  sqlite3* db = Live("exec");
  // sqlite3_exec wants a NUL-terminated string, which a string_view does not promise. It stops at
  // the first failing statement; the ones before it have already run.
  const std::string text(sql);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string error = "exec \"" + text + "\": " + (message ? message : sqlite3_errstr(rc)) + " (" + FileOf(db) + ")";
    // SQLite allocated the message, so it goes back through sqlite3_free, after error has copied
    // it; null is accepted.
    sqlite3_free(message);
    throw SqliteError(sqlite3_extended_errcode(db) != SQLITE_OK ? sqlite3_extended_errcode(db) : rc, error);
  }
}

SqliteStatement SqliteDatabase::Prepare(std::string_view sql) { return SqliteStatement(Live("prepare"), sql); }

void SqliteDatabase::SetBusyTimeout(int milliseconds) {
  sqlite3* db = Live("busy timeout");
  const int rc = sqlite3_busy_timeout(db, milliseconds);
  if (rc != SQLITE_OK) Throw(db, rc, "busy timeout");
}

std::int64_t SqliteDatabase::LastInsertRowId() const { return sqlite3_last_insert_rowid(Live("last insert id")); }
int SqliteDatabase::Changes() const { return sqlite3_changes(Live("changes")); }
bool SqliteDatabase::InTransaction() const { return sqlite3_get_autocommit(Live("autocommit")) == 0; }

// Two settings work together: the first skips the checkpoint when the last connection closes, the
// second keeps the WAL file from being deleted. They act on a live connection, so call this before
// Close.
void SqliteDatabase::KeepWalOnClose() {
  sqlite3* db = Live("keep wal");
  int on = 1;
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &on);
}

// --- transaction ----------------------------------------------------------------------------------------

SqliteTransaction::SqliteTransaction(SqliteDatabase& db, Mode mode) : db_(db) {
  // If BEGIN throws, the object was not constructed and no rollback follows. SQLite does not nest
  // BEGIN, so a second guard on a connection already in a transaction throws here. Deferred takes
  // no lock until the first read or write.
  db_.Exec(mode == Mode::Immediate   ? "BEGIN IMMEDIATE"
           : mode == Mode::Exclusive ? "BEGIN EXCLUSIVE"
                                     : "BEGIN DEFERRED");
}

SqliteTransaction::~SqliteTransaction() {
  if (!open_) return;
  try {
    Rollback();
  } catch (...) {
    // Nothing to report from a destructor; SQLite has ended the transaction either way.
  }
}

// A second Commit, or one after Rollback, throws, whereas a repeated Rollback does nothing.
void SqliteTransaction::Commit() {
  if (!open_) throw SqliteError(SQLITE_MISUSE, "commit: transaction already ended (" + db_.path() + ")");
  try {
    db_.Exec("COMMIT");
    open_ = false;
  } catch (const SqliteError&) {
    // A failed COMMIT (busy, full disk) may leave the transaction open; end it so nothing half-written stays.
    open_ = false;
    // handle() is tested first because InTransaction throws on a closed database. After a busy
    // COMMIT the transaction is still active, so the ROLLBACK runs.
    if (db_.handle() && db_.InTransaction()) {
      try {
        db_.Exec("ROLLBACK");
      } catch (const SqliteError&) {
      }
    }
    // Passes on the COMMIT error; a failure of the ROLLBACK above is swallowed so that it cannot
    // replace the cause.
    throw;
  }
}

void SqliteTransaction::Rollback() {
  if (!open_) return;
  // Cleared before the ROLLBACK, so if that throws, the destructor does not try again.
  open_ = false;
  // SQLite may already have rolled back by itself after some errors; ROLLBACK would then fail.
  if (db_.handle() && db_.InTransaction()) db_.Exec("ROLLBACK");
}

}  // namespace engine
