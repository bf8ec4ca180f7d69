/*
 * Checks which folder PersistentDataPath settles on: one set by SetPersistentDataPath, else
 * DELVESTEAD_DATA_DIR, else a folder below XDG_DATA_HOME, else one below HOME. The folder is
 * created along the way, and leftover temporaries of dead writers are removed from it. The set
 * path wins over the environment, so a test of the variables first clears it with an empty path.
 * Variables are changed through scoped objects that put the old values back.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "support/Headless.h"

namespace engine {
namespace {

// Sets or unsets an environment variable for one scope.
class EnvValue {
 public:
  // The old value is copied into a string before the change, since setenv may invalidate the
  // pointer from getenv. An empty string sets the variable to nothing while nullopt removes it,
  // two states the cases below tell apart.
  EnvValue(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that didn't exist before is removed again, not left empty.
  ~EnvValue() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the old value a second time, at the end of its own scope.
  EnvValue(const EnvValue&) = delete;
  EnvValue& operator=(const EnvValue&) = delete;

 private:
  // Kept as a bare pointer, so the name must outlive the object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

class StorageDataFolder : public dvtest::Headless {};

// For both variables nullopt means unset and "" means set but empty. `expected` is appended to the
// test's folder, so it starts with "/".
struct FolderCase {
  const char* what;
  // A leading "/" stands for the test's own folder.
  std::optional<std::string> dataDir;
  std::optional<std::string> xdgDataHome;
  std::string expected;
};

TEST_F(StorageDataFolder, FollowsTheEnvironmentInOrderAndCreatesTheFolder) {
  const std::string root = dataDir().string();
  // "/xdg" becomes the test's folder plus "/xdg", while "", a relative path and nullopt pass
  // through unchanged.
  auto rooted = [&](const std::optional<std::string>& v) {
    return v && !v->empty() && v->front() == '/' ? std::optional(root + *v) : v;
  };
  const FolderCase cases[] = {
      {"own variable first", "/own/dir", "/xdg", "/own/dir"},
      {"empty own variable is unset", "", "/xdg", "/xdg/delvestead"},
      {"XDG data home next", std::nullopt, "/xdg", "/xdg/delvestead"},
      {"empty XDG data home is unset", std::nullopt, "", "/home/.local/share/delvestead"},
      {"relative XDG data home is ignored", std::nullopt, "relative/xdg", "/home/.local/share/delvestead"},
      {"home last", std::nullopt, std::nullopt, "/home/.local/share/delvestead"},
  };
  SetPersistentDataPath({});
  // Set for the whole loop, so the rows that fall through to HOME create their folder inside the
  // test's own.
  EnvValue home("HOME", root + "/home");
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // These two live for one round, so no row sees the values of the row before.
    EnvValue own("DELVESTEAD_DATA_DIR", rooted(c.dataDir));
    EnvValue xdg("XDG_DATA_HOME", rooted(c.xdgDataHome));
    std::filesystem::path path = PersistentDataPath();
    // The program's own variable is taken as the folder itself, while the other two get
    // "delvestead" added below them.
    EXPECT_EQ(path, root + c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(path));
  }
}

TEST_F(StorageDataFolder, OverrideWinsUntilCleared) {
  EnvValue own("DELVESTEAD_DATA_DIR", dataDir().string() + "/from-env");
  SetPersistentDataPath(dataDir() / "flag");
  EXPECT_EQ(PersistentDataPath(), dataDir() / "flag");
  EXPECT_TRUE(std::filesystem::is_directory(dataDir() / "flag"));
  SetPersistentDataPath({});
  EXPECT_EQ(PersistentDataPath(), dataDir() / "from-env");
}

TEST_F(StorageDataFolder, FolderThatCannotBeCreatedIsReportedNotFatal) {
  { std::ofstream(dataDir() / "plain-file") << "x"; }
  // A folder can't be made below a regular file. The path is returned all the same, and the
  // failure shows only in the log.
  SetPersistentDataPath(dataDir() / "plain-file" / "data");
  EXPECT_EQ(PersistentDataPath(), dataDir() / "plain-file" / "data");
  EXPECT_TRUE(LoggedContaining("cannot create the data folder"));
}

TEST_F(StorageDataFolder, OpeningAFolderClearsTheTemporariesOfSavesCutShort) {
  // A process id far above any kernel's limit: its writer is certainly gone.
  const std::filesystem::path folder = dataDir() / "reopened";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / ".DVSave0.txt.tmp999999999-4") << "cut short";
  std::ofstream(folder / "DVSave0.txt") << "slot";
  SetPersistentDataPath(folder);
  EXPECT_EQ(PersistentDataPath(), folder);
  EXPECT_FALSE(std::filesystem::exists(folder / ".DVSave0.txt.tmp999999999-4"));
  EXPECT_TRUE(std::filesystem::exists(folder / "DVSave0.txt"));
  // The set path lasts beyond this test's scope, so it is pointed back at the fixture's folder.
  SetPersistentDataPath(dataDir());
}

}  // namespace
}  // namespace engine
