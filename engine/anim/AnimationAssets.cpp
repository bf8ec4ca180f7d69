/*
 * Turns JSON files of clips, and optionally of parameters and layers, into shared clip and
 * controller objects. LoadClips and LoadController both go through Contents, which finds the path,
 * compares the file's time and size with the cache and calls Read when they differ. Read checks
 * the clips first and the controller after them, and keeps an error text for each, so a plain clip
 * table loads as clips though it is no controller. The Read functions below it leave by an
 * exception at the first bad value, with a text saying where it stands. Order counts within a
 * file: clips and parameters come before layers, and a layer's states before its transitions,
 * since names are looked up in what was read already.
 */
#include "engine/anim/AnimationAssets.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimReports.h"
#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonFields.h"
#include "engine/resources/Assets.h"
#include "engine/storage/FileIO.h"

namespace engine::AnimationAssets {
namespace {

using Json = nlohmann::json;
// The name files use as a transition's "from". It is separate from
// AnimatorStateTransition::kAnyState, the index that ReadTransition stores in its place.
constexpr const char* kAnyState = "Any State";

using json_fields::CheckFields;
using json_fields::Fail;
using json_fields::Field;
using json_fields::FormatError;
using anim_detail::Quoted;

std::string NumberText(double value) {
  // std::to_string writes six decimals: "1.500000" is cut to "1.5", and "2.000000" to "2." and
  // then, below, to "2".
  std::string text = std::to_string(value);
  while (text.size() > 1 && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// A required, non-empty text. Here and in the other readers Fail does not return, so value can be
// used after the checks without a further test.
std::string Text(const Json& object, const char* key, const std::string& where) {
  const Json* value = Field(object, key);
  if (!value) Fail(where + ": " + Quoted(key) + " is missing");
  if (!value->is_string() || value->get<std::string>().empty())
    Fail(where + ": " + Quoted(key) + " must be a non-empty text");
  return value->get<std::string>();
}

// Reads a number from low to high. Without a fallback the field is required; with one, only a
// missing field takes it, and a value of the wrong type or range still fails. lowOpen shuts out
// low itself.
float Number(const Json& object, const char* key, const std::string& where, std::optional<float> fallback,
             double low, double high, bool lowOpen = false) {
  const Json* value = Field(object, key);
  if (!value) {
    if (!fallback) Fail(where + ": " + Quoted(key) + " is missing");
    return *fallback;
  }
  if (!value->is_number()) Fail(where + ": " + Quoted(key) + " must be a number");
  const double number = value->get<double>();
  // Written as a negated comparison so that a value that compares with nothing counts as too low.
  const bool belowLow = lowOpen ? !(number > low) : !(number >= low);
  if (!std::isfinite(number) || belowLow || number > high) {
    std::string range = lowOpen ? "more than " + NumberText(low) : NumberText(low) + " or more";
    // A high of the largest double means no upper bound, and the message then names only the lower
    // one: "more than 0" for a clip's length, but "from 0 to 1" for an event's time.
    if (high < std::numeric_limits<double>::max()) range = "from " + NumberText(low) + " to " + NumberText(high);
    Fail(where + ": " + Quoted(key) + " must be " + range + ", not " + value->dump());
  }
  return static_cast<float>(number);
}

int WholeNumber(const Json& value, const std::string& what) {
  if (value.is_number_integer()) {
    const int64_t n = value.get<int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  }
  // A number is short to show; anything else is named by its type, never written
  // out, since it may be large or deep.
  Fail(what + " must be a whole number, not " +
       (value.is_number() ? value.dump() : "a value of type " + std::string(value.type_name())));
}

bool Flag(const Json& object, const char* key, const std::string& where, bool fallback) {
  const Json* value = Field(object, key);
  if (!value) return fallback;
  if (!value->is_boolean()) Fail(where + ": " + Quoted(key) + " must be true or false");
  return value->get<bool>();
}

// Returns nullptr only for a missing list that is not required. Here where is put straight before
// the key, so callers bring their own ": ", or an empty text at the top of the file.
const Json* List(const Json& object, const char* key, const std::string& where, bool required) {
  const Json* value = Field(object, key);
  if (!value) {
    if (required) Fail(where + Quoted(key) + " is missing");
    return nullptr;
  }
  if (!value->is_array()) Fail(where + Quoted(key) + " must be a list");
  return value;
}

// The time is a share of the clip's length, from 0 to 1. The argument holds an int, a float or a
// std::string, depending on which key the file gives.
AnimationEvent ReadEvent(const Json& json, const std::string& where) {
  CheckFields(json, where, {"time", "function", "int", "float", "string"});
  AnimationEvent event;
  event.time = Number(json, "time", where, std::nullopt, 0.0, 1.0);
  event.functionName = Text(json, "function", where);
  // Each key found overwrites the argument of the one before, so they are counted and more than
  // one is refused at the end.
  int arguments = 0;
  if (const Json* v = Field(json, "int")) {
    event.argument = WholeNumber(*v, where + ": \"int\"");
    ++arguments;
  }
  if (Field(json, "float")) {
    event.argument = Number(json, "float", where, std::nullopt, std::numeric_limits<double>::lowest(),
                            std::numeric_limits<double>::max());
    ++arguments;
  }
  if (const Json* v = Field(json, "string")) {
    if (!v->is_string()) Fail(where + ": \"string\" must be a text");
    event.argument = v->get<std::string>();
    ++arguments;
  }
  if (arguments > 1) Fail(where + ": an event carries at most one of \"int\", \"float\" and \"string\"");
  return event;
}

// The key must be present, as value is used without a null test; ReadPoseTrack calls this only for
// fields it has found. The bound of 3600 either way holds for rotations and positions alike.
Vector3 Triple(const Json& json, const char* key, const std::string& where) {
  const Json* value = Field(json, key);
  if (!value->is_array() || value->size() != 3) Fail(where + ": " + Quoted(key) + " must be a list of three numbers");
  Vector3 v;
  for (int i = 0; i < 3; ++i) {
    const Json& n = (*value)[static_cast<size_t>(i)];
    if (!n.is_number() || !std::isfinite(n.get<double>()) || std::fabs(n.get<double>()) > 3600.0)
      Fail(where + ": " + Quoted(key) + "[" + std::to_string(i) + "] must be a number from -3600 to 3600");
    v[i] = n.get<float>();
  }
  return v;
}

PoseTrack ReadPoseTrack(const std::string& joint, const Json& json, const std::string& where) {
  if (joint.empty()) Fail(where + ": a joint's name must not be empty");
  if (!json.is_array() || json.empty()) Fail(where + ": must be a non-empty list of keys");
  PoseTrack track;
  track.joint = joint;
  for (size_t i = 0; i < json.size(); ++i) {
    const std::string at = where + "[" + std::to_string(i) + "]";
    const Json& k = json[i];
    CheckFields(k, at, {"time", "rotation", "position"});
    PoseKey key;
    key.time = Number(k, "time", at, std::nullopt, 0.0, 1.0);
    // Times must rise strictly: 0, 0.5, 1 passes and 0, 0.5, 0.5 fails, so no two keys of a track
    // share a moment.
    if (!track.keys.empty() && !(key.time > track.keys.back().time))
      Fail(at + ": \"time\" must come after the key before it");
    const bool rotates = Field(k, "rotation") != nullptr, moves = Field(k, "position") != nullptr;
    if (!rotates && !moves) Fail(at + ": a key needs a \"rotation\" or a \"position\"");
    // The first key settles whether the track rotates, moves or does both. Later keys have to
    // match, so track.rotates and track.moves hold for the whole track.
    if (i == 0) {
      track.rotates = rotates;
      track.moves = moves;
    } else if (rotates != track.rotates || moves != track.moves) {
      Fail(at + ": every key of a joint gives the same of \"rotation\" and \"position\" as its first");
    }
    if (rotates) key.rotation = EulerDegrees(Triple(k, "rotation", at));
    if (moves) key.position = Triple(k, "position", at);
    track.keys.push_back(key);
  }
  return track;
}

AnimationClipPtr ReadClip(const Json& json, const std::string& at) {
  CheckFields(json, at, {"name", "length", "loop", "events", "poses"});
  auto clip = std::make_shared<AnimationClip>();
  clip->name = Text(json, "name", at);
  // From here on messages carry the clip's name beside its index, as in: clips[2] "Walk".
  const std::string where = at + " " + Quoted(clip->name);
  // Zero is shut out because Animation::Advance divides a state's speed by its length.
  clip->length = Number(json, "length", where, std::nullopt, 0.0, std::numeric_limits<double>::max(), true);
  // A given "loop" sets Loop or Once outright. Without it the clip keeps the wrap mode it was made
  // with.
  if (Field(json, "loop")) clip->wrapMode = Flag(json, "loop", where, false) ? WrapMode::Loop : WrapMode::Once;
  if (const Json* events = List(json, "events", where + ": ", false))
    for (size_t i = 0; i < events->size(); ++i)
      clip->events.push_back(ReadEvent((*events)[i], where + " events[" + std::to_string(i) + "]"));
  // Events may stand in any order in the file. The stable sort keeps events of the same time in
  // their file order.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  if (const Json* poses = Field(json, "poses")) {
    if (!poses->is_object()) Fail(where + ": \"poses\" must be an object of joint names and their keys");
    for (auto& [joint, keys] : poses->items())
      clip->poses.push_back(ReadPoseTrack(joint, keys, where + " poses " + Quoted(joint)));
  }
  return clip;
}

// A file without "clips" gives an empty list, not an error. Names must be unique because states
// refer to clips by name.
std::vector<AnimationClipPtr> ReadClips(const Json& root) {
  std::vector<AnimationClipPtr> clips;
  const Json* list = List(root, "clips", "", false);
  if (!list) return clips;
  for (size_t i = 0; i < list->size(); ++i) {
    AnimationClipPtr clip = ReadClip((*list)[i], "clips[" + std::to_string(i) + "]");
    for (const auto& other : clips)
      if (other->name == clip->name) Fail("clips[" + std::to_string(i) + "]: a second clip named " + Quoted(clip->name));
    clips.push_back(std::move(clip));
  }
  return clips;
}

AnimatorControllerParameterType ParameterType(const std::string& text, const std::string& where) {
  if (text == "float") return AnimatorControllerParameterType::Float;
  if (text == "int") return AnimatorControllerParameterType::Int;
  if (text == "bool") return AnimatorControllerParameterType::Bool;
  if (text == "trigger") return AnimatorControllerParameterType::Trigger;
  Fail(where + ": \"type\" must be \"float\", \"int\", \"bool\" or \"trigger\", not " + Quoted(text));
}

// The name is read first so that the messages after it can show it. A parameter without "default"
// keeps the starting value of its type's field.
AnimatorControllerParameter ReadParameter(const Json& json, const std::string& at) {
  CheckFields(json, at, {"name", "type", "default"});
  AnimatorControllerParameter p;
  p.name = Text(json, "name", at);
  const std::string where = at + " " + Quoted(p.name);
  p.type = ParameterType(Text(json, "type", where), where);
  const Json* value = Field(json, "default");
  if (!value) return p;
  switch (p.type) {
    case AnimatorControllerParameterType::Float:
      p.defaultFloat = Number(json, "default", where, std::nullopt, std::numeric_limits<double>::lowest(),
                              std::numeric_limits<double>::max());
      break;
    case AnimatorControllerParameterType::Int:
      p.defaultInt = WholeNumber(*value, where + ": \"default\"");
      break;
    case AnimatorControllerParameterType::Bool:
      p.defaultBool = Flag(json, "default", where, false);
      break;
    case AnimatorControllerParameterType::Trigger:
      // Any "default" on a trigger is refused, even false.
      Fail(where + ": a trigger has no \"default\"; it starts unset");
  }
  return p;
}

// Stores the parameter as its index in the list, so the parameters must be complete before the
// first layer is read. With Speed and Hit in that order, a condition on Hit gets index 1.
AnimatorCondition ReadCondition(const Json& json, const std::string& where,
                                const std::vector<AnimatorControllerParameter>& parameters) {
  CheckFields(json, where, {"parameter", "mode", "threshold"});
  const std::string name = Text(json, "parameter", where);
  AnimatorCondition c;
  c.parameter = -1;
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) c.parameter = static_cast<int>(i);
  if (c.parameter < 0) Fail(where + ": no parameter named " + Quoted(name));
  const auto type = parameters[static_cast<size_t>(c.parameter)].type;
  using T = AnimatorControllerParameterType;
  using M = AnimatorConditionMode;
  std::string mode;
  // A trigger or bool may leave out "mode" and then means "if". A number has no such default,
  // since a threshold says nothing without a comparison.
  if (Field(json, "mode")) {
    mode = Text(json, "mode", where);
  } else if (type == T::Trigger || type == T::Bool) {
    mode = "if";
  } else {
    Fail(where + ": a condition on the number " + Quoted(name) + " needs a \"mode\"");
  }
  const std::map<std::string, M> modes{{"if", M::If},           {"ifNot", M::IfNot},   {"greater", M::Greater},
                                       {"less", M::Less},       {"equals", M::Equals}, {"notEqual", M::NotEqual}};
  auto found = modes.find(mode);
  if (found == modes.end())
    Fail(where + ": \"mode\" must be one of \"if\", \"ifNot\", \"greater\", \"less\", \"equals\", \"notEqual\", not " +
         Quoted(mode));
  c.mode = found->second;
  // Which modes suit which type: a trigger takes only "if", a bool also "ifNot", an int the four
  // comparisons, and a float only "greater" and "less".
  bool fits = false;
  switch (type) {
    case T::Trigger: fits = c.mode == M::If; break;
    case T::Bool: fits = c.mode == M::If || c.mode == M::IfNot; break;
    case T::Int: fits = c.mode != M::If && c.mode != M::IfNot; break;
    case T::Float: fits = c.mode == M::Greater || c.mode == M::Less; break;
  }
  if (!fits) Fail(where + ": mode " + Quoted(mode) + " does not apply to the parameter " + Quoted(name));
  const bool numeric = type == T::Int || type == T::Float;
  const Json* threshold = Field(json, "threshold");
  // Numbers need a threshold and the other types must not have one, so the dereference for an int
  // below always has a value.
  if (numeric && !threshold) Fail(where + ": \"threshold\" is missing");
  if (!numeric && threshold) Fail(where + ": a condition on " + Quoted(name) + " takes no \"threshold\"");
  if (type == T::Int) c.threshold = static_cast<float>(WholeNumber(*threshold, where + ": \"threshold\""));
  if (type == T::Float)
    c.threshold = Number(json, "threshold", where, std::nullopt, std::numeric_limits<double>::lowest(),
                         std::numeric_limits<double>::max());
  return c;
}

// Turns the state names into indices within this layer, so the layer's states must all be in
// place. A transition can't lead to a state of another layer.
AnimatorStateTransition ReadTransition(const Json& json, const std::string& at, const AnimatorControllerLayer& layer,
                                       const std::vector<AnimatorControllerParameter>& parameters) {
  CheckFields(json, at, {"from", "to", "conditions", "exitTime", "duration", "canTransitionToSelf"});
  AnimatorStateTransition t;
  const std::string from = Text(json, "from", at);
  const std::string to = Text(json, "to", at);
  const std::string where = at + " (" + from + " -> " + to + ")";
  if (from == kAnyState) {
    t.from = AnimatorStateTransition::kAnyState;
  } else if ((t.from = layer.FindState(from)) < 0) {
    Fail(where + ": no state named " + Quoted(from) + " in this layer");
  }
  if ((t.to = layer.FindState(to)) < 0) Fail(where + ": no state named " + Quoted(to) + " in this layer");
  if (const Json* list = List(json, "conditions", where + ": ", false))
    for (size_t i = 0; i < list->size(); ++i)
      t.conditions.push_back(ReadCondition((*list)[i], where + " conditions[" + std::to_string(i) + "]", parameters));
  // The presence of the field decides, not its value: an "exitTime" of 0 still counts as an exit
  // time and meets the rule below that a transition needs conditions or an exit time.
  t.hasExitTime = Field(json, "exitTime") != nullptr;
  if (t.hasExitTime) {
    if (t.from == AnimatorStateTransition::kAnyState)
      Fail(where + ": a transition from " + Quoted(kAnyState) + " has no state whose time to wait for: drop \"exitTime\"");
    t.exitTime = Number(json, "exitTime", where, std::nullopt, 0.0, std::numeric_limits<double>::max());
  }
  if (!t.hasExitTime && t.conditions.empty())
    Fail(where + ": needs \"conditions\" or an \"exitTime\", else it would be taken at every moment");
  t.duration = Number(json, "duration", where, 0.0f, 0.0, std::numeric_limits<double>::max());
  t.canTransitionToSelf = Flag(json, "canTransitionToSelf", where, true);
  return t;
}

// Needs the controller's clips and parameters filled in, as states find their clip and conditions
// their parameter there.
AnimatorControllerLayer ReadLayer(const Json& json, const std::string& at, const AnimatorController& controller) {
  CheckFields(json, at, {"name", "weight", "defaultState", "states", "transitions"});
  AnimatorControllerLayer layer;
  layer.name = Text(json, "name", at);
  const std::string where = at + " " + Quoted(layer.name);
  layer.defaultWeight = Number(json, "weight", where, 1.0f, 0.0, 1.0);
  const Json* states = List(json, "states", where + ": ", true);
  if (states->empty()) Fail(where + ": \"states\" is empty; a layer plays one of its states");
  for (size_t i = 0; i < states->size(); ++i) {
    const Json& s = (*states)[i];
    const std::string stateAt = where + " states[" + std::to_string(i) + "]";
    CheckFields(s, stateAt, {"name", "clip", "speed"});
    AnimatorState state;
    state.name = Text(s, "name", stateAt);
    const std::string stateWhere = stateAt + " " + Quoted(state.name);
    // A state of this name could not be told from the marker in a transition's "from".
    if (state.name == kAnyState) Fail(stateWhere + ": the name is kept for transitions from any state");
    if (layer.FindState(state.name) >= 0) Fail(stateWhere + ": a second state of that name in this layer");
    // A state may go without a clip; a clip that is named but not found is an error.
    if (Field(s, "clip")) {
      const std::string clipName = Text(s, "clip", stateWhere);
      state.clip = controller.FindClip(clipName);
      if (!state.clip) Fail(stateWhere + ": no clip named " + Quoted(clipName) + " in \"clips\"");
    }
    state.speed = Number(s, "speed", stateWhere, 1.0f, 0.0, std::numeric_limits<double>::max());
    layer.states.push_back(std::move(state));
  }
  if (Field(json, "defaultState")) {
    const std::string name = Text(json, "defaultState", where);
    // The name becomes an index into layer.states. When the field is missing, defaultState keeps
    // the value the layer was made with.
    layer.defaultState = layer.FindState(name);
    if (layer.defaultState < 0) Fail(where + ": \"defaultState\" " + Quoted(name) + " is not a state of this layer");
  }
  if (const Json* list = List(json, "transitions", where + ": ", false))
    for (size_t i = 0; i < list->size(); ++i)
      layer.transitions.push_back(
          ReadTransition((*list)[i], where + " transitions[" + std::to_string(i) + "]", layer, controller.parameters));
  // Transitions from any state are tried before the state's own, so an interruption such as a hit wins.
  std::stable_partition(layer.transitions.begin(), layer.transitions.end(), [](const AnimatorStateTransition& t) {
    // Order within both groups stays as in the file: Idle to Walk, Any State to Hit, Walk to Idle
    // becomes Any State to Hit, Idle to Walk, Walk to Idle.
    return t.from == AnimatorStateTransition::kAnyState;
  });
  return layer;
}

// What one file holds, read and checked once.
struct FileContents {
  // Time and size together tell Contents whether the file on disk is still the one that was read.
  std::filesystem::file_time_type writeTime;
  uintmax_t size = 0;
  std::string clipsError;  // empty when the clips are good
  std::vector<AnimationClipPtr> clips;
  // Says why controller is null. It may be set while clipsError is empty, as for a file that holds
  // only clips.
  std::string controllerError;
  AnimatorControllerPtr controller;
};

// Does not fail outward for a bad file: the reason goes into the error texts, and the caller picks
// the one that matters to it.
FileContents Read(const std::filesystem::path& path, std::string_view name) {
  FileContents contents;
  std::optional<std::string> text = ReadAllText(path);
  if (!text) {
    contents.clipsError = contents.controllerError = "cannot read the file";
    return contents;
  }
  Json root;
  // Tested on the raw text, so a document nested too deeply is turned away before it is parsed.
  if (!JsonNestingWithin(*text)) {
    contents.clipsError = contents.controllerError =
        "not JSON the loader reads: nested deeper than " + std::to_string(kMaxJsonDepth);
    return contents;
  }
  // Any error of the library (a syntax error, a number too large for a double, ...)
  // is the file's fault and reported as such, never let out of the loader.
  try {
    root = Json::parse(*text);
  } catch (const Json::exception& e) {
    contents.clipsError = contents.controllerError = std::string("not JSON: ") + e.what();
    return contents;
  }
  try {
    CheckFields(root, "the file", {"clips", "parameters", "layers"});
    contents.clips = ReadClips(root);
  } catch (const FormatError& e) {
    // A controller's states point to these clips, so a fault in them spoils both halves and the
    // controller is not tried.
    contents.clipsError = contents.controllerError = e.what;
    return contents;
  } catch (const Json::exception& e) {
    contents.clipsError = contents.controllerError = e.what();
    return contents;
  }
  try {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = std::string(name);
    controller->source = path;
    // The controller shares the clip objects with the clip list; nothing is read twice.
    controller->clips = contents.clips;
    if (const Json* list = List(root, "parameters", "", false))
      for (size_t i = 0; i < list->size(); ++i) {
        AnimatorControllerParameter p = ReadParameter((*list)[i], "parameters[" + std::to_string(i) + "]");
        // Tested before the parameter is added, so it can't find itself.
        if (controller->FindParameter(p.name) >= 0)
          Fail("parameters[" + std::to_string(i) + "]: a second parameter named " + Quoted(p.name));
        controller->parameters.push_back(std::move(p));
      }
    const Json* layers = List(root, "layers", "", false);
    if (!layers || layers->empty()) Fail("\"layers\" is missing or empty: this is a clip table, not a controller");
    for (size_t i = 0; i < layers->size(); ++i) {
      AnimatorControllerLayer layer = ReadLayer((*layers)[i], "layers[" + std::to_string(i) + "]", *controller);
      if (controller->FindLayer(layer.name) >= 0)
        Fail("layers[" + std::to_string(i) + "]: a second layer named " + Quoted(layer.name));
      controller->layers.push_back(std::move(layer));
    }
    // Handed over only once every layer has been read. An exception before this point leaves
    // controller null, and the clips stay usable.
    contents.controller = std::move(controller);
  } catch (const FormatError& e) {
    contents.controllerError = e.what;
  } catch (const Json::exception& e) {
    contents.controllerError = e.what();
  }
  if (!contents.clipsError.empty() && contents.controllerError.empty()) contents.controllerError = contents.clipsError;
  return contents;
}

// Entries of a std::map do not move when others are added, so the pointer Contents returns lasts
// until the cache is cleared. Reading the file again replaces what it points to.
std::map<std::filesystem::path, FileContents>& Cache() {
  static std::map<std::filesystem::path, FileContents> cache;
  return cache;
}

// The file's contents, read again when it changed since the last read; nullptr
// (with the reason) when the name is bad or the file is missing.
const FileContents* Contents(std::string_view name, std::filesystem::path& path, std::string& reason) {
  std::optional<std::filesystem::path> found = PathOf(name, &reason);
  if (!found) return nullptr;
  path = *found;
  // With an error code these file calls report trouble through it rather than throw.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    reason = "anim: no file " + path.string() + " for " + Quoted(name);
    return nullptr;
  }
  const auto writeTime = std::filesystem::last_write_time(path, ec);
  const uintmax_t size = std::filesystem::file_size(path, ec);
  auto& cache = Cache();
  auto it = cache.find(path);
  // A change in either one is enough. A failed read is kept as well, so a broken file is not
  // parsed again until it changes, though each load reports its error.
  if (it == cache.end() || it->second.writeTime != writeTime || it->second.size != size) {
    FileContents contents = Read(path, name);
    contents.writeTime = writeTime;
    contents.size = size;
    it = cache.insert_or_assign(path, std::move(contents)).first;
  }
  return &it->second;
}

// The reason is logged in every case; error is an optional second place for it.
void Report(const std::string& reason, std::string* error) {
  Log::Error(reason);
  if (error) *error = reason;
}

}  // namespace

// Maps a name to a path below the animation folder. Empty names, absolute paths, those with a root
// name such as a drive, and those with ".." as any part are refused, even a/../b, which would end
// up inside.
std::optional<std::filesystem::path> PathOf(std::string_view name, std::string* error) {
  std::filesystem::path relative{std::string(name)};
  bool inside = !name.empty() && relative.is_relative() && !relative.has_root_name();
  for (const auto& part : relative)
    if (part == "..") inside = false;
  if (!inside) {
    if (error) *error = "anim: " + Quoted(name) + " does not name a file inside " + kFolder + "/";
    return std::nullopt;
  }
  // The ending is added, not swapped: walk and walk.json name the same file, and walk.v2 becomes
  // walk.v2.json.
  if (relative.extension() != ".json") relative += ".json";
  return AssetsPath() / kFolder / relative;
}

AnimatorControllerPtr LoadController(std::string_view name, std::string* error) {
  std::filesystem::path path;
  std::string reason;
  const FileContents* contents = Contents(name, path, reason);
  if (!contents) {
    Report(reason, error);
    return nullptr;
  }
  // The file was found but holds no usable controller; the message names the path and the stored
  // reason.
  if (!contents->controller) {
    Report("anim: " + path.string() + ": " + contents->controllerError, error);
    return nullptr;
  }
  // Loads of an unchanged file share one controller object. Whoever holds it keeps it alive after
  // the file is read again.
  return contents->controller;
}

std::optional<std::vector<AnimationClipPtr>> LoadClips(std::string_view name, std::string* error) {
  std::filesystem::path path;
  std::string reason;
  const FileContents* contents = Contents(name, path, reason);
  if (!contents) {
    Report(reason, error);
    return std::nullopt;
  }
  // Looks at clipsError alone, so clips load from a file whose layers are faulty.
  if (!contents->clipsError.empty()) {
    Report("anim: " + path.string() + ": " + contents->clipsError, error);
    return std::nullopt;
  }
  // The list is copied, but its entries point to the same clips the cache holds.
  return contents->clips;
}

// The next load of any name reads its file anew. Clips and controllers already handed out live on
// through their shared pointers.
void ClearCache() { Cache().clear(); }

}  // namespace engine::AnimationAssets
