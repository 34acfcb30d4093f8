/*
 * Exercises PreferenceStore against real SQLite files in a temporary directory made for each test.
 * The usual path is to write through one store, let its scope close it, then open the same file
 * again, so that a check sees what reached the disk and not what memory held. Closing first
 * matters, because a store holds its file exclusively. Triggers planted in the file make chosen
 * writes fail, forked children killed with SIGKILL stand for crashes, and overwritten bytes stand
 * for damage; log captures count what the store reports in those cases.
 */
#include "engine/base/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/Sqlite.h"

using engine::PreferenceBatch;
using engine::PreferenceKind;
using engine::PreferenceStore;

// Sections: fixture, types and kinds, exact round trips, batches and refused writes, process kill,
// damaged files.

// --- fixture --------------------------------------------------------------------------------------------

namespace {
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the writable buffer of pattern, and dir_ can
    // be set only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / "prefs.db").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // Changes the file behind the store's back (the store must be closed).
  void ExecOnFile(const char* sql) {
    // The connection is a local and closes on return, which frees the file for the store that the
    // test opens next.
    engine::SqliteDatabase db(path_);
    db.Exec(sql);
  }
  static size_t ErrorLines(const engine::LogCapture& log) {
    size_t n = 0;
    for (const auto& line : log.lines()) n += line.level == engine::LogLevel::Error;
    return n;
  }

  // Runs body in a child that then kills itself with SIGKILL; fails if the child ended any other way.
  void InKilledChild(const std::function<void(PreferenceStore&)>& body) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      try {  // the child must never return into the test runner
        // SIGKILL ends the child without unwinding, so this store's destructor never runs. The
        // parent therefore finds only what the calls themselves had put in the file, with no help
        // from an orderly close.
        PreferenceStore store(path_);
        body(store);
        ::raise(SIGKILL);
      } catch (...) {
      }
      ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // If opening the store or the body throws, the child leaves through _exit(3). That is a normal
    // exit, so WIFSIGNALED is false and the check fails, printing the raw status.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
  }

  std::filesystem::path dir_;
  std::string path_;
};

// Compares floats by representation, because == calls 0.0f and -0.0f equal although their bits are
// 0x00000000 and 0x80000000.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }
}  // namespace

// --- types and kinds ------------------------------------------------------------------------------------

TEST_F(PreferenceStoreTest, TypedReadsFollowTheStoredKindBeforeAndAfterReopening) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The table fixes the conversions. A float read as int drops its fraction towards zero (-2.9f
  // gives -2) and clamps when out of range (1e20f gives INT_MAX). NaN has no int or bool reading
  // and yields the default. Text is never parsed: "12" read as int gives the default -1.
  struct Case {
    const char* key;
    std::function<void(PreferenceStore&)> set;
    PreferenceKind kind;
    int asInt;  // each read passes a default: -1, -1.5f, the bool default, "dflt"
    float asFloat;
    // Reading with both defaults tells a stored answer from a fallback: 7 gives true both times,
    // while NaN and text give false and then true, echoing the default.
    bool asBoolDefaultFalse;
    bool asBoolDefaultTrue;
    const char* asString;
  } cases[] = {
      {"int", [](auto& s) { s.SetInt("int", 7); }, PreferenceKind::Int, 7, 7.0f, true, true, "dflt"},
      {"zero", [](auto& s) { s.SetInt("zero", 0); }, PreferenceKind::Int, 0, 0.0f, false, false, "dflt"},
      {"float", [](auto& s) { s.SetFloat("float", 2.9f); }, PreferenceKind::Float, 2, 2.9f, true, true, "dflt"},
      {"negative float", [](auto& s) { s.SetFloat("negative float", -2.9f); }, PreferenceKind::Float, -2, -2.9f,
       true, true, "dflt"},
      {"huge float", [](auto& s) { s.SetFloat("huge float", 1e20f); }, PreferenceKind::Float, INT_MAX, 1e20f, true,
       true, "dflt"},
      {"tiny float", [](auto& s) { s.SetFloat("tiny float", -1e20f); }, PreferenceKind::Float, INT_MIN, -1e20f,
       true, true, "dflt"},
      {"nan", [nan](auto& s) { s.SetFloat("nan", nan); }, PreferenceKind::Float, -1, nan, false, true, "dflt"},
      {"true", [](auto& s) { s.SetBool("true", true); }, PreferenceKind::Bool, 1, 1.0f, true, true, "dflt"},
      {"false", [](auto& s) { s.SetBool("false", false); }, PreferenceKind::Bool, 0, 0.0f, false, false, "dflt"},
      {"text", [](auto& s) { s.SetString("text", "12"); }, PreferenceKind::String, -1, -1.5f, false, true, "12"},
      {"empty text", [](auto& s) { s.SetString("empty text", ""); }, PreferenceKind::String, -1, -1.5f, false,
       true, ""},
  };
  auto check = [&](const PreferenceStore& s, const char* when) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.key) + " " + when);
      ASSERT_TRUE(s.HasKey(c.key));
      EXPECT_EQ(s.KindOf(c.key), c.kind);
      EXPECT_EQ(s.GetInt(c.key, -1), c.asInt);
      // NaN compares unequal even to itself, so EXPECT_EQ would fail on a correct read.
      if (std::isnan(c.asFloat)) {
        EXPECT_TRUE(std::isnan(s.GetFloat(c.key, -1.5f)));
      } else {
        EXPECT_EQ(s.GetFloat(c.key, -1.5f), c.asFloat);
      }
      EXPECT_EQ(s.GetBool(c.key, false), c.asBoolDefaultFalse);
      EXPECT_EQ(s.GetBool(c.key, true), c.asBoolDefaultTrue);
      EXPECT_EQ(s.GetString(c.key, "dflt"), c.asString);
    }
    EXPECT_FALSE(s.HasKey("missing"));
    EXPECT_EQ(s.KindOf("missing"), std::nullopt);
    EXPECT_EQ(s.GetInt("missing", 42), 42);
    EXPECT_EQ(s.GetFloat("missing", 0.5f), 0.5f);
    EXPECT_TRUE(s.GetBool("missing", true));
    EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
  };
  {
    PreferenceStore store(path_);
    // The setters in the table return nothing, so the comma expression runs one and then asserts
    // on HasKey.
    for (const auto& c : cases) ASSERT_TRUE((c.set(store), store.HasKey(c.key)));
    check(store, "in memory");
  }
  PreferenceStore reopened(path_);
  check(reopened, "after reopening");
  // The count also shows that reading "missing" with defaults did not create an entry.
  EXPECT_EQ(reopened.Keys().size(), std::size(cases));
}

TEST_F(PreferenceStoreTest, TheLastSetDecidesTheKind) {
  {
    PreferenceStore store(path_);
    store.SetInt("k", 5);
    store.SetString("k", "five");
    EXPECT_EQ(store.KindOf("k"), PreferenceKind::String);
    EXPECT_EQ(store.GetInt("k", -1), -1);
    store.SetInt("b", 1);
    store.SetBool("b", true);  // same number, other kind: still a write
    EXPECT_EQ(store.KindOf("b"), PreferenceKind::Bool);
    // A store that skipped unchanged writes by comparing with == would drop the second set and
    // lose the sign; the bit comparison after reopening catches that.
    store.SetFloat("z", 0.0f);
    store.SetFloat("z", -0.0f);  // equal as numbers, not as values
  }
  PreferenceStore store(path_);
  EXPECT_EQ(store.KindOf("k"), PreferenceKind::String);
  EXPECT_EQ(store.GetString("k"), "five");
  EXPECT_EQ(store.KindOf("b"), PreferenceKind::Bool);
  EXPECT_EQ(Bits(store.GetFloat("z")), Bits(-0.0f));
}

// --- exact round trips ----------------------------------------------------------------------------------

TEST_F(PreferenceStoreTest, KeysAndValuesHoldingSqlOrOddBytesRoundTripUnchanged) {
  // The key with an embedded nul passes its length, 3 + 1 + 6 = 10, because construction from a
  // plain literal would stop at the nul.
  const std::string keys[] = {
      "'; DROP TABLE preferences; --",
      "it's \"quoted\"",
      "%",
      "_",
      "?1",
      "",
      std::string("nul\0inside", 10),
      "골드_Record",
      "  spaced  ",
  };
  const std::string value = "'); DELETE FROM preferences WHERE ('1'='1";
  const float floats[] = {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(), 0.1f};
  {
    PreferenceStore store(path_);
    // Appending the key makes each value different, so a row stored under the wrong key cannot
    // pass.
    for (const auto& k : keys) ASSERT_TRUE(store.SetString(k, value + k));
    store.SetInt("int min", INT_MIN);
    store.SetInt("int max", INT_MAX);
    for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
    ASSERT_TRUE(store.DeleteKey("%"));  // no pattern matching: only "%" goes
  }
  PreferenceStore store(path_);
  for (const auto& k : keys) {
    if (k == "%") {
      EXPECT_FALSE(store.HasKey(k));
      continue;
    }
    EXPECT_EQ(store.GetString(k), value + k) << k;
  }
  EXPECT_EQ(store.GetInt("int min"), INT_MIN);
  EXPECT_EQ(store.GetInt("int max"), INT_MAX);
  for (size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i))), Bits(floats[i])) << i;
  // Nine keys less the deleted "%", two ints and four floats make 14, so no key was merged with
  // another or split.
  EXPECT_EQ(store.Keys().size(), std::size(keys) - 1 + 2 + std::size(floats));
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
  {
    PreferenceStore store(path_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting an absent key counts as success, not as a refused write.
    EXPECT_TRUE(store.DeleteKey("never there"));
  }
  {
    PreferenceStore store(path_);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"b"});
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Keys().empty());
  }
  PreferenceStore store(path_);
  EXPECT_TRUE(store.Keys().empty());
}

// --- batches and refused writes -------------------------------------------------------------------------

TEST_F(PreferenceStoreTest, ABatchLandsWholeOrNotAtAll) {
  {
    PreferenceStore store(path_);
    store.SetInt("gold", 10);
    store.SetString("name", "cat");
  }
  // The file itself refuses one row in the middle of the batch.
  ExecOnFile(
      "CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'poison' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");

  // The refused row sits in the middle on purpose: a set and a delete of existing keys and a new
  // key come before it, and another new key after it. Stopping at the failure without rolling back
  // would leave gold at 999 and name gone.
  PreferenceBatch batch;
  batch.SetInt("gold", 999);
  batch.DeleteKey("name");
  batch.SetFloat("speed", 1.5f);
  batch.SetString("poison", "refused by the file");
  batch.SetBool("late", true);
  auto unchanged = [](const PreferenceStore& s) {
    EXPECT_EQ(s.GetInt("gold"), 10);
    EXPECT_EQ(s.GetString("name"), "cat");
    EXPECT_FALSE(s.HasKey("speed"));
    EXPECT_FALSE(s.HasKey("poison"));
    EXPECT_FALSE(s.HasKey("late"));
  };
  {
    PreferenceStore store(path_);
    engine::LogCapture log;
    EXPECT_FALSE(store.Apply(batch));
    EXPECT_EQ(ErrorLines(log), 1u);
    EXPECT_TRUE(log.Contains("refused"));
    // Save reports the earlier refusal although Apply already returned false, so a caller that
    // checks only Save still learns of it.
    EXPECT_FALSE(store.Save()) << "the refusal shows in the flush";
    unchanged(store);
  }
  // The block above has closed its store, so this one reads the file itself: neither memory nor
  // disk may hold part of the batch.
  unchanged(PreferenceStore(path_));

  ExecOnFile("DROP TRIGGER refuse");
  // The same batch object goes on being used, so the failed Apply must have left its entries in
  // place. speed was queued as the float 1.5 and must end as the int 3, with its kind changed too.
  batch.SetInt("speed", 3);  // a later write to the same key wins
  batch.DeleteKey("late");   // set then deleted: gone
  auto applied = [](const PreferenceStore& s) {
    EXPECT_EQ(s.GetInt("gold"), 999);
    EXPECT_FALSE(s.HasKey("name"));
    EXPECT_EQ(s.KindOf("speed"), PreferenceKind::Int);
    EXPECT_EQ(s.GetInt("speed"), 3);
    EXPECT_EQ(s.GetString("poison"), "refused by the file");
    EXPECT_FALSE(s.HasKey("late"));
  };
  {
    PreferenceStore store(path_);
    ASSERT_TRUE(store.Apply(batch));
    EXPECT_TRUE(store.Save());
    applied(store);
  }
  applied(PreferenceStore(path_));
}

TEST_F(PreferenceStoreTest, ARefusedSetKeepsTheOldValueAndSaysSo) {
  {
    PreferenceStore store(path_);
    store.SetInt("gold", 10);
  }
  // The trigger fires on updates only. Changing gold, which already has a row, is refused, while
  // the first write of silver is an insert and passes.
  ExecOnFile("CREATE TRIGGER refuse BEFORE UPDATE ON preferences BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
  PreferenceStore store(path_);
  engine::LogCapture log;
  EXPECT_FALSE(store.SetInt("gold", 11));
  EXPECT_FALSE(store.Save());
  // One line covers both the refused set and the failing Save, so Save must not log the same
  // failure again.
  EXPECT_EQ(ErrorLines(log), 1u);
  EXPECT_TRUE(log.Contains("gold"));
  EXPECT_EQ(store.GetInt("gold"), 10) << "memory must not run ahead of the file";
  EXPECT_TRUE(store.SetInt("silver", 1)) << "other keys still write";
  // The failure does not stick: once a later write has succeeded, Save returns true again.
  EXPECT_TRUE(store.Save());
}

TEST_F(PreferenceStoreTest, ASecondStoreOnAnOpenFileFailsAsBusyAndLeavesItAlone) {
  PreferenceStore first(path_);
  first.SetInt("gold", 10);
  engine::LogCapture log;
  try {
    PreferenceStore second(path_);
    FAIL() << "the file is held by the first store";
  } catch (const engine::SqliteError& e) {
    // The kind of error matters here, since treating a locked file as a damaged one would move it
    // away from under the store that is using it.
    EXPECT_TRUE(e.IsBusy()) << e.what();
  }
  EXPECT_EQ(log.lines().size(), 0u) << "busy is not damage: nothing moved aside";
  EXPECT_TRUE(first.SetInt("gold", 11));
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) ++files;
  // An upper bound and not an equality, so the check does not depend on the -wal being there at
  // this moment.
  EXPECT_LE(files, 2u) << "only the file and its -wal";
}

// --- process kill ---------------------------------------------------------------------------------------

TEST_F(PreferenceStoreTest, AWriteThatReturnedSurvivesSigkillRightAfter) {
  struct Case {
    const char* name;
    std::function<void(PreferenceStore&)> write;
    std::function<void(const PreferenceStore&)> check;
  } cases[] = {
      {"set int", [](auto& s) { s.SetInt("gold", 123); }, [](const auto& s) { EXPECT_EQ(s.GetInt("gold"), 123); }},
      {"set float", [](auto& s) { s.SetFloat("speed", 0.1f); },
       [](const auto& s) { EXPECT_EQ(s.GetFloat("speed"), 0.1f); }},
      {"set bool", [](auto& s) { s.SetBool("tutorial", true); },
       [](const auto& s) { EXPECT_EQ(s.KindOf("tutorial"), PreferenceKind::Bool); }},
      {"set string", [](auto& s) { s.SetString("name", "cat"); },
       [](const auto& s) { EXPECT_EQ(s.GetString("name"), "cat"); }},
      {"overwrite", [](auto& s) { s.SetInt("gold", 1); s.SetInt("gold", 2); },
       [](const auto& s) { EXPECT_EQ(s.GetInt("gold"), 2); }},
      {"delete", [](auto& s) { s.SetInt("gone", 1); s.DeleteKey("gone"); },
       [](const auto& s) { EXPECT_FALSE(s.HasKey("gone")); }},
      {"batch",
       [](auto& s) {
         // Looking at the last key, k99, is enough to show that the batch got to its end before
         // the kill.
         PreferenceBatch b;
         for (int i = 0; i < 100; ++i) b.SetInt("k" + std::to_string(i), i);
         s.Apply(b);
       },
       [](const auto& s) { EXPECT_EQ(s.GetInt("k99", -1), 99); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one path, so each starts without the file and its side files; a log left
    // from an earlier case must not meet a new database. remove just returns false when there is
    // nothing to delete, as in the first round.
    std::filesystem::remove(path_);
    std::filesystem::remove(path_ + "-wal");
    std::filesystem::remove(path_ + "-shm");
    InKilledChild(c.write);
    // Capturing starts before the store opens, so an error logged while it recovers from the kill
    // is counted.
    engine::LogCapture log;
    PreferenceStore store(path_);
    c.check(store);
    EXPECT_EQ(ErrorLines(log), 0u);
  }
}

TEST_F(PreferenceStoreTest, AKillAtAnyMomentLosesNoAcknowledgedWrite) {
  // The pipe carries the number of each finished round from child to parent. It outlives the
  // child, so the parent can still read acknowledgements that were sent before the kill.
  int acks[2];
  ASSERT_EQ(::pipe(acks), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(acks[0]);
    try {
      PreferenceStore store(path_);
      // The bound lies far above the 500 rounds the parent waits for, so the child should still be
      // writing when the signal comes.
      for (int i = 1; i <= 1'000'000; ++i) {
        if (!store.SetInt("counter", i) || !store.SetString("text" + std::to_string(i % 16), std::to_string(i)))
          break;
        if (::write(acks[1], &i, sizeof i) != sizeof i) break;  // acknowledged only after both returned
      }
    } catch (...) {
    }
    ::_exit(0);
  }
  ::close(acks[1]);
  // The first loop waits for 500 rounds, and the one after the kill drains the pipe until end of
  // file. That end comes only because the parent has closed its own write end; otherwise the last
  // read would block for good. last then holds the final acknowledged round.
  int last = 0, got = 0;
  while (last < 500 && ::read(acks[0], &got, sizeof got) == sizeof got) last = got;
  ::kill(pid, SIGKILL);
  while (::read(acks[0], &got, sizeof got) == sizeof got) last = got;  // acks sent before the kill landed
  ::close(acks[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child must have been killed mid-run";
  ASSERT_GE(last, 500);

  PreferenceStore store(path_);
  EXPECT_GE(store.GetInt("counter"), last);
  // With last at 512 the counter may be 512, or 513 if the kill fell between that set and its
  // acknowledgement.
  EXPECT_LE(store.GetInt("counter"), last + 1) << "at most the one write after the last ack";
  // Sixteen consecutive rounds cover each text slot once. The comparison is "at least" because the
  // unacknowledged round may have overwritten the oldest slot: with last at 500, slot 5 should
  // hold 485 but may already hold 501. A missing key reads as "0" and fails the check instead of
  // making stoi throw.
  for (int i = last - 15; i <= last; ++i)
    EXPECT_GE(std::stoi(store.GetString("text" + std::to_string(i % 16), "0")), i) << i;
}

// --- damaged files --------------------------------------------------------------------------------------

TEST_F(PreferenceStoreTest, ADamagedFileIsKeptAsideAndAFreshStoreStarts) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> damage;
  } cases[] = {
      {"garbage throughout",
       [](const std::string& path) {
         std::string bytes;
         // The bytes follow from i alone, so each run damages the file in the same way, and the
         // first one is 0, which cannot begin an SQLite header.
         for (int i = 0; i < 20000; ++i) bytes.push_back(static_cast<char>((i * 7919) & 0xff));
         WriteFile(path, bytes);
         WriteFile(path + "-wal", "stray wal bytes");
       }},
      {"pages garbled behind a valid header",
       [](const std::string& path) {
         {
           // The inner scope closes the store before the file is read and rewritten, so no open
           // connection can write over the damage.
           PreferenceStore store(path);
           PreferenceBatch b;
           for (int i = 0; i < 2000; ++i) b.SetString("key" + std::to_string(i), std::string(100, 'v'));
           ASSERT_TRUE(store.Apply(b));
         }
         std::string bytes = ReadFile(path);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // The first 4096 bytes stay intact, so the file still begins like a database and the
         // damage shows only further in. The size check above makes sure that there is plenty to
         // garble: 2000 values of 100 bytes.
         for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
         WriteFile(path, bytes);
       }},
  };
  std::vector<std::string> kept;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.damage(path_);
    // The copies are taken before the store opens, because opening moves the damaged file away and
    // puts a new one at path_.
    const std::string damaged = ReadFile(path_);
    const bool hadWal = std::filesystem::exists(path_ + "-wal");
    const std::string wal = hadWal ? ReadFile(path_ + "-wal") : "";
    {
      engine::LogCapture log;
      PreferenceStore store(path_);
      ASSERT_EQ(ErrorLines(log), 1u);
      ASSERT_EQ(log.lines().size(), 1u);
      const std::string aside = store.movedAsidePath();
      ASSERT_FALSE(aside.empty());
      EXPECT_TRUE(log.Contains(aside)) << "the line tells where the file went";
      EXPECT_TRUE(log.Contains(path_));
      EXPECT_EQ(ReadFile(aside), damaged) << "kept byte for byte";
      if (hadWal) {
        // The -wal keeps its suffix behind the new name, so the kept pair still belongs together.
        EXPECT_EQ(ReadFile(aside + "-wal"), wal);
      }
      for (const auto& earlier : kept) EXPECT_NE(aside, earlier) << "an earlier kept file is never replaced";
      kept.push_back(aside);

      EXPECT_TRUE(store.Keys().empty());
      EXPECT_TRUE(store.SetInt("fresh", 1));
    }
    engine::LogCapture log;
    PreferenceStore reopened(path_);
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    // The path describes this opening only: a store that found a healthy file reports none, even
    // though an earlier one moved a file.
    EXPECT_TRUE(reopened.movedAsidePath().empty());
  }
  // Checked after all cases, so a later move that renamed or deleted an earlier kept file would
  // show here.
  for (const auto& k : kept) EXPECT_TRUE(std::filesystem::exists(k)) << k;
}
