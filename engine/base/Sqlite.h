#pragma once
// A small RAII layer over SQLite 3: a connection, prepared statements with bound parameters, and a
// transaction guard. Outside values reach SQL only through Bind*; Exec is for fixed SQL text.
// Every failure throws SqliteError with SQLite's own message, the failed step and the file.
//
// Sections: SqliteError, SqliteStatement, SqliteDatabase, SqliteTransaction.

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// --- SqliteError ----------------------------------------------------------------------------------------

// A failed SQLite call. what() reads "<step>: <SQLite message> (<file>)".
class SqliteError : public std::runtime_error {
 public:
  SqliteError(int code, const std::string& text);
  int code() const { return code_ & 0xff; }     // primary result code (SQLITE_BUSY, SQLITE_CORRUPT, ...)
  int extendedCode() const { return code_; }    // extended result code
  bool IsCorrupt() const;                       // the file is damaged or is no database at all
  bool IsBusy() const;                          // another connection holds the lock

 private:
  int code_;
};

// Column and value kinds as SQLite reports them.
enum class SqliteType { Integer, Float, Text, Blob, Null };

// --- SqliteStatement ------------------------------------------------------------------------------------

// One prepared statement. Parameter and column indexes follow SQLite: parameters from 1, columns from 0.
class SqliteStatement {
 public:
  SqliteStatement() = default;                          // an empty statement (valid() is false)
  SqliteStatement(sqlite3* db, std::string_view sql);  // prepares; throws on a syntax error
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  // Binds a parameter for the next run; each returns the statement so binds chain.
  SqliteStatement& BindInt64(int index, std::int64_t value);
  SqliteStatement& BindDouble(int index, double value);  // NaN is stored by SQLite as NULL
  SqliteStatement& BindText(int index, std::string_view value);  // copied; embedded NUL bytes kept
  SqliteStatement& BindBlob(int index, std::span<const std::byte> value);  // copied
  SqliteStatement& BindNull(int index);

  bool Step();        // true: a row is ready to read; false: the statement has finished
  void Run();         // steps to the end (for statements without rows), then resets
  void Reset();       // ready to run again; bindings stay
  void ClearBindings();  // every parameter back to NULL

  // Reads of the current row; SQLite converts between kinds as it always does.
  int ColumnCount() const;
  SqliteType ColumnType(int column) const;
  bool IsNull(int column) const;
  std::int64_t ColumnInt64(int column) const;
  double ColumnDouble(int column) const;
  std::string ColumnText(int column) const;             // full length, embedded NUL bytes kept
  std::vector<std::byte> ColumnBlob(int column) const;

  bool valid() const { return stmt_ != nullptr; }  // prepared and not moved from

 private:
  void Check(int rc, const char* step) const;
  sqlite3_stmt* stmt_ = nullptr;
};

// --- SqliteDatabase -------------------------------------------------------------------------------------

// How to open a database file; combine with |.
enum SqliteOpen : unsigned {
  kSqliteReadOnly = 1u << 0,
  kSqliteReadWrite = 1u << 1,
  kSqliteCreate = 1u << 2,      // create the file when missing (with kSqliteReadWrite)
  kSqliteFullMutex = 1u << 3,   // one connection shared by several threads
};

// One connection. Closed by the destructor; statements must not outlive it.
class SqliteDatabase {
 public:
  explicit SqliteDatabase(const std::string& path, unsigned flags = kSqliteReadWrite | kSqliteCreate);
  ~SqliteDatabase();
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  void Exec(std::string_view sql);                         // fixed SQL text only, may hold several statements
  SqliteStatement Prepare(std::string_view sql);           // values go in through the statement's Bind*
  void SetBusyTimeout(int milliseconds);                   // wait this long for another connection's lock
  std::int64_t LastInsertRowId() const;                    // rowid of the last insert on this connection
  int Changes() const;                                     // rows changed by the last statement
  bool InTransaction() const;                              // false in autocommit mode
  void KeepWalOnClose();  // closing leaves the -wal file as it is (no checkpoint), e.g. for a damaged file
  void Close();           // closes now; further use throws

  const std::string& path() const { return path_; }
  sqlite3* handle() const { return db_; }  // for SQLite calls this layer does not wrap

 private:
  sqlite3* Live(const char* step) const;
  sqlite3* db_ = nullptr;
  std::string path_;
};

// --- SqliteTransaction ----------------------------------------------------------------------------------

// Begins on construction; rolls back on destruction unless committed.
class SqliteTransaction {
 public:
  enum class Mode { Deferred, Immediate, Exclusive };  // Immediate takes the write lock at once
  explicit SqliteTransaction(SqliteDatabase& db, Mode mode = Mode::Deferred);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;

  void Commit();    // throws when the commit fails; the transaction is then rolled back
  void Rollback();  // undoes everything since the start
  bool isOpen() const { return open_; }  // neither committed nor rolled back yet

 private:
  SqliteDatabase& db_;
  bool open_ = true;
};

}  // namespace engine
