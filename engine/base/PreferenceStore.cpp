/*
 * Keeps typed preferences in a SQLite table and a full copy of them in the values_ map. The
 * constructor opens the file and loads the map, and a damaged file is renamed out of the way so
 * that both steps can run again on a new one. Reads look only at the map. Writes go to the file
 * first and reach the map only when SQLite has accepted them, so a refused write leaves both with
 * the old value. Each write also records its outcome in lastWriteOk_, which Save reports.
 */
#include "engine/base/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Sqlite.h"

namespace engine {

// Sections: batch, opening and damaged files, reads, writes.

// --- batch ----------------------------------------------------------------------------------------------

// Built in place: constructing the optional from a variant temporary trips a false g++ 12 warning.
void PreferenceBatch::SetInt(std::string_view key, int value) {
  // The new operation starts without a value and is filled in through back(), so the two lines
  // have to stay together.
  ops_.emplace_back().key = key;
  ops_.back().value.emplace(std::in_place_type<int>, value);
}
void PreferenceBatch::SetFloat(std::string_view key, float value) {
  ops_.emplace_back().key = key;
  ops_.back().value.emplace(std::in_place_type<float>, value);
}
void PreferenceBatch::SetBool(std::string_view key, bool value) {
  ops_.emplace_back().key = key;
  ops_.back().value.emplace(std::in_place_type<bool>, value);
}
void PreferenceBatch::SetString(std::string_view key, std::string_view value) {
  ops_.emplace_back().key = key;
  ops_.back().value.emplace(std::in_place_type<std::string>, value);
}
// The value stays unset, which Apply takes as a removal.
void PreferenceBatch::DeleteKey(std::string_view key) { ops_.emplace_back().key = key; }

// --- opening and damaged files --------------------------------------------------------------------------

namespace {
// The file stays locked while a store has it open, so waiting long for it would only delay the failure.
constexpr int kBusyTimeoutMs = 250;

// symlink_status does not follow links, so a dangling link still counts as a taken name. The
// error_code overload keeps a file-system error from throwing.
bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only these two codes mean that the flag is not supported. With another error, such as a name
  // already taken, errno is left for the caller to report.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without RENAME_NOREPLACE: a hard link fails on an existing name just the same.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  // Until this call both names lead to the same file; no data is copied.
  return ::unlink(from.c_str()) == 0;
}

// Local time to the second, in a form that sorts by name. Two calls within one second give the
// same text, so MoveAside adds a counter when needed.
std::string TimeStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}
}  // namespace

PreferenceStore::PreferenceStore(std::string path) : path_(std::move(path)) {
  try {
    Open();
    Load();
  } catch (const SqliteError& e) {
    // A busy or inaccessible file is not damaged, so it must not be renamed; the error goes to the
    // caller.
    if (!e.IsCorrupt()) throw;
    MoveAside(e.what());
    // This second attempt runs inside the handler, so a failure here leaves the constructor
    // instead of starting another round.
    Open();
    Load();
  }
}

PreferenceStore::~PreferenceStore() {
  // The statements were prepared on the connection, so they go before it does.
  upsert_.reset();
  erase_.reset();
  db_.reset();
}

// Runs a second time after MoveAside. A failure in any step throws and leaves the constructor to
// decide between giving up and starting over.
void PreferenceStore::Open() {
  upsert_.reset();
  erase_.reset();
  db_ = std::make_unique<SqliteDatabase>(path_);
  db_->SetBusyTimeout(kBusyTimeoutMs);
  // Held exclusively: no shared-memory locking per commit (half the cost of a set), and no second store
  // can write behind this one's in-memory copy. Set before WAL mode so no -shm file is needed.
  db_->Exec("PRAGMA locking_mode=EXCLUSIVE");
  // The first read of the file: a damaged header or a foreign file fails here.
  db_->Exec("PRAGMA journal_mode=WAL");
  // NORMAL: a commit is written to the WAL before it returns, without a disk sync; see the header.
  db_->Exec("PRAGMA synchronous=NORMAL");
  // The value column has no declared type, so SQLite keeps each value as it was bound, and kind
  // tells how to read it back.
  db_->Exec(
      "CREATE TABLE IF NOT EXISTS preferences("
      "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID");
  // Damage deeper in the file may not show when it is opened. quick_check answers with a single
  // "ok" row or with descriptions of problems, and the first of those is thrown as corruption so
  // that the constructor moves the file aside.
  SqliteStatement check = db_->Prepare("PRAGMA quick_check");
  if (check.Step() && check.ColumnText(0) != "ok")
    throw SqliteError(SQLITE_CORRUPT, "integrity check: " + check.ColumnText(0) + " (" + path_ + ")");
  // Inserts or overwrites in one statement. Kind and value change together, so a key can switch
  // from one kind to another without a delete.
  upsert_ = std::make_unique<SqliteStatement>(db_->Prepare(
      "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"));
  erase_ = std::make_unique<SqliteStatement>(db_->Prepare("DELETE FROM preferences WHERE key = ?1"));
}

void PreferenceStore::Load() {
  // An earlier attempt may have stopped halfway through a damaged file; its rows must not mix with
  // those of the new one.
  values_.clear();
  SqliteStatement rows = db_->Prepare("SELECT key, kind, value FROM preferences");
  while (rows.Step()) {
    std::string key = rows.ColumnText(0);
    const std::int64_t kind = rows.ColumnInt64(1);
    switch (kind) {
      case static_cast<int>(PreferenceKind::Int): {
        const std::int64_t v = rows.ColumnInt64(2);
        // SQLite integers have 64 bits, so the value is clamped before the cast: a stored
        // 3000000000 loads as 2147483647.
        values_.emplace(std::move(key), Value(static_cast<int>(std::clamp<std::int64_t>(
                                            v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))));
        break;
      }
      case static_cast<int>(PreferenceKind::Float):
        // SQLite keeps a NaN as NULL.
        values_.emplace(std::move(key), Value(rows.IsNull(2) ? std::numeric_limits<float>::quiet_NaN()
                                                             : static_cast<float>(rows.ColumnDouble(2))));
        break;
      case static_cast<int>(PreferenceKind::Bool):
        values_.emplace(std::move(key), Value(rows.ColumnInt64(2) != 0));
        break;
      case static_cast<int>(PreferenceKind::String):
        values_.emplace(std::move(key), Value(rows.ColumnText(2)));
        break;
      // Reads treat such a key as missing, while a Set on it replaces the row through the upsert.
      default:
        Log::Warning("Preference store: key \"" + key + "\" has unknown kind " + std::to_string(kind) +
                     "; left in the file, not loaded");
    }
  }
}

void PreferenceStore::MoveAside(const std::string& reason) {
  // Close without a checkpoint so the damaged file and its -wal stay exactly as found.
  upsert_.reset();
  erase_.reset();
  if (db_) {
    // Keeping the -wal is an extra here; if SQLite refuses, the file is still closed and moved.
    try {
      db_->KeepWalOnClose();
    } catch (const SqliteError&) {
    }
    db_.reset();
  }
  const std::string base = path_ + ".corrupt-" + TimeStamp();
  std::string target = base;
  // All three names must be free, because SQLite finds a -wal by the name of its database and the
  // set has to keep one common base. When the base is taken, "-2" is tried, then "-3" and so on.
  for (int n = 2; Exists(target) || Exists(target + "-wal") || Exists(target + "-shm"); ++n)
    target = base + "-" + std::to_string(n);

  bool moved = RenameNoReplace(path_, target);
  // Saved at once, since later calls may overwrite errno.
  int error = errno;
  // A -wal left behind would lie beside the new database under the very name SQLite looks for.
  // After the first failed rename the rest are skipped, and error keeps the cause.
  for (const char* side : {"-wal", "-shm"}) {
    if (moved && Exists(path_ + side)) {
      moved = RenameNoReplace(path_ + side, target + side);
      error = errno;
    }
  }
  if (!moved) {
    const std::string line = "Preference store " + path_ + " is unreadable (" + reason +
                             ") and could not be moved aside: " + std::strerror(error);
    Log::Error(line);
    // Thrown from within the constructor's handler, so it reaches whoever is creating the store;
    // no empty store is started over a file that could not be moved.
    throw SqliteError(SQLITE_CANTOPEN, line);
  }
  // Set only after the whole move has succeeded.
  movedAside_ = target;
  Log::Error("Preference store " + path_ + " is unreadable (" + reason + "); kept it as " + target +
             " and started empty");
}

// --- reads ----------------------------------------------------------------------------------------------

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  // Hash and equal_to<> are transparent, so the lookup needs no temporary string. The returned
  // pointer holds until that entry is erased or the map is cleared.
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::optional<PreferenceKind> PreferenceStore::KindOf(std::string_view key) const {
  const Value* v = Find(key);
  if (!v) return std::nullopt;
  // Works because the variant lists its types in the order of PreferenceKind. WriteRow stores the
  // same index, so reordering either one would misread existing files.
  return static_cast<PreferenceKind>(v->index());
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const Value* v = Find(key);
  if (!v) return defaultValue;
  if (const int* i = std::get_if<int>(v)) return *i;
  if (const bool* b = std::get_if<bool>(v)) return *b ? 1 : 0;
  if (const float* f = std::get_if<float>(v)) {
    // NaN fails both comparisons below and would reach the cast. The upper test uses 2147483648
    // because a float cannot hold 2147483647.
    if (std::isnan(*f)) return defaultValue;
    // Saturate: a cast of an out-of-range float is undefined.
    if (*f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (*f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(*f);
  }
  return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const Value* v = Find(key);
  if (!v) return defaultValue;
  if (const float* f = std::get_if<float>(v)) return *f;
  // Whole numbers beyond 2^24 may be rounded: 16777217 reads as 16777216.
  if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
  if (const bool* b = std::get_if<bool>(v)) return *b ? 1.0f : 0.0f;
  return defaultValue;
}

bool PreferenceStore::GetBool(std::string_view key, bool defaultValue) const {
  const Value* v = Find(key);
  if (!v) return defaultValue;
  if (const bool* b = std::get_if<bool>(v)) return *b;
  if (const int* i = std::get_if<int>(v)) return *i != 0;
  // NaN differs from 0 and would otherwise read as true.
  if (const float* f = std::get_if<float>(v)) return std::isnan(*f) ? defaultValue : *f != 0.0f;
  return defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Value* v = Find(key);
  // A missing key and a value of another kind both end up as null here and share the default
  // below.
  if (const std::string* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
  return std::string(defaultValue);
}

// --- writes ---------------------------------------------------------------------------------------------

namespace {
// Bitwise for floats, so -0 replaces 0 and a NaN is rewritten.
template <class V>
bool Same(const V& a, const V& b) {
  // A change of kind counts as a change even when the values would convert: Int 1 over Bool true
  // is written. V is deduced because the store's Value type is private and cannot be named here.
  if (a.index() != b.index()) return false;
  if (const float* f = std::get_if<float>(&a)) return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  return a == b;
}
}  // namespace

// Binds all three parameters on each call, since the statement is reused. Throws SqliteError and
// leaves the map alone; Write and Apply each handle both in their own way.
void PreferenceStore::WriteRow(std::string_view key, const Value& value) {
  SqliteStatement& s = *upsert_;
  s.BindText(1, key).BindInt64(2, static_cast<std::int64_t>(value.index()));
  if (const int* i = std::get_if<int>(&value))
    s.BindInt64(3, *i);
  else if (const float* f = std::get_if<float>(&value))
    s.BindDouble(3, *f);
  else if (const bool* b = std::get_if<bool>(&value))
    s.BindInt64(3, *b ? 1 : 0);
  else
    s.BindText(3, std::get<std::string>(value));
  s.Run();
}

bool PreferenceStore::Write(std::string_view key, Value value) {
  auto it = values_.find(key);
  // An unchanged value costs no commit, yet it counts as a successful write and clears an earlier
  // failure.
  if (it != values_.end() && Same(it->second, value)) return lastWriteOk_ = true;  // already on disk
  try {
    WriteRow(key, value);  // autocommit: committed when it returns
  } catch (const SqliteError& e) {
    Log::Error(std::string("Preference store: could not write \"") + std::string(key) + "\": " + e.what());
    // The map has not been touched yet, so reads go on giving the value the file still has.
    return lastWriteOk_ = false;
  }
  // The iterator from the top is still valid, as WriteRow does not change the map.
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
  return lastWriteOk_ = true;
}

bool PreferenceStore::SetInt(std::string_view key, int value) { return Write(key, Value(value)); }
bool PreferenceStore::SetFloat(std::string_view key, float value) { return Write(key, Value(value)); }
bool PreferenceStore::SetBool(std::string_view key, bool value) { return Write(key, Value(value)); }
bool PreferenceStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, Value(std::string(value)));
}

bool PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // The map mirrors the loaded rows, so a key missing there needs no statement.
  if (it == values_.end()) return lastWriteOk_ = true;
  try {
    erase_->BindText(1, key);
    erase_->Run();
  } catch (const SqliteError& e) {
    Log::Error(std::string("Preference store: could not delete \"") + std::string(key) + "\": " + e.what());
    return lastWriteOk_ = false;
  }
  values_.erase(it);
  return lastWriteOk_ = true;
}

bool PreferenceStore::DeleteAll() {
  try {
    // Clears the whole table, including rows of unknown kind that Load left out of the map.
    db_->Exec("DELETE FROM preferences");
  } catch (const SqliteError& e) {
    Log::Error(std::string("Preference store: could not delete all keys: ") + e.what());
    return lastWriteOk_ = false;
  }
  values_.clear();
  return lastWriteOk_ = true;
}

bool PreferenceStore::Apply(const PreferenceBatch& batch) {
  if (batch.empty()) return lastWriteOk_ = true;
  try {
    // Immediate takes the write lock at the start, so a refusal comes before any operation has
    // run. Leaving the scope by an exception, without Commit, undoes the operations already run.
    SqliteTransaction transaction(*db_, SqliteTransaction::Mode::Immediate);
    for (const auto& op : batch.ops_) {
      if (op.value) {
        // No comparison with the map as in Write, because the map does not know the batch's
        // earlier operations. With 1 stored and a batch setting 2 and then 1, skipping the second
        // as unchanged would leave 2 in the file.
        WriteRow(op.key, *op.value);
      } else {
        erase_->BindText(1, op.key);
        erase_->Run();
      }
    }
    transaction.Commit();
  } catch (const SqliteError& e) {
    Log::Error(std::string("Preference store: a batch of ") + std::to_string(batch.size()) +
               " writes was refused, none applied: " + e.what());
    return lastWriteOk_ = false;
  }
  // The file holds the batch now; the mirror follows in the same order.
  for (const auto& op : batch.ops_) {
    // A key may be missing here, for instance when the batch deletes one that was never set; that
    // is no error.
    if (!op.value) {
      if (auto it = values_.find(op.key); it != values_.end()) values_.erase(it);
    } else if (auto it = values_.find(op.key); it != values_.end()) {
      it->second = *op.value;
    } else {
      values_.emplace(op.key, *op.value);
    }
  }
  return lastWriteOk_ = true;
}

// Tells only about the latest write: a failure followed by a successful write, even one that
// changed nothing, reports true again.
bool PreferenceStore::Save() { return lastWriteOk_; }

}  // namespace engine
