#pragma once
// What the loaders of hand-written data files (models, clips) share when they read
// a JSON object: a refusal that names the place and the fault, a check that an
// object holds only the fields it may, and a look-up that tells a missing field.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine::json_fields {

// A refused file: the text says where in it and what is wrong.
struct FormatError {
  std::string what;
};
[[noreturn]] inline void Fail(std::string what) { throw FormatError{std::move(what)}; }

inline std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Refuses anything but an object, and an object with a field not in `known`.
inline void CheckFields(const nlohmann::json& object, const std::string& where,
                        std::initializer_list<std::string_view> known) {
  if (!object.is_object()) Fail(where + ": is not an object");
  for (auto& [key, value] : object.items())
    if (std::find(known.begin(), known.end(), key) == known.end()) Fail(where + ": unknown field " + Quoted(key));
}

// The field `key` of `object`, or null when it has none.
inline const nlohmann::json* Field(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace engine::json_fields
