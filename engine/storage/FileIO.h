#pragma once
// Whole-file writes that survive a crash or a power cut, and forgiving reads.
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes the text to a new file beside `path`, flushes it to the disk, renames
// it over `path` and flushes the folder, so after a crash `path` holds either
// its old content or the new one, never a mix. On failure the temporary file is
// removed, `path` is left exactly as it was, a warning is logged and false is
// returned. An existing file's permission bits are kept. A crash between the
// write and the rename leaves a hidden ".<name>.tmp…" file beside `path`.
bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text);

// The whole file; nullopt for a missing, unreadable or non-regular file.
std::optional<std::string> ReadAllText(const std::filesystem::path& path);

// The text before the first "\n" (a "\r" right before it, or at the very end of
// the file, is dropped too); nullopt for a missing, unreadable or non-regular file.
std::optional<std::string> ReadFirstLine(const std::filesystem::path& path);

// Renames a file that no longer reads out of the way, to "<file>.damaged" (or
// ".damaged-2", ...), so the next write does not replace it; each companion
// suffix given (a file "<file><suffix>") follows it, or is removed when it cannot.
// The new path, or nullopt (with an error logged) when it cannot be moved.
std::optional<std::filesystem::path> MoveDamagedAside(const std::filesystem::path& file,
                                                      std::initializer_list<const char*> companions = {});

// Removes the temporary files WriteTextAtomic leaves in `folder` when its process
// is killed before the rename: only names of its own pattern, only regular files,
// and only when the process that wrote them is no longer running. The count removed.
int RemoveStaleTemporaries(const std::filesystem::path& folder);

// Tests only: called with the temporary file's path once it is written and
// flushed, just before the rename. Pass nullptr to remove it.
using AtomicWriteHook = std::function<void(const std::filesystem::path& temporary)>;
void SetAtomicWriteHookForTests(AtomicWriteHook hook);

}  // namespace engine
