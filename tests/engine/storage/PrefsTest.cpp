/*
 * Checks a preference store kept in an SQLite file: values of three types under keys of arbitrary
 * bytes, what survives reopening, and what happens when the file is damaged or can't be written.
 * PlayerPrefs works on the file in the current data folder, while tests that need a path or
 * process of their own create a PreferenceStore directly. After PlayerPrefs::Close the next call
 * opens the store again, which the tests use to read from disk and to change folders. A damaged
 * file is moved aside and an empty store takes its place.
 */
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "support/Headless.h"

namespace engine {
namespace {

using std::string_literals::operator""s;

class PrefsStore : public dvtest::Headless {
 protected:
  std::filesystem::path File() const { return dataDir() / PlayerPrefs::kFileName; }

  static void Sql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
};

TEST_F(PrefsStore, EachTypeReadsBackExactly) {
  const int32_t ints[] = {0, -1, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
  // 1e-45f rounds to the smallest subnormal float. 16777217 is 2^24 + 1, which a float can't hold,
  // so the literal itself is already 16777216.
  const float floats[] = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::infinity(), 16777217.0f};
  const std::string texts[] = {"", "plain", "nul \0 inside"s, "\0"s, "caf\xc3\xa9 \xf0\x9f\x98\x80", std::string(1 << 20, 'z')};
  for (int32_t value : ints) {
    PlayerPrefs::SetInt("int", value);
    // The default 7 isn't among the values, so a failed read can't pass for a stored one.
    EXPECT_EQ(PlayerPrefs::GetInt("int", 7), value);
  }
  for (float value : floats) {
    PlayerPrefs::SetFloat("float", value);
    float back = PlayerPrefs::GetFloat("float", 7.f);
    // -0.0f equals 0.0f, so a lost sign would slip through the comparison below.
    EXPECT_EQ(std::signbit(back), std::signbit(value));
    EXPECT_EQ(back, value);
  }
  // NaN is unequal even to itself, so it can't go through the loop. SQLite also turns a NaN bound
  // as a real number into NULL, which makes it the value most easily lost.
  PlayerPrefs::SetFloat("float", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("float", 7.f)));
  for (const std::string& value : texts) {
    PlayerPrefs::SetString("text", value);
    EXPECT_EQ(PlayerPrefs::GetString("text", "default"), value);
  }
}

TEST_F(PrefsStore, KeyHoldsOneTypeAndOtherTypedGetsGiveTheDefault) {
  // Nothing is stored yet, and asking with a default must not create the key, as HasKey confirms.
  EXPECT_EQ(PlayerPrefs::GetInt("k", 5), 5);
  EXPECT_EQ(PlayerPrefs::GetInt("k"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 0.f);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "");
  EXPECT_FALSE(PlayerPrefs::HasKey("k"));

  // From here on, each Set under "k" replaces the value before it, whatever its type. A Get of
  // another type answers its default and doesn't convert.
  PlayerPrefs::SetInt("k", 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");

  PlayerPrefs::SetFloat("k", 2.f);  // a whole float must not read as the int 2
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 2.f);

  PlayerPrefs::SetString("k", "3");  // nor a text of digits
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.f), -1.f);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "3");
  EXPECT_TRUE(PlayerPrefs::HasKey("k"));
}

TEST_F(PrefsStore, OddKeysAreKeptApart) {
  // Neighbours that a careless store would merge: keys equal up to a zero byte, invalid bytes
  // beside the replacement characters a lossy conversion would make of them, upper and lower case,
  // an accented letter in composed and decomposed form, and long keys that differ in their last
  // character.
  const std::vector<std::string> keys = {
      "",       "a",        "a\0"s,           "a\0b"s,   "a\0c"s,   "\0"s,        "\0\0"s,
      "\x01\x1f\x7f",       "\xef\xbf\xbd",   "\xef\xbf\xbd\xef\xbf\xbd", "\xff\xfe",  "A",
      "caf\xc3\xa9",        "cafe\xcc\x81",  std::string(5000, 'k') + "1", std::string(5000, 'k') + "2",
  };
  // The value is the key's index, so a merged pair shows: if "a\0b" and "a\0c" were one key, index
  // 3 would read back 4.
  for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i));
  // Reopening makes the reads below come from the file.
  PlayerPrefs::Close();
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PlayerPrefs::GetInt(keys[i], -1), static_cast<int>(i));
  }
  PlayerPrefs::DeleteKey("a\0b"s);
  EXPECT_FALSE(PlayerPrefs::HasKey("a\0b"s));
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(PlayerPrefs::HasKey(keys[i]), keys[i] != "a\0b"s) << i;
}

TEST_F(PrefsStore, ChangesSurviveReopeningInTheSameFolderOnly) {
  PlayerPrefs::SetInt("level", 4);
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("name", "Ada");
  PlayerPrefs::SetString("gone", "x");
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Close();

  EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

  // Once the folder is changed, Close makes the next call open the store there.
  SetPersistentDataPath(dataDir() / "other");
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  // Written to the other folder's store, so the 4 in the first one must still be there afterwards.
  PlayerPrefs::SetInt("level", 9);

  SetPersistentDataPath(dataDir());
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("level"));
  EXPECT_FALSE(PlayerPrefs::HasKey("name"));
  EXPECT_TRUE(logged.empty());
}

// `damage` gets the path of the store's file, which doesn't exist yet when it is called, and must
// leave a file there that the store can't use.
struct DamageCase {
  const char* what;
  void (*damage)(const std::filesystem::path& file);
};

void WriteGarbage(const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << "this is no database \x01\x02\x03"; }

// The result is a sound SQLite database that opens without error. Only its table, which doesn't
// have the store's layout, gives it away.
void WriteOtherSchema(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, value TEXT)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Keeps the header so the file still opens, but overwrites the pages behind it.
void OverwritePages(const std::filesystem::path& file) {
  {
    // The inner scope closes the store before the file is changed from outside. 2000 values of 100
    // bytes make over 200000 bytes, so the range overwritten below lies well inside the file.
    PreferenceStore store(file);
    for (int i = 0; i < 2000; ++i) store.SetString("key " + std::to_string(i), std::string(100, 'v'));
  }
  // Opening for both reading and writing keeps the content; for writing alone it would empty the
  // file.
  std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
  // Skips 8192 bytes and overwrites the next 12288, which is three pages of 4096.
  out.seekp(2 * 4096);
  out << std::string(3 * 4096, '\xa5');
}

TEST_F(PrefsStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
  const DamageCase cases[] = {
      {"not a database", WriteGarbage},
      {"someone else's tables", WriteOtherSchema},
      {"pages overwritten", OverwritePages},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The store is closed before its folder is removed. Each case starts from an empty folder, so
    // the file moved aside gets the plain ".damaged" name without a number.
    PlayerPrefs::Close();
    std::filesystem::remove_all(dataDir());
    std::filesystem::create_directories(dataDir());
    logged.clear();

    c.damage(File());
    // Read before the store first touches the file, for comparison with what is moved aside.
    const std::optional<std::string> damagedBytes = ReadAllText(File());
    // This first call opens the store and finds the damage. "key 1" was written in the overwritten
    // file, but the fresh store doesn't have it.
    EXPECT_EQ(PlayerPrefs::GetInt("key 1", -1), -1);
    EXPECT_TRUE(LoggedContaining("damaged")) << (logged.empty() ? "" : logged.front());
    EXPECT_TRUE(ReadAllText(dataDir() / "prefs.sqlite3.damaged") == damagedBytes) << "moved aside unchanged";

    PlayerPrefs::SetInt("fresh", 1);
    PlayerPrefs::Close();
    logged.clear();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_TRUE(logged.empty());
  }
}

TEST_F(PrefsStore, EachDamagedFileIsKept) {
  for (int round = 0; round < 3; ++round) {
    PlayerPrefs::Close();
    // Each round overwrites the store the round before had started, so SetInt meets a damaged file
    // every time. The earlier ones keep their names, and the new one gets the next number.
    WriteGarbage(File());
    PlayerPrefs::SetInt("round", round);
  }
  EXPECT_EQ(PlayerPrefs::GetInt("round"), 2);
  for (const char* name : {"prefs.sqlite3.damaged", "prefs.sqlite3.damaged-2", "prefs.sqlite3.damaged-3"}) {
    EXPECT_TRUE(std::filesystem::exists(dataDir() / name)) << name;
  }
}

TEST_F(PrefsStore, StoreThatCannotBeOpenedLastsForTheRun) {
  { std::ofstream(dataDir() / "plain") << "x"; }
  // The parent is a regular file, so nothing can be opened there. The store then works in memory,
  // and its values last as long as the object.
  PreferenceStore store(dataDir() / "plain" / PlayerPrefs::kFileName);
  EXPECT_TRUE(store.inMemory());
  EXPECT_TRUE(LoggedContaining("cannot open the preference store"));
  EXPECT_TRUE(store.SetString("k", "v"));
  EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(PrefsStore, FailedWriteIsLoggedAndKeepsTheOldValue) {
  {
    // This store is closed before the fork, because an SQLite connection must not be carried over
    // into a child process.
    PreferenceStore store(File());
    ASSERT_TRUE(store.SetString("k", "old"));
  }
  pid_t child = fork();
  if (child == 0) {
    // The file size limit stands in for a full disk; the child never returns into the test runner.
    int errors = 0;
    // The child counts errors through a sink of its own. The comparison adds 1 for an error and 0
    // for anything else.
    Log::SetSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    // Opened before the limit is set, so that it's the write that fails and not the opening.
    PreferenceStore store(File());
    signal(SIGXFSZ, SIG_IGN);
    // 256 KiB, far below the 4 MiB value written next.
    rlimit limit{256 * 1024, 256 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    bool written = store.SetString("k", std::string(4 << 20, 'n'));
    bool oldKept = store.GetString("k") == "old";
    // 0 means all three hold: the write reported failure, the old value is still readable in the
    // same store, and exactly one error was logged.
    _exit(!written && oldKept && errors == 1 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // A second look from the parent, through a new connection: the broken-off write must have left
  // the file undamaged, with nothing to log on opening.
  PreferenceStore store(File());
  EXPECT_EQ(store.GetString("k"), "old");
  EXPECT_TRUE(logged.empty());
}

}  // namespace
}  // namespace engine
