/*
 * Replaces files by writing a temporary beside the target and renaming it over, reads whole files
 * or first lines, and clears up what damaged files and interrupted writes leave behind.
 * CreateTemporary puts the process id into the names it makes, and TemporaryWriter takes it out
 * again, which is how RemoveStaleTemporaries knows whether the writer still runs. Both public
 * readers share one loop, Read, on a descriptor that OpenForReading has checked.
 */
#include "engine/storage/FileIO.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::mutex hookMutex;
AtomicWriteHook beforeRenameHook;
// Gives each temporary of this process its own number, so two threads saving the same file do not
// write into one temporary.
std::atomic<unsigned> temporaryCounter{0};

std::string ErrnoText(int error) { return std::generic_category().message(error); }

void Warn(std::string_view what, const std::filesystem::path& path, int error) {
  Log::Warning(std::string(what) + " " + path.string() + ": " + ErrnoText(error));
}

// A single write may take only part of the text: if 4 of 10 bytes are taken, the next round offers
// the last 6. On false, errno still tells why.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// CreateTemporary spells this mark in its own literal; the two must change together, or leftovers
// are no longer recognised.
constexpr std::string_view kTemporaryMark = ".tmp";

// ".<name>.tmp<pid>-<n>": the writer's process id, or 0 for a name of another pattern.
pid_t TemporaryWriter(const std::string& fileName) {
  if (fileName.size() < 2 || fileName[0] != '.') return 0;
  // The last mark counts, as the file's own name may hold one too: ".a.tmp.tmp12-3" leaves "12-3",
  // so the writer is 12.
  const size_t mark = fileName.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark < 2) return 0;
  const std::string_view rest = std::string_view(fileName).substr(mark + kTemporaryMark.size());
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == rest.size()) return 0;
  const auto digits = [](std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  const std::string_view pid = rest.substr(0, dash);
  // At most nine digits keep the id within a 32-bit pid_t and keep stol from throwing.
  if (!digits(pid) || !digits(rest.substr(dash + 1)) || pid.size() > 9) return 0;
  return static_cast<pid_t>(std::stol(std::string(pid)));
}

// O_EXCL with a per-process counter instead of mkstemp: mkstemp's files are
// always 0600, and a new save file should get the usual umask permissions.
int CreateTemporary(const std::filesystem::path& folder, const std::filesystem::path& name,
                    std::filesystem::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder / ("." + name.string() + ".tmp" + std::to_string(::getpid()) + "-" +
                          std::to_string(temporaryCounter.fetch_add(1)));
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a taken name is worth another try, for example one left by an earlier process with the
    // same id. Any other error goes straight back, with errno set for the caller's message.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Opens a regular file for reading; O_NONBLOCK keeps a FIFO at that path from
// hanging the game (it has no effect on regular files).
int OpenForReading(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // A file that does not exist yet is an ordinary case, so it gives no log line.
    if (errno != ENOENT && errno != ENOTDIR) Warn("cannot open", path, errno);
    return -1;
  }
  struct stat info {};
  // Asks the open descriptor rather than the path, so the file that is checked is the one that is
  // read.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    Log::Warning("not a regular file: " + path.string());
    ::close(fd);
    return -1;
  }
  return fd;
}

// Reads until EOF or, with stopAtNewline, until the first '\n'.
std::optional<std::string> Read(const std::filesystem::path& path, bool stopAtNewline) {
  int fd = OpenForReading(path);
  if (fd < 0) return std::nullopt;
  // An empty file gives an empty text, which differs from the nullopt of a failed read.
  std::string text;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      Warn("cannot read", path, errno);
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    std::string_view chunk(buffer, static_cast<size_t>(got));
    if (stopAtNewline) {
      // Whatever the chunk holds after the newline is dropped: "ab\ncd" gives "ab". A file without
      // a newline comes back whole.
      if (size_t end = chunk.find('\n'); end != std::string_view::npos) {
        text.append(chunk.substr(0, end));
        break;
      }
    }
    text.append(chunk);
  }
  ::close(fd);
  return text;
}
}  // namespace

bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text) {
  const std::filesystem::path name = path.filename();
  if (name.empty() || name == "." || name == "..") {
    Log::Warning("cannot write to a folder path: " + path.string());
    return false;
  }
  // A bare name such as "a.txt" has no parent, so the current folder is used. The temporary has to
  // share the target's folder, since rename cannot cross file systems.
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";

  std::filesystem::path temporary;
  int fd = CreateTemporary(folder, name, temporary);
  if (fd < 0) {
    Warn("cannot create a temporary file for", path, errno);
    return false;
  }
  auto fail = [&](std::string_view what) {
    // Saved first, because close and unlink may overwrite errno before the warning is built.
    int error = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    Warn(what, path, error);
    return false;
  };

  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  if (!WriteAll(fd, text)) return fail("cannot write");
  // The text has to be on the disk before the rename, or a power cut could leave the final name on
  // an incomplete file.
  if (::fsync(fd) != 0) return fail("cannot flush");
  int closed = ::close(fd);
  // Cleared whatever close answered, so fail does not close the number again; another thread may
  // already have been given it.
  fd = -1;
  if (closed != 0) return fail("cannot close");

  AtomicWriteHook hook;
  {
    std::lock_guard lock(hookMutex);
    // Copied out so that the hook runs without the mutex and may itself call the setter.
    hook = beforeRenameHook;
  }
  if (hook) hook(temporary);

  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot replace");

  // Without this the rename itself may be lost at a power cut. The new file is
  // already in place, so a failure here is only worth a warning.
  int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0 || ::fsync(folderFd) != 0) Warn("cannot flush the folder of", path, errno);
  if (folderFd >= 0) ::close(folderFd);
  return true;
}

std::optional<std::string> ReadAllText(const std::filesystem::path& path) { return Read(path, false); }

std::optional<std::string> ReadFirstLine(const std::filesystem::path& path) {
  std::optional<std::string> line = Read(path, true);
  if (line && !line->empty() && line->back() == '\r') line->pop_back();
  return line;
}

std::optional<std::filesystem::path> MoveDamagedAside(const std::filesystem::path& file,
                                                      std::initializer_list<const char*> companions) {
  std::error_code error;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path target = file;
    target += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
    // The name itself is examined, so a dangling link also counts as taken. The check matters
    // because rename would replace an existing file without a word.
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) continue;
    std::filesystem::rename(file, target, error);
    if (error) {
      Log::Error("cannot move the damaged file " + file.string() + " aside: " + error.message());
      return std::nullopt;
    }
    for (const char* companion : companions) {
      std::filesystem::path from = file, to = target;
      from += companion;
      to += companion;
      if (std::filesystem::exists(from, error)) std::filesystem::rename(from, to, error);
      // A companion that cannot follow is deleted, so it does not end up beside a new file of the
      // old name. A missing one leaves error clear.
      if (error) std::filesystem::remove(from, error);
    }
    return target;
  }
  Log::Error("too many damaged files beside " + file.string());
  return std::nullopt;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code error;
  int removed = 0;
  // A folder that is missing or cannot be listed ends the loop without an exception, and the count
  // so far is returned.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const pid_t writer = TemporaryWriter(it->path().filename().string());
    // Skips names of another pattern, which give 0, and this process's own temporaries, which
    // another thread may still be writing. Signal 0 in the next test sends nothing; it only asks
    // whether the process exists.
    if (writer <= 0 || writer == ::getpid()) continue;
    // A writer that still runs (or one we may not signal, which also runs) may yet rename it.
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    // Kept apart from error, so trouble with one entry does not end the loop.
    std::error_code kind;
    if (!it->is_regular_file(kind) || it->is_symlink(kind)) continue;
    if (std::filesystem::remove(it->path(), kind)) ++removed;
  }
  if (removed > 0) Log::Info("removed " + std::to_string(removed) + " unfinished save file(s) in " + folder.string());
  return removed;
}

void SetAtomicWriteHookForTests(AtomicWriteHook hook) {
  std::lock_guard lock(hookMutex);
  beforeRenameHook = std::move(hook);
}

}  // namespace engine
