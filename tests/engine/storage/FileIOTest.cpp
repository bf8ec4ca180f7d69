/*
 * Checks that a file is replaced whole or not at all: the new text goes into a hidden temporary
 * beside the target, which is then renamed over it. Killed writers and full disks are played out
 * in forked children, either by a hook that runs between the finished temporary and the rename or
 * by a file size limit, and the parent then inspects the folder they share. Further tests cover
 * which leftover temporaries are removed, and the readers, which answer nullopt for anything they
 * can't read as a file.
 */
#include "engine/storage/FileIO.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

#include "support/Headless.h"

namespace engine {
namespace {

using std::string_literals::operator""s;

class StorageFileIO : public dvtest::Headless {
 protected:
  // The hook is shared by the whole process, so one left in place would run inside later tests'
  // writes.
  void TearDown() override {
    SetAtomicWriteHookForTests(nullptr);
    Headless::TearDown();
  }

  // Hidden names are listed as well, so a forgotten temporary shows up in the comparisons.
  std::set<std::string> FolderNames(const std::filesystem::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  // Runs `writer` in a child process and returns its exit code (-1 if it died
  // some other way). The child never returns into the test runner.
  template <class Writer>
  int InChild(Writer writer) {
    // The child has its own copy of the memory, so hooks and signal settings it changes don't
    // reach the parent, while the files it writes do. _exit skips destructors and exit handlers,
    // which would otherwise tear down the parent's test from inside the child.
    pid_t child = fork();
    if (child == 0) _exit(writer());
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(StorageFileIO, WriteReplacesTheWholeFileAndLeavesNothingBeside) {
  const auto path = dataDir() / "save.txt";
  // Shorter texts follow longer ones, so a write that didn't cut the old content would leave a
  // tail. The s suffix keeps the text with a zero byte whole; as a plain literal it would end at
  // that byte.
  const std::string texts[] = {"first version, rather long\n", "", "bytes \0\xff\r\n kept"s, "short"};
  for (const std::string& text : texts) {
    ASSERT_TRUE(WriteTextAtomic(path, text));
    EXPECT_EQ(ReadAllText(path), text);
    EXPECT_EQ(FolderNames(dataDir()), std::set<std::string>{"save.txt"});
  }
}

TEST_F(StorageFileIO, ReplacingKeepsTheOldFilesPermissions) {
  const auto path = dataDir() / "save.txt";
  ASSERT_TRUE(WriteTextAtomic(path, "old"));
  // The rename puts a new file in place of the old one, so the mode has to be carried over on
  // purpose.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteTextAtomic(path, "new"));
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask leaves the permission bits and drops the file type that st_mode also holds.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(StorageFileIO, WriterKilledBeforeTheRenameLeavesTheOldFile) {
  const auto path = dataDir() / "save.txt";
  const std::string newText(100000, 'n');
  ASSERT_TRUE(WriteTextAtomic(path, "old content"));

  int code = InChild([&] {
    // The hook runs when the temporary is complete but not yet renamed, so leaving here acts like
    // a kill at that moment. Code 42 sets it apart from the 1 returned when the hook isn't
    // reached.
    SetAtomicWriteHookForTests([](const std::filesystem::path&) { _exit(42); });
    WriteTextAtomic(path, newText);
    return 1;  // the hook was never reached
  });
  ASSERT_EQ(code, 42);

  EXPECT_EQ(ReadAllText(path), "old content");
  // What the child left is the complete new text in a hidden temporary, never
  // a part of it in the real file.
  std::set<std::string> names = FolderNames(dataDir());
  ASSERT_EQ(names.size(), 2u);
  names.erase("save.txt");
  // rfind with position 0 tests whether the name starts with the prefix.
  EXPECT_EQ(names.begin()->rfind(".save.txt.tmp", 0), 0u);
  EXPECT_EQ(ReadAllText(dataDir() / *names.begin()), newText);

  // A leftover temporary must not get in the way of the next write.
  ASSERT_TRUE(WriteTextAtomic(path, "after restart"));
  EXPECT_EQ(ReadAllText(path), "after restart");
}

TEST_F(StorageFileIO, StaleTemporariesOfKilledWritersGoAndNothingElseDoes) {
  const auto path = dataDir() / "DVSave0.txt";
  ASSERT_TRUE(WriteTextAtomic(path, "old content"));
  // A temporary's name carries its writer's process id, so three children leave three different
  // files.
  for (int kill = 0; kill < 3; ++kill) {
    ASSERT_EQ(InChild([&] {
                SetAtomicWriteHookForTests([](const std::filesystem::path&) { _exit(42); });
                WriteTextAtomic(path, "new");
                return 1;
              }),
              42);
  }
  std::set<std::string> left = FolderNames(dataDir());
  left.erase("DVSave0.txt");
  ASSERT_EQ(left.size(), 3u) << "one temporary per killed writer";

  // Two process ids certain to be running: this one and its parent.
  const std::string self = std::to_string(getpid()), parent = std::to_string(getppid());
  struct Kept {
    const char* what;
    std::string name;
  };
  // The pattern is a dot, the file's name, ".tmp", the writer's process id, "-" and a counter. The
  // first two rows fit it but belong to running processes; every other row breaks it in one place
  // or another and must stay whatever its number.
  const Kept kept[] = {
      {"this process's own, perhaps being written", ".DVSave0.txt.tmp" + self + "-7"},
      {"a running writer's", ".DVSave1.txt.tmp" + parent + "-0"},
      {"another program's hidden file", ".cache.tmp"},
      {"no writer's number", ".DVSave0.txt.tmp-3"},
      {"no counter", ".DVSave0.txt.tmp999999-"},
      {"letters in the number", ".DVSave0.txt.tmp99x-1"},
      {"not hidden", "DVSave0.txt.tmp999999-1"},
      {"a damaged slot kept aside", "DVSave0.txt.damaged"},
  };
  for (const Kept& k : kept) std::ofstream(dataDir() / k.name) << "keep";
  // A folder of the pattern is no temporary file, whoever wrote it.
  std::filesystem::create_directory(dataDir() / ".DVSave2.txt.tmp999999-1");

  // The three children were waited for in InChild, so their ids no longer belong to a running
  // process. The result counts the files removed.
  EXPECT_EQ(RemoveStaleTemporaries(dataDir()), 3);
  for (const std::string& name : left) EXPECT_FALSE(std::filesystem::exists(dataDir() / name)) << name;
  for (const Kept& k : kept) EXPECT_TRUE(std::filesystem::exists(dataDir() / k.name)) << k.what;
  EXPECT_TRUE(std::filesystem::is_directory(dataDir() / ".DVSave2.txt.tmp999999-1"));
  EXPECT_EQ(ReadAllText(path), "old content");
  EXPECT_EQ(RemoveStaleTemporaries(dataDir() / "no such folder"), 0);
}

TEST_F(StorageFileIO, WriteFailingHalfwayRemovesItsTemporaryAndKeepsTheOldFile) {
  const auto path = dataDir() / "save.txt";
  ASSERT_TRUE(WriteTextAtomic(path, "old content"));

  // A file size limit makes the write fail after its first bytes, as a full disk would.
  int code = InChild([&] {
    // The signal sent at the size limit would end the child by default. Ignored, it lets the write
    // return an error instead.
    signal(SIGXFSZ, SIG_IGN);
    // At most 64 bytes fit, so a text of 4096 fails partway. The exit codes tell the outcomes
    // apart: 3 if the limit couldn't be set, 1 if the write claimed success, 0 if it was refused.
    rlimit limit{64, 64};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    return WriteTextAtomic(path, std::string(4096, 'n')) ? 1 : 0;
  });
  ASSERT_EQ(code, 0);
  EXPECT_EQ(ReadAllText(path), "old content");
  EXPECT_EQ(FolderNames(dataDir()), std::set<std::string>{"save.txt"});
}

TEST_F(StorageFileIO, WriteWhereNoFileCanBeIsRefused) {
  { std::ofstream(dataDir() / "plain") << "keep me"; }
  std::filesystem::create_directory(dataDir() / "folder");
  const std::filesystem::path targets[] = {
      dataDir() / "plain" / "save.txt",    // the parent is a regular file
      dataDir() / "missing" / "save.txt",  // the parent does not exist
      dataDir() / "folder",                // the target is a folder
      dataDir() / "folder" / "",           // a folder path
  };
  for (const auto& target : targets) {
    SCOPED_TRACE(target);
    // A refusal must also leave no temporary behind, neither beside the target nor inside the
    // folder.
    EXPECT_FALSE(WriteTextAtomic(target, "new"));
    EXPECT_EQ(ReadAllText(dataDir() / "plain"), "keep me");
    EXPECT_EQ(FolderNames(dataDir()), (std::set<std::string>{"folder", "plain"}));
    EXPECT_TRUE(std::filesystem::is_empty(dataDir() / "folder"));
  }
}

struct LineCase {
  std::string content;
  std::string firstLine;
};

TEST_F(StorageFileIO, FirstLineStopsAtEitherLineEnd) {
  const std::string longLine(70000, 'x');  // longer than one read
  // A "\r" is dropped only at the end of the line, before "\n" or at the end of the file: "abc\r"
  // gives "abc", but "a\rb\n" keeps its inner one. A zero byte doesn't end the line.
  const LineCase cases[] = {
      {"abc\ndef\n", "abc"}, {"abc\r\ndef", "abc"}, {"abc", "abc"},  {"abc\r", "abc"},
      {"", ""},              {"\n\n", ""},          {"\r\nx", ""},   {"a\rb\n", "a\rb"},
      {"a\0b\n"s, "a\0b"s},  {longLine + "\r\nrest", longLine},
  };
  const auto path = dataDir() / "line.txt";
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.content.substr(0, 20));
    ASSERT_TRUE(WriteTextAtomic(path, c.content));
    EXPECT_EQ(ReadFirstLine(path), c.firstLine);
  }
}

TEST_F(StorageFileIO, ReadsOfWhatIsNotAReadableFileReportNothing) {
  { std::ofstream(dataDir() / "plain") << "x"; }
  // Opening a fifo for reading normally blocks until a writer comes. None ever does here, so a
  // reader that simply opened it would hang the test.
  ASSERT_EQ(mkfifo((dataDir() / "fifo").c_str(), 0600), 0);
  const std::filesystem::path paths[] = {dataDir() / "missing", dataDir(), dataDir() / "plain" / "below",
                                         dataDir() / "fifo"};
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    // nullopt sets these apart from an empty file, which reads as "".
    EXPECT_EQ(ReadAllText(path), std::nullopt);
    EXPECT_EQ(ReadFirstLine(path), std::nullopt);
  }
}

}  // namespace
}  // namespace engine
