#pragma once
// Model files: a model's joints and parts as data, JSON files under
// AssetsPath()/models/ named by the resource path they stand for
// ("CreatureOBJ/Chicken" is models/CreatureOBJ/Chicken.json). The format is told
// in assets/models/README.md. A file may start from another ("extends") and
// change its palette, its scale or its lists. Files are read once and shared
// until they change on disk.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

struct ModelJoint {
  std::string name;
  int parent = -1;  // an earlier joint, or -1: hangs under the object the joints are built on
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

struct ModelFile {
  std::string path;                // the resource path, "CreatureOBJ/Chicken"
  float scale = 1;                 // applied below already; a pose's moves take it too
  std::vector<ModelJoint> joints;  // parents before their children
  std::vector<MeshPart> parts;     // colours resolved, scale applied
  int FindJoint(std::string_view name) const;
};
using ModelFilePtr = std::shared_ptr<const ModelFile>;

namespace ModelFiles {

inline constexpr const char* kFolder = "models";

// The file a resource path stands for; nullopt for a path that would lead out of the folder.
std::optional<std::filesystem::path> PathOf(std::string_view path);

// Whether there is a file for that path (good or not).
bool Exists(std::string_view path);

// The checked model of that path; nullptr when there is no file for it (nothing
// said) or the file is refused: not JSON, breaking the format, or extending a
// missing or refused file or itself. A refusal is logged as an error naming the
// file, the place and the fault, and also given in `error`.
ModelFilePtr Load(std::string_view path, std::string* error = nullptr);

// The same from texts a reader gives by path (nullopt: no such file), without the
// cache or the log: the tests' and the fuzzer's way in.
using Reader = std::function<std::optional<std::string>(std::string_view path)>;
ModelFilePtr Parse(std::string_view path, const Reader& read, std::string* error = nullptr);

// Forgets what was read.
void ClearCache();

// Makes the joints' objects, named as in the file, under `under` in their rest pose
// (kept on each as its Joint component);
// the root joints are moved by `offset`. The handles are in joint order (a
// renderer's bones).
std::vector<Ref<Transform>> BuildJoints(const ModelFile& model, Transform& under, const Vector3& offset = Vector3(0.0f));

// A mesh of the model's parts named `name`; `size` and `offset` are what the game
// reads of it (heights, where a hat sits) and where the parts' origin is.
MeshPtr MakeMesh(const ModelFile& model, std::string name, const Vector3& size, const Vector3& offset = Vector3(0.0f));

}  // namespace ModelFiles
}  // namespace engine
