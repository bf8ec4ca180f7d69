#pragma once
// How each supported member type is written to and read from a JSON tree.
// Included by Json.h; game code uses Json.h.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

// Every reader of JSON refuses text nested deeper than this before the library
// sees it: the library's trees recurse as deep as the text, so a file of a few
// hundred thousand brackets would end the program with a stack overflow. Far
// beyond anything the game writes.
inline constexpr int kMaxJsonDepth = 100;

// True when no array or object in the text (brackets inside strings do not count)
// lies deeper than `limit`. Says nothing else about whether the text is JSON.
bool JsonNestingWithin(std::string_view text, int limit = kMaxJsonDepth);

namespace json_detail {

template <class MemberPointer>
struct Field {
  const char* name;
  MemberPointer member;
};
template <class MemberPointer>
Field(const char*, MemberPointer) -> Field<MemberPointer>;

// A record is a type DV_JSON_RECORD was used for; its field list is found by ADL.
template <class T>
concept Record = requires(const T* record) { DvJsonRecordFields(record); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsGlmVector : std::false_type {};
template <glm::length_t L, glm::qualifier Q>
struct IsGlmVector<glm::vec<L, float, Q>> : std::true_type {};

template <class T>
struct IsGlmQuaternion : std::false_type {};
template <glm::qualifier Q>
struct IsGlmQuaternion<glm::qua<float, Q>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

inline constexpr const char* kComponentNames[] = {"x", "y", "z", "w"};

// The double whose shortest form is the float's shortest form, so 0.1f is
// written as 0.1 and still reads back as exactly 0.1f.
double FloatValue(float value);

// The compact text of one value, as DumpJson writes it: a real in its shortest
// form with ".0" when whole, "null" when not finite; a text with its escapes
// and U+FFFD for bytes that are not UTF-8.
void AppendReal(std::string& out, double value);
void AppendText(std::string& out, std::string_view raw);
template <class Integer>
void AppendInteger(std::string& out, Integer value) {
  char text[24];
  auto written = std::to_chars(text, text + sizeof text, value);
  out.append(text, written.ptr);
}

// Reads a JSON number into an integer type: integers must fit, and a real is
// accepted only when it is whole and fits (as 3.0 is 3).
template <class T>
bool ReadInteger(const OrderedJson& json, T& out) {
  using Limits = std::numeric_limits<T>;
  if (json.is_number_unsigned()) {
    uint64_t value = json.get<uint64_t>();
    if (value > static_cast<uint64_t>(Limits::max())) return false;
    out = static_cast<T>(value);
    return true;
  }
  if (json.is_number_integer()) {
    int64_t value = json.get<int64_t>();
    if (value < 0 ? !Limits::is_signed || value < static_cast<int64_t>(Limits::min())
                  : static_cast<uint64_t>(value) > static_cast<uint64_t>(Limits::max())) {
      return false;
    }
    out = static_cast<T>(value);
    return true;
  }
  if (json.is_number_float()) {
    double value = json.get<double>();
    // Limits::max() + 1 is a power of two, so the upper bound is exact as a double.
    if (!std::isfinite(value) || value != std::trunc(value) ||
        value < static_cast<double>(Limits::min()) || value >= std::ldexp(1.0, Limits::digits)) {
      return false;
    }
    out = static_cast<T>(value);
    return true;
  }
  return false;
}

// Any number, or null for a NaN (nlohmann writes non-finite reals as null).
template <class T>
bool ReadReal(const OrderedJson& json, T& out) {
  if (json.is_null()) {
    out = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  if (!json.is_number()) return false;
  double value = json.get<double>();
  if constexpr (std::is_same_v<T, float>) {
    // Everything below this rounds to a finite float (FLT_MAX's own text reads
    // as a double a little above FLT_MAX).
    constexpr double kOverflow = 0x1.ffffffp127;
    if (!(std::fabs(value) < kOverflow)) return false;
    out = std::fabs(value) > std::numeric_limits<float>::max() ? std::copysign(std::numeric_limits<float>::max(), value)
                                                                : static_cast<float>(value);
  } else {
    out = value;
  }
  return true;
}

template <class T>
void Write(OrderedJson& json, const T& value);
template <class T>
bool Read(const OrderedJson& json, T& out);

template <class Record, class Visit>
void ForEachField(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, DvJsonRecordFields(static_cast<const Record*>(nullptr)));
}

template <class T>
void Write(OrderedJson& json, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    json = value;
  } else if constexpr (std::is_enum_v<T>) {
    Write(json, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      json = static_cast<int64_t>(value);
    } else {
      json = static_cast<uint64_t>(value);
    }
  } else if constexpr (std::is_same_v<T, float>) {
    json = FloatValue(value);
  } else if constexpr (std::is_same_v<T, double>) {
    json = value;
  } else if constexpr (std::is_same_v<T, std::string>) {
    json = value;
  } else if constexpr (IsGlmVector<T>::value) {
    json = OrderedJson::object();
    for (int i = 0; i < T::length(); ++i) json[kComponentNames[i]] = FloatValue(value[i]);
  } else if constexpr (IsGlmQuaternion<T>::value) {
    // By name: glm keeps w first or last in memory depending on its configuration.
    json = OrderedJson::object();
    json["x"] = FloatValue(value.x);
    json["y"] = FloatValue(value.y);
    json["z"] = FloatValue(value.z);
    json["w"] = FloatValue(value.w);
  } else if constexpr (IsVector<T>::value) {
    json = OrderedJson::array();
    for (const auto& item : value) {
      OrderedJson element;
      Write(element, static_cast<const typename T::value_type&>(item));
      json.push_back(std::move(element));
    }
  } else if constexpr (Record<T>) {
    json = OrderedJson::object();
    ForEachField<T>([&](const auto& field) { Write(json[field.name], value.*field.member); });
  } else {
    static_assert(kUnsupported<T>, "not a JSON member type: use DV_JSON_RECORD for records");
  }
}

template <class T>
bool Read(const OrderedJson& json, T& out) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean()) return false;
    out = json.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> value{};
    if (!ReadInteger(json, value)) return false;
    out = static_cast<T>(value);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    return ReadInteger(json, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    return ReadReal(json, out);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string()) return false;
    out = json.get_ref<const std::string&>();
    return true;
  } else if constexpr (IsGlmVector<T>::value || IsGlmQuaternion<T>::value) {
    // Like a record: missing components keep their values.
    if (!json.is_object()) return false;
    T value = out;
    for (int i = 0; i < 4; ++i) {
      float* component = nullptr;
      if constexpr (IsGlmQuaternion<T>::value) {
        component = i == 0 ? &value.x : i == 1 ? &value.y : i == 2 ? &value.z : &value.w;
      } else if (i < T::length()) {
        component = &value[i];
      }
      if (!component) break;
      if (auto it = json.find(kComponentNames[i]); it != json.end() && !ReadReal(*it, *component)) return false;
    }
    out = value;
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!json.is_array()) return false;
    T items;
    items.reserve(json.size());
    for (const OrderedJson& element : json) {
      typename T::value_type item{};
      if (!Read(element, item)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else if constexpr (Record<T>) {
    if (!json.is_object()) return false;
    bool ok = true;
    ForEachField<T>([&](const auto& field) {
      if (!ok) return;
      if (auto it = json.find(field.name); it != json.end()) ok = Read(*it, out.*field.member);
    });
    return ok;
  } else {
    static_assert(kUnsupported<T>, "not a JSON member type: use DV_JSON_RECORD for records");
  }
}

// The text DumpJson would give for the tree Write builds, written straight out
// with no tree between: a save of many records spends most of its time
// building and freeing the tree's nodes otherwise. Field and component names
// are identifiers, written without escaping.
template <class T>
void WriteCompact(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    WriteCompact(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_integral_v<T>) {
    if constexpr (std::is_signed_v<T>) {
      AppendInteger(out, static_cast<int64_t>(value));
    } else {
      AppendInteger(out, static_cast<uint64_t>(value));
    }
  } else if constexpr (std::is_same_v<T, float>) {
    AppendReal(out, FloatValue(value));
  } else if constexpr (std::is_same_v<T, double>) {
    AppendReal(out, value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    AppendText(out, value);
  } else if constexpr (IsGlmVector<T>::value || IsGlmQuaternion<T>::value) {
    out += '{';
    for (int i = 0; i < 4; ++i) {
      float component = 0;
      if constexpr (IsGlmQuaternion<T>::value) {
        component = i == 0 ? value.x : i == 1 ? value.y : i == 2 ? value.z : value.w;
      } else {
        if (i >= T::length()) break;
        component = value[i];
      }
      if (i > 0) out += ',';
      out += '"';
      out += kComponentNames[i];
      out += "\":";
      AppendReal(out, FloatValue(component));
    }
    out += '}';
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& item : value) {
      if (!first) out += ',';
      first = false;
      WriteCompact(out, static_cast<const typename T::value_type&>(item));
    }
    out += ']';
  } else if constexpr (Record<T>) {
    out += '{';
    bool first = true;
    ForEachField<T>([&](const auto& field) {
      if (!first) out += ',';
      first = false;
      out += '"';
      out += field.name;
      out += "\":";
      WriteCompact(out, value.*field.member);
    });
    out += '}';
  } else {
    static_assert(kUnsupported<T>, "not a JSON member type: use DV_JSON_RECORD for records");
  }
}

// nullopt for text that is not JSON or nests deeper than kMaxJsonDepth; never throws.
std::optional<OrderedJson> Parse(std::string_view text);

template <class T>
void ReadOrThrow(const OrderedJson& json, T& out) {
  T value = out;
  if (!Read(json, value)) throw OrderedJson::type_error::create(302, "the JSON does not fit the record", &json);
  out = std::move(value);
}

}  // namespace json_detail
}  // namespace engine
