#pragma once
// The preference store: small named values (integers, reals, texts) kept in
// SQLite. Every change is committed at once. Kept for the whole run.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// One store file. Keys and texts are byte strings kept whole (NUL bytes
// included). A key holds one value of one type; setting another type replaces
// it, and a typed get of a key holding another type returns the default.
// A damaged file is renamed to "<file>.damaged" (or ".damaged-2", ...) with a
// warning and a fresh store is started; if even that fails the store lives in
// memory for this run. A failed write is logged and reported by returning false.
// Not thread-safe: PlayerPrefs serialises its calls.
class PreferenceStore {
 public:
  explicit PreferenceStore(std::filesystem::path file);
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  const std::filesystem::path& file() const { return file_; }
  // True when the file could not be opened or replaced and values last only for this run.
  bool inMemory() const;

  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  // A NaN is kept as SQLite's NULL and reads back as a quiet NaN.
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;

  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

 private:
  struct Db;
  std::filesystem::path file_;
  std::unique_ptr<Db> db_;
};

// The process-wide store in PersistentDataPath()/prefs.sqlite3, opened at the
// first call. Safe to call from any thread.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);

  static void SetInt(std::string_view key, int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every change is already committed; kept so callers can say where they expect it.
  static void Save() {}

  // Closes the store; the next call opens it again in the current data folder.
  static void Close();
};

}  // namespace engine
