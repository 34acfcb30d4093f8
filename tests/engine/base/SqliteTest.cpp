/*
 * Runs the SQLite wrapper against real database files: value round trips, error details, open
 * flags, transactions, lock conflicts, a damaged file and moved handles. The fixture gives each
 * test its own temporary directory, and a test opens one or more connections on the same path
 * inside it. Statements are prepared from a connection, bound by 1-based parameter index, run, and
 * read back by 0-based column index. Failures arrive as SqliteError, whose code and message the
 * tests inspect.
 */
#include "engine/base/Sqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <string>

using engine::SqliteDatabase;
using engine::SqliteError;
using engine::SqliteStatement;
using engine::SqliteTransaction;
using engine::SqliteType;

namespace {
class SqliteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and dir_ can
    // be set only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "sqlite-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "test.db").string();
  }
  // Runs after the test body's locals are destroyed, so its connections are gone before the
  // directory and any journal files beside the database are deleted.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  int64_t Count(SqliteDatabase& db) {
    SqliteStatement s = db.Prepare("SELECT count(*) FROM t");
    // An ASSERT macro returns without a value and would not compile in a function returning
    // int64_t, hence EXPECT.
    EXPECT_TRUE(s.Step());
    return s.ColumnInt64(0);
  }

  std::filesystem::path dir_;
  std::string path_;
};
}  // namespace

TEST_F(SqliteTest, EveryBoundKindReadsBackAsBound) {
  SqliteDatabase db(path_);
  // A column declared without a type has no conversion preference, so SQLite keeps the storage
  // class of each bound value. A declared type such as TEXT would turn the integer into text.
  db.Exec("CREATE TABLE t(v)");
  // The length is given because the constructor taking only a pointer would stop at the embedded
  // NUL and keep just "a". The 23 characters also contain a quote and a DROP statement.
  const std::string withNul("a\0b'); DROP TABLE t; --", 23);
  const std::byte blob[] = {std::byte{0}, std::byte{0xff}, std::byte{7}};

  SqliteStatement insert = db.Prepare("INSERT INTO t(v) VALUES(?1)");
  // One prepared statement inserts all seven rows, so each Run must leave it ready for the next
  // bind. Reading by rowid returns them in this order.
  insert.BindInt64(1, INT64_MIN).Run();
  insert.BindDouble(1, -0.25).Run();
  insert.BindText(1, withNul).Run();
  insert.BindText(1, "").Run();
  insert.BindBlob(1, blob).Run();
  // sqlite3_bind_blob stores NULL when given a null pointer, whatever the length, so an empty
  // value needs separate handling to stay a blob.
  insert.BindBlob(1, {}).Run();
  insert.BindNull(1).Run();

  SqliteStatement rows = db.Prepare("SELECT v FROM t ORDER BY rowid");
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.ColumnType(0), SqliteType::Integer);
  EXPECT_EQ(rows.ColumnInt64(0), INT64_MIN);
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.ColumnType(0), SqliteType::Float);
  EXPECT_EQ(rows.ColumnDouble(0), -0.25);
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.ColumnType(0), SqliteType::Text);
  EXPECT_EQ(rows.ColumnText(0), withNul);
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.ColumnType(0), SqliteType::Text);
  EXPECT_EQ(rows.ColumnText(0), "");
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.ColumnType(0), SqliteType::Blob);
  EXPECT_EQ(rows.ColumnBlob(0), std::vector<std::byte>(std::begin(blob), std::end(blob)));
  ASSERT_TRUE(rows.Step());
  EXPECT_EQ(rows.ColumnType(0), SqliteType::Blob) << "an empty blob must not turn into NULL";
  EXPECT_TRUE(rows.ColumnBlob(0).empty());
  ASSERT_TRUE(rows.Step());
  EXPECT_TRUE(rows.IsNull(0));
  EXPECT_FALSE(rows.Step());
  EXPECT_EQ(Count(db), 7) << "the text holding SQL was stored, not run";
}

TEST_F(SqliteTest, ErrorsCarryTheStepTheMessageAndTheFile) {
  SqliteDatabase db(path_);
  db.Exec("CREATE TABLE t(v INTEGER NOT NULL)");
  try {
    db.Prepare("SELEC nonsense");
    // FAIL records the failure and returns from the test; it throws nothing, so the catch below
    // does not see it.
    FAIL() << "a syntax error must throw";
  } catch (const SqliteError& e) {
    EXPECT_EQ(e.code(), SQLITE_ERROR);
    EXPECT_NE(std::string(e.what()).find("SELEC nonsense"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("syntax error"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("test.db"), std::string::npos) << e.what();
  }
  SqliteStatement insert = db.Prepare("INSERT INTO t(v) VALUES(?1)");
  // Binding NULL succeeds, because the constraint is checked only when the statement executes.
  // That is why Step is the call expected to throw.
  insert.BindNull(1);
  try {
    insert.Step();
    FAIL() << "a constraint violation must throw";
  } catch (const SqliteError& e) {
    // This is the primary code, 19. The extended code for a NOT NULL violation, 1299, would not
    // compare equal.
    EXPECT_EQ(e.code(), SQLITE_CONSTRAINT);
    EXPECT_NE(std::string(e.what()).find("NOT NULL"), std::string::npos) << e.what();
  }
  // The failed statement was reset and runs again with a new value.
  insert.BindInt64(1, 3).Run();
  EXPECT_EQ(Count(db), 1);
  // The statement has a single parameter, so index 9 is out of range and must be reported, not
  // ignored.
  EXPECT_THROW(insert.BindInt64(9, 1), SqliteError);
}

TEST_F(SqliteTest, OpenFlagsDecideCreationAndWriting) {
  EXPECT_THROW(SqliteDatabase(path_, engine::kSqliteReadWrite), SqliteError) << "no create flag, no file";
  EXPECT_FALSE(std::filesystem::exists(path_));
  {
    // The inner scope closes the writing connection before the read-only one opens the file it
    // created.
    SqliteDatabase db(path_);
    db.Exec("CREATE TABLE t(v); INSERT INTO t VALUES(1)");
  }
  SqliteDatabase reader(path_, engine::kSqliteReadOnly);
  EXPECT_EQ(Count(reader), 1);
  try {
    reader.Exec("INSERT INTO t VALUES(2)");
    FAIL() << "a read-only connection must refuse writes";
  } catch (const SqliteError& e) {
    EXPECT_EQ(e.code(), SQLITE_READONLY) << e.what();
  }
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted) {
  SqliteDatabase db(path_);
  db.Exec("CREATE TABLE t(v)");
  {
    SqliteTransaction tx(db);
    db.Exec("INSERT INTO t VALUES(1)");
    EXPECT_TRUE(db.InTransaction());
  }  // dropped without commit
  EXPECT_FALSE(db.InTransaction());
  EXPECT_EQ(Count(db), 0);
  {
    SqliteTransaction tx(db);
    db.Exec("INSERT INTO t VALUES(1)");
    // After an explicit rollback the transaction reports itself closed, and leaving the scope must
    // not attempt a second one.
    tx.Rollback();
    EXPECT_FALSE(tx.isOpen());
  }
  EXPECT_EQ(Count(db), 0);
  {
    SqliteTransaction tx(db, SqliteTransaction::Mode::Immediate);
    db.Exec("INSERT INTO t VALUES(1); INSERT INTO t VALUES(2)");
    tx.Commit();
    // The first commit ended the transaction, so a repeated one throws and does not pass silently.
    EXPECT_THROW(tx.Commit(), SqliteError);
  }
  SqliteDatabase other(path_);
  EXPECT_EQ(Count(other), 2) << "a commit is visible to another connection";
}

TEST_F(SqliteTest, ALockHeldElsewhereFailsAsBusyOnceTheTimeoutIsOver) {
  SqliteDatabase holder(path_);
  // WAL mode is recorded in the database file, so the second connection uses it too. WAL allows a
  // single writer at a time.
  holder.Exec("PRAGMA journal_mode=WAL; CREATE TABLE t(v)");
  SqliteDatabase waiter(path_);
  // With no timeout the conflict is reported at once, and the test does not wait for a lock that
  // this same thread holds.
  waiter.SetBusyTimeout(0);
  SqliteTransaction hold(holder, SqliteTransaction::Mode::Immediate);
  try {
    // Immediate asks for the write lock at the start of the transaction, so the constructor itself
    // throws and no object is left to roll back.
    SqliteTransaction tx(waiter, SqliteTransaction::Mode::Immediate);
    FAIL() << "the write lock is taken";
  } catch (const SqliteError& e) {
    EXPECT_TRUE(e.IsBusy()) << e.what();
    EXPECT_FALSE(e.IsCorrupt());
    EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
  }
  hold.Commit();
  SqliteTransaction tx(waiter, SqliteTransaction::Mode::Immediate);  // free again
  tx.Commit();
}

TEST_F(SqliteTest, AFileThatIsNoDatabaseReportsCorrupt) {
  {
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The 8192 bytes lack the signature that starts an SQLite file. SQLite answers that with
    // SQLITE_NOTADB, so IsCorrupt has to cover this code too.
    std::string garbage(8192, 'x');
    std::fwrite(garbage.data(), 1, garbage.size(), f);
    std::fclose(f);
  }
  SqliteDatabase db(path_);  // opening reads nothing yet
  try {
    db.Exec("PRAGMA journal_mode=WAL");
    FAIL() << "garbage must not read as a database";
  } catch (const SqliteError& e) {
    EXPECT_TRUE(e.IsCorrupt()) << e.what();
  }
}

TEST_F(SqliteTest, MovedConnectionAndStatementStayUsable) {
  SqliteDatabase first(path_);
  first.Exec("CREATE TABLE t(v)");
  SqliteDatabase db = std::move(first);
  EXPECT_THROW(first.Exec("SELECT 1"), SqliteError);  // NOLINT: the moved-from connection is closed
  SqliteStatement s = db.Prepare("INSERT INTO t VALUES(?1)");
  SqliteStatement moved = std::move(s);
  // Ownership passed to the new statement, so the old one reports itself invalid while the insert
  // runs through the new one.
  EXPECT_FALSE(s.valid());  // NOLINT
  moved.BindInt64(1, 5).Run();
  EXPECT_EQ(db.Changes(), 1);
  EXPECT_EQ(Count(db), 1);
}
