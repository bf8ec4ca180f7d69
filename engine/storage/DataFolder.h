#pragma once
// The folder where the game keeps what survives a restart: saves, preferences,
// the local stand-ins of the phone's services. Kept for the whole run.
#include <filesystem>

namespace engine {

// The override if one is set, else $DELVESTEAD_DATA_DIR, else
// $XDG_DATA_HOME/delvestead, else ~/.local/share/delvestead. The folder is
// created when it does not exist yet; if that fails a warning is logged and the
// path is still returned, so the caller's own open reports the failure. The first
// call for a folder removes the stale temporaries of interrupted saves in it.
std::filesystem::path PersistentDataPath();

// Set by the app's --data-dir flag and by tests; an empty path clears it.
void SetPersistentDataPath(const std::filesystem::path& path);

}  // namespace engine
