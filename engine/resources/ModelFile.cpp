/*
 * Turns JSON model files into checked models, and models into joint objects and meshes. Load
 * answers from a cache while the stamps of the files behind an answer still match; otherwise it
 * gives Parse a reader that stamps each file it is asked for. Parse has Resolve merge the file
 * with what it extends into one Written, then Build checks the lists and converts them. A fault in
 * a file is thrown from wherever it is found and caught in Parse, which turns it into nullptr and
 * a text. BuildJoints and MakeMesh then work from the finished model alone.
 */
#include "engine/resources/ModelFile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/anim/Joint.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonFields.h"
#include "engine/resources/Assets.h"
#include "engine/storage/FileIO.h"

namespace engine {

// Build also calls this while the list is still growing, so there it finds only the joints listed
// so far.
int ModelFile::FindJoint(std::string_view name) const {
  for (size_t i = 0; i < joints.size(); ++i)
    if (joints[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace ModelFiles {
namespace {

using Json = nlohmann::json;

// A refused file: the text says which file, where in it and what is wrong.
using json_fields::CheckFields;
using json_fields::Fail;
using json_fields::Field;
using json_fields::FormatError;
using json_fields::Quoted;

// Counts the files in one line of "extends", the asked one included: the 16th is still read, a
// 17th is refused.
constexpr int kMaxExtends = 16;
// Holds for the numbers as written. The scale, up to 100, is applied afterwards, so a finished
// coordinate can reach 100000.
constexpr double kMaxCoordinate = 1000.0;

std::string Text(const Json& value, const std::string& where) {
  if (!value.is_string() || value.get<std::string>().empty()) Fail(where + " must be a non-empty text");
  return value.get<std::string>();
}

// Both bounds are allowed values; a caller that needs more than 0 has to test for that itself.
float Number(const Json& value, const std::string& where, double low, double high) {
  if (!value.is_number()) Fail(where + " must be a number");
  const double n = value.get<double>();
  // A NaN would pass both comparisons, so finiteness is tested on its own.
  if (!std::isfinite(n) || n < low || n > high)
    Fail(where + " must be from " + std::to_string(low) + " to " + std::to_string(high) + ", not " + value.dump());
  return static_cast<float>(n);
}

// The fallback stands in only for a key that is left out. A value that is there but malformed is
// refused, with its index in the message.
Vector3 Triple(const Json& object, const char* key, const std::string& where, const Vector3& fallback, double low,
               double high) {
  const Json* value = Field(object, key);
  if (!value) return fallback;
  const std::string at = where + ": " + Quoted(key);
  if (!value->is_array() || value->size() != 3) Fail(at + " must be a list of three numbers");
  return {Number((*value)[0], at + "[0]", low, high), Number((*value)[1], at + "[1]", low, high),
          Number((*value)[2], at + "[2]", low, high)};
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> HexColor(std::string_view text) {
  // Seven or nine characters leave an even number of digits after '#', so the loop below can read
  // them in pairs without passing the end.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha starts at 1, so a colour written with six digits is opaque.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "80", high is 8 and low is 0: 8 * 16 + 0 = 128, and 128 / 255 is about 0.5.
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Names must match exactly, lower case included. An unknown one gives nullopt, and Build words the
// refusal.
std::optional<PrimitiveShape> ShapeNamed(std::string_view name) {
  static const std::pair<const char*, PrimitiveShape> kShapes[] = {
      {"box", PrimitiveShape::Box},         {"sphere", PrimitiveShape::Sphere}, {"capsule", PrimitiveShape::Capsule},
      {"cylinder", PrimitiveShape::Cylinder}, {"cone", PrimitiveShape::Cone},
  };
  for (const auto& [n, shape] : kShapes)
    if (name == n) return shape;
  return std::nullopt;
}

// One file as written, before what it extends is merged in.
struct Written {
  std::string fileName;  // for the messages: "CreatureOBJ/Chicken.json"
  // Empty means the file did not write the field, which is how Resolve knows to keep the other
  // file's value.
  std::optional<std::string> extends;
  std::optional<float> scale;
  std::map<std::string, Color> palette;
  // Kept as raw JSON: a part may name a joint or a colour that comes from the extended file, so
  // the entries can be checked only after the merge.
  std::optional<Json> joints, parts;
  std::string jointsFile, partsFile;  // whose lists they are, for the messages
};

Written ReadWritten(std::string_view path, const std::string& text) {
  Written w;
  w.fileName = std::string(path) + ".json";
  // The depth is tested on the raw text, before the parser builds a tree from it.
  if (!JsonNestingWithin(text)) Fail(w.fileName + ": not JSON the loader reads: nested deeper than " +
                                     std::to_string(kMaxJsonDepth));
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    Fail(w.fileName + ": not JSON: " + e.what());
  }
  const std::string& where = w.fileName;
  CheckFields(root, where, {"extends", "scale", "palette", "joints", "parts"});
  if (const Json* v = Field(root, "extends")) w.extends = Text(*v, where + ": \"extends\"");
  if (const Json* v = Field(root, "scale")) {
    w.scale = Number(*v, where + ": \"scale\"", 0.0, 100.0);
    // Tested after the narrowing to float, so a tiny positive number that rounds to 0 is refused
    // too.
    if (!(*w.scale > 0)) Fail(where + ": \"scale\" must be more than 0");
  }
  if (const Json* v = Field(root, "palette")) {
    if (!v->is_object()) Fail(where + ": \"palette\" must be an object of names and colours");
    for (auto& [name, colour] : v->items()) {
      const std::string at = where + ": palette " + Quoted(name);
      // Build reads a part's colour that starts with '#' as hex digits, so a palette entry named
      // that way could not be reached.
      if (name.empty() || name[0] == '#') Fail(at + ": a colour's name must not be empty or start with '#'");
      std::optional<Color> c = colour.is_string() ? HexColor(colour.get<std::string>()) : std::nullopt;
      if (!c) Fail(at + " must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
      w.palette[name] = *c;
    }
  }
  for (const char* key : {"joints", "parts"})
    if (const Json* v = Field(root, key)) {
      // An empty list is accepted and counts as written: "joints": [] in an extending file removes
      // the joints it would inherit.
      if (!v->is_array()) Fail(where + ": " + Quoted(key) + " must be a list");
      (std::string_view(key) == "joints" ? w.joints : w.parts) = *v;
      (std::string_view(key) == "joints" ? w.jointsFile : w.partsFile) = w.fileName;
    }
  return w;
}

// The file merged with what it extends: its own fields over the other's.
Written Resolve(std::string_view path, const Reader& read, std::vector<std::string>& chain) {
  // The chain holds the files still waiting for the one they extend, the asked file first. If A
  // extends B and B extends A, the chain is A, B when A comes up again, and the message blames B.
  if (std::find(chain.begin(), chain.end(), path) != chain.end())
    Fail(chain.back() + ".json: \"extends\" leads back to " + std::string(path) + ".json (a cycle)");
  if (static_cast<int>(chain.size()) >= kMaxExtends)
    Fail(chain.back() + ".json: \"extends\" goes deeper than " + std::to_string(kMaxExtends) + " files");
  std::optional<std::string> text = read(path);
  // With an empty chain the asked file itself is missing; otherwise the last file in the chain
  // named one that is not there.
  if (!text) {
    if (chain.empty()) Fail(std::string(path) + ".json: no such file");
    Fail(chain.back() + ".json: \"extends\" names " + Quoted(path) + ", which has no file");
  }
  Written own = ReadWritten(path, *text);
  if (!own.extends) return own;
  // This file must be in the chain while its base is resolved, or a cycle back to it would go
  // unseen until the depth limit.
  chain.emplace_back(path);
  Written base = Resolve(*own.extends, read, chain);
  chain.pop_back();
  // The palette merges name by name, while the scale and each list replace the other's whole. If
  // the base has body white and beak yellow and this file has body red, the result is body red and
  // beak yellow, and inherited parts that use "body" turn red, since Build looks colours up after
  // the merge.
  for (auto& [name, colour] : own.palette) base.palette[name] = colour;
  if (own.scale) base.scale = own.scale;
  // The file name moves along with its list, so a fault in an inherited entry is reported against
  // the file that holds it.
  if (own.joints) base.joints = std::move(own.joints), base.jointsFile = own.jointsFile;
  if (own.parts) base.parts = std::move(own.parts), base.partsFile = own.partsFile;
  base.fileName = own.fileName;
  base.extends.reset();
  return base;
}

// Joints are built before parts because parts refer to them by index. The first fault ends the
// build, so no half-filled model gets out.
ModelFile Build(std::string_view path, const Written& w) {
  ModelFile model;
  model.path = std::string(path);
  // One scale holds for the whole merged model: a base with 2 extended by a file with 3 gives 3,
  // not 6, also for the base's lists.
  const float scale = w.scale.value_or(1.0f);
  model.scale = scale;
  if (w.joints) {
    const Json& list = *w.joints;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string at = w.jointsFile + ": joints[" + std::to_string(i) + "]";
      const Json& j = list[i];
      CheckFields(j, at, {"name", "parent", "position", "rotation"});
      ModelJoint joint;
      const Json* name = Field(j, "name");
      if (!name) Fail(at + ": \"name\" is missing");
      joint.name = Text(*name, at + ": \"name\"");
      if (joint.name.find('/') != std::string::npos) Fail(at + ": a joint's name cannot hold '/'");
      const std::string where = at + " " + Quoted(joint.name);
      // Parents and parts find joints by name, so a name has to mean one joint.
      if (model.FindJoint(joint.name) >= 0) Fail(where + ": a second joint of that name");
      if (const Json* parent = Field(j, "parent"); parent && !parent->is_null()) {
        const std::string parentName = Text(*parent, where + ": \"parent\"");
        // The joint itself is not in the list yet, so it can name neither itself nor a later one.
        // This keeps parents before children, which BuildJoints relies on, and rules out loops.
        joint.parent = model.FindJoint(parentName);
        if (joint.parent < 0) Fail(where + ": the parent " + Quoted(parentName) + " is not a joint listed before it");
      }
      // Lengths take the scale here and angles do not.
      joint.position = Triple(j, "position", where, Vector3(0.0f), -kMaxCoordinate, kMaxCoordinate) * scale;
      joint.rotation = EulerDegrees(Triple(j, "rotation", where, Vector3(0.0f), -3600.0, 3600.0));
      model.joints.push_back(std::move(joint));
    }
  }
  // Tested after the merge, so a file that extends another may leave its parts out.
  if (!w.parts || w.parts->empty()) Fail(w.fileName + ": the model has no \"parts\"");
  const Json& list = *w.parts;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = w.partsFile + ": parts[" + std::to_string(i) + "]";
    const Json& p = list[i];
    CheckFields(p, at, {"joint", "shape", "size", "position", "rotation", "taper", "color"});
    MeshPart part;
    // A null joint means the same as none: the part keeps its default.
    if (const Json* joint = Field(p, "joint"); joint && !joint->is_null()) {
      const std::string name = Text(*joint, at + ": \"joint\"");
      part.joint = model.FindJoint(name);
      if (part.joint < 0) Fail(at + ": " + Quoted(name) + " is not a joint of the model");
    }
    const Json* shape = Field(p, "shape");
    if (!shape) Fail(at + ": \"shape\" is missing");
    const std::string shapeName = Text(*shape, at + ": \"shape\"");
    const std::optional<PrimitiveShape> s = ShapeNamed(shapeName);
    if (!s) Fail(at + ": \"shape\" must be \"box\", \"sphere\", \"capsule\", \"cylinder\" or \"cone\", not " +
                 Quoted(shapeName));
    part.shape = *s;
    // Size has no default, unlike position and rotation. A size of 0 on an axis is accepted.
    if (!Field(p, "size")) Fail(at + ": \"size\" is missing");
    part.size = Triple(p, "size", at, Vector3(1.0f), 0.0, kMaxCoordinate) * scale;
    part.position = Triple(p, "position", at, Vector3(0.0f), -kMaxCoordinate, kMaxCoordinate) * scale;
    part.rotation = EulerDegrees(Triple(p, "rotation", at, Vector3(0.0f), -3600.0, 3600.0));
    if (const Json* taper = Field(p, "taper")) {
      if (part.shape != PrimitiveShape::Box && part.shape != PrimitiveShape::Cylinder)
        Fail(at + ": \"taper\" applies to a box or a cylinder only");
      // A taper of 0.5 becomes (1, 0.5) and one of 2 becomes (0.5, 1), so neither end goes above
      // 1.
      const float t = Number(*taper, at + ": \"taper\"", 0.0, 100.0);
      if (!(t > 0)) Fail(at + ": \"taper\" must be more than 0");
      // The wider end fills the size; the other is its part of it.
      part.taper = t <= 1 ? Vector2(1.0f, t) : Vector2(1.0f / t, 1.0f);
    }
    const Json* colour = Field(p, "color");
    if (!colour) Fail(at + ": \"color\" is missing");
    const std::string colourText = Text(*colour, at + ": \"color\"");
    // Text has refused an empty string, so there is a first character to look at.
    if (colourText[0] == '#') {
      std::optional<Color> c = HexColor(colourText);
      if (!c) Fail(at + ": \"color\" " + Quoted(colourText) + " is not \"#rrggbb\" or \"#rrggbbaa\"");
      part.color = *c;
    } else {
      auto found = w.palette.find(colourText);
      if (found == w.palette.end()) Fail(at + ": the colour " + Quoted(colourText) + " is not in the palette");
      part.color = found->second;
    }
    model.parts.push_back(part);
  }
  return model;
}

// Judges the path by its text alone. "a/../b" is refused although it would end up inside, while a
// name such as "a..b" passes, since only whole parts are compared.
bool Inside(std::string_view path) {
  if (path.empty()) return false;
  const std::filesystem::path relative{std::string(path)};
  // On Windows "C:x" counts as relative yet names a drive, hence the second test.
  if (!relative.is_relative() || relative.has_root_name()) return false;
  for (const auto& part : relative)
    if (part == ".." || part == ".") return false;
  return true;
}

// What a file looked like when it was read. The default value stands for no file.
struct CacheEntry {
  std::filesystem::file_time_type writeTime;
  uintmax_t size = 0;
  bool exists = false;
};
// One kept answer. A null model with an empty error means there was no file; with a text, the file
// was refused.
struct Cached {
  std::map<std::string, CacheEntry> files;  // every file the model was read from
  ModelFilePtr model;
  std::string error;
};
// The transparent comparison lets Load search with a string_view without making a string first.
std::map<std::string, Cached, std::less<>>& Cache() {
  static std::map<std::string, Cached, std::less<>> cache;
  return cache;
}

// Uses the error-code calls, so a file that vanishes midway gives an odd stamp and not an
// exception. A path leading outside or to a folder gives the stamp of a missing file.
CacheEntry Stamp(std::string_view path) {
  CacheEntry e;
  std::optional<std::filesystem::path> file = PathOf(path);
  std::error_code ec;
  if (!file || !std::filesystem::is_regular_file(*file, ec)) return e;
  e.exists = true;
  e.writeTime = std::filesystem::last_write_time(*file, ec);
  e.size = std::filesystem::file_size(*file, ec);
  return e;
}

// Covers the extended files as well, and also those that were missing: a base that turns up later
// makes the answer stale.
bool Fresh(const Cached& cached) {
  for (const auto& [path, entry] : cached.files) {
    const CacheEntry now = Stamp(path);
    if (now.exists != entry.exists || now.writeTime != entry.writeTime || now.size != entry.size) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> PathOf(std::string_view path) {
  if (!Inside(path)) return std::nullopt;
  // The ending is added as text, so a dot in the name survives: "Bird.v2" becomes "Bird.v2.json".
  return AssetsPath() / kFolder / (std::string(path) + ".json");
}

bool Exists(std::string_view path) { return Stamp(path).exists; }

// Leaves `error` untouched on success; Load clears its own beforehand.
ModelFilePtr Parse(std::string_view path, const Reader& read, std::string* error) {
  try {
    std::vector<std::string> chain;
    return std::make_shared<const ModelFile>(Build(path, Resolve(path, read, chain)));
  } catch (const FormatError& e) {
    if (error) *error = "models: " + e.what;
  } catch (const Json::exception& e) {
    if (error) *error = "models: " + std::string(path) + ".json: " + e.what();
  }
  return nullptr;
}

ModelFilePtr Load(std::string_view path, std::string* error) {
  if (error) error->clear();
  auto& cache = Cache();
  auto it = cache.find(path);
  if (it == cache.end() || !Fresh(it->second)) {
    Cached cached;
    if (Exists(path)) {
      const Reader read = [&cached](std::string_view name) -> std::optional<std::string> {
        // Stamped before the text is read: if the file changes in between, the old stamp no longer
        // matches and the next Load reads it again. The other order could keep old text under a
        // new stamp.
        cached.files[std::string(name)] = Stamp(name);
        if (!Inside(name)) return std::nullopt;
        std::optional<std::filesystem::path> file = PathOf(name);
        return file ? ReadAllText(*file) : std::nullopt;
      };
      cached.model = Parse(path, read, &cached.error);
    } else {
      // Without this entry the list of files would be empty and Fresh would hold for good, so a
      // file added later would not be noticed.
      cached.files[std::string(path)] = CacheEntry{};
    }
    // Replaces a stale answer. Whoever still holds the old model keeps it, as it is shared.
    it = cache.insert_or_assign(std::string(path), std::move(cached)).first;
    // Only a new read logs, so asking again for a refused file does not repeat the message, though
    // `error` is filled each time.
    if (!it->second.error.empty()) Log::Error(it->second.error);
  }
  if (error) *error = it->second.error;
  return it->second.model;
}

void ClearCache() { Cache().clear(); }

std::vector<Ref<Transform>> BuildJoints(const ModelFile& model, Transform& under, const Vector3& offset) {
  std::vector<Ref<Transform>> bones;
  // Indexed like model.joints. A parent comes before its children, so its entry is there when a
  // child needs it.
  std::vector<Transform*> made;
  for (const ModelJoint& joint : model.joints) {
    GameObject* go = GameObject::Create(joint.name);
    Transform* parent = joint.parent >= 0 ? made[static_cast<size_t>(joint.parent)] : &under;
    go->transform().SetParent(parent, false);
    // Only root joints take the offset; the others get it through their parents, and adding it
    // again would shift them twice.
    go->transform().SetLocalPosition(joint.parent >= 0 ? joint.position : joint.position + offset);
    go->transform().SetLocalRotation(joint.rotation);
    auto* rest = go->AddComponent<Joint>();
    // Read back after placing, so a root joint's rest position includes the offset.
    rest->restPosition = go->transform().localPosition();
    rest->restRotation = go->transform().localRotation();
    rest->scale = model.scale;
    made.push_back(&go->transform());
    bones.emplace_back(&go->transform());
  }
  return bones;
}

// The size is taken as given and not measured from the parts. The parts are copied, so changing
// the mesh leaves the shared model as it was.
MeshPtr MakeMesh(const ModelFile& model, std::string name, const Vector3& size, const Vector3& offset) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  mesh->size = size;
  mesh->offset = offset;
  mesh->parts = model.parts;
  return mesh;
}

}  // namespace ModelFiles
}  // namespace engine
