#pragma once
// The player's typed key/value store: int, float, bool and text values in one SQLite file (WAL mode),
// mirrored in memory so reads cost no I/O.
//
// Durability: each Set/Delete is its own committed transaction before it returns, with synchronous=NORMAL.
// A committed write sits in the -wal file (the OS holds it even when the process is killed), so it survives
// a crash or SIGKILL of the game; only a power loss or OS crash may lose the last writes, never the file's
// consistency. That is the guarantee the game needs, at a cost the game can pay on every write.
//
// Reading across kinds: Int, Float and Bool convert into each other (float to int truncates toward zero and
// saturates; NaN reads as the default; nonzero is true); text and numbers never convert (the default comes
// back). KindOf tells what a key really holds.
//
// A file that is damaged or is no database is moved aside (with its -wal and -shm) under a new name, one
// error line is logged, and the store starts empty. The file is locked while the store is open: a second
// store on it, in this process or another, fails to open as busy (SqliteError) and leaves the file alone.
// One thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class SqliteDatabase;
class SqliteStatement;

// What a key holds; the numbers are written to the file.
enum class PreferenceKind : int { Int = 0, Float = 1, Bool = 2, String = 3 };

// Writes collected to go in together (a restore): all of them land, or none.
class PreferenceBatch {
 public:
  void SetInt(std::string_view key, int value);                  // queues a write of an integer
  void SetFloat(std::string_view key, float value);              // queues a write of a float
  void SetBool(std::string_view key, bool value);                // queues a write of a boolean
  void SetString(std::string_view key, std::string_view value);  // queues a write of a text
  void DeleteKey(std::string_view key);                          // queues a removal
  size_t size() const { return ops_.size(); }                    // queued operations
  bool empty() const { return ops_.empty(); }                    // nothing queued
  void Clear() { ops_.clear(); }                                 // drops everything queued

 private:
  friend class PreferenceStore;
  using Value = std::variant<int, float, bool, std::string>;  // index = PreferenceKind
  struct Op {
    std::string key;
    std::optional<Value> value;  // none: delete
  };
  std::vector<Op> ops_;  // applied in order; a later write to a key wins
};

class PreferenceStore {
 public:
  explicit PreferenceStore(std::string path);  // opens or creates; throws SqliteError when it cannot (busy, no access)
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool HasKey(std::string_view key) const;                           // the key holds a value of any kind
  std::optional<PreferenceKind> KindOf(std::string_view key) const;  // none when the key is missing
  std::vector<std::string> Keys() const;                            // every key, sorted, for an export

  // Reads from memory; the default when the key is missing or holds a kind that does not convert.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Each returns once the value is committed; false (with an error line) when the file refused it,
  // and then the store still holds the old value.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetBool(std::string_view key, bool value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);  // true also when the key was missing
  bool DeleteAll();
  bool Apply(const PreferenceBatch& batch);  // one transaction; on failure nothing changes

  // Every write is already committed when it returns, so there is nothing left to push; kept for callers
  // that flush after writing. Returns false when the last write was refused by the file.
  bool Save();

  const std::string& path() const { return path_; }                 // the database file
  std::string movedAsidePath() const { return movedAside_; }  // where a damaged file went; empty if none

 private:
  using Value = PreferenceBatch::Value;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  void Open();
  void OpenFresh();
  void Load();
  void MoveAside(const std::string& reason);
  bool Write(std::string_view key, Value value);
  void WriteRow(std::string_view key, const Value& value);
  const Value* Find(std::string_view key) const;

  std::string path_;
  std::string movedAside_;
  std::unique_ptr<SqliteDatabase> db_;
  std::unique_ptr<SqliteStatement> upsert_;
  std::unique_ptr<SqliteStatement> erase_;
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> values_;
  bool lastWriteOk_ = true;
};

}  // namespace engine
