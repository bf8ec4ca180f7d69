#pragma once
// Animation data files: clip tables and animator controllers, JSON files under
// AssetsPath()/anim/ (the format is told in assets/anim/README.md). A name such
// as "ui/WindowOnOff" stands for anim/ui/WindowOnOff.json. Files are read once
// and shared until they change on disk.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine::AnimationAssets {

inline constexpr const char* kFolder = "anim";

// The file a name stands for; nullopt (with the reason) for an empty name or one
// that would lead out of the folder.
std::optional<std::filesystem::path> PathOf(std::string_view name, std::string* error = nullptr);

// The checked controller of that file; nullptr when the file is missing, is not
// JSON, or breaks the format. The reason names the file; it is logged as an
// error and also given in `error`.
AnimatorControllerPtr LoadController(std::string_view name, std::string* error = nullptr);

// The clips of that file (a clip table or a controller's file); nullopt as above.
std::optional<std::vector<AnimationClipPtr>> LoadClips(std::string_view name, std::string* error = nullptr);

// Forgets what was read, so the next load reads the files again.
void ClearCache();

}  // namespace engine::AnimationAssets
