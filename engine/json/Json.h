#pragma once
// Plain records to and from JSON. A record names its fields once:
//
//   struct SaveData { float time = 0; int dayCount = 1; glm::vec3 pos{}; std::vector<Item> items; };
//   DV_JSON_RECORD(SaveData, time, dayCount, pos, items)
//
// at namespace scope after the struct, listing the fields in declaration order;
// that is the order they are written in. Members may be bool, any integer type,
// float, double, std::string, glm::vec2/vec3/vec4 and glm::quat (as
// {"x":..,"y":..,...}), enums (as their integer), std::vector of any of these,
// and other records. Output is compact; a float is written in its shortest
// form (0.1f as 0.1), a whole real with ".0"; NaN and infinity as null, which
// reads back as NaN. Texts that are not valid UTF-8 are written with U+FFFD.
// Reading ignores unknown members, leaves missing ones as they are, and accepts
// for an integer member only a whole number that fits.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonScan.h"

// Expands to `one(Type, field)` for each field, separated by commas.
#define DV_JSON_PARENS ()
#define DV_JSON_EXPAND(...) DV_JSON_EXPAND3(DV_JSON_EXPAND3(DV_JSON_EXPAND3(DV_JSON_EXPAND3(__VA_ARGS__))))
#define DV_JSON_EXPAND3(...) DV_JSON_EXPAND2(DV_JSON_EXPAND2(DV_JSON_EXPAND2(DV_JSON_EXPAND2(__VA_ARGS__))))
#define DV_JSON_EXPAND2(...) DV_JSON_EXPAND1(DV_JSON_EXPAND1(DV_JSON_EXPAND1(DV_JSON_EXPAND1(__VA_ARGS__))))
#define DV_JSON_EXPAND1(...) __VA_ARGS__
#define DV_JSON_FOR_EACH(one, Type, ...) __VA_OPT__(DV_JSON_EXPAND(DV_JSON_FOR_EACH_STEP(one, Type, __VA_ARGS__)))
#define DV_JSON_FOR_EACH_STEP(one, Type, field, ...) \
  one(Type, field) __VA_OPT__(, DV_JSON_FOR_EACH_AGAIN DV_JSON_PARENS(one, Type, __VA_ARGS__))
#define DV_JSON_FOR_EACH_AGAIN() DV_JSON_FOR_EACH_STEP
#define DV_JSON_FIELD(Type, field) ::engine::json_detail::Field{#field, &Type::field}

// The field list (found by ADL through a pointer to the record), and nlohmann's
// to_json/from_json so a record can also sit inside a hand-built ordered_json.
// from_json throws nlohmann's type_error like nlohmann's own readers; use
// FromJson/FromJsonOverwrite for reads that never throw.
#define DV_JSON_RECORD(Type, ...)                                                       \
  [[maybe_unused]] inline auto DvJsonRecordFields(const Type*) {                        \
    return std::make_tuple(DV_JSON_FOR_EACH(DV_JSON_FIELD, Type, __VA_ARGS__));         \
  }                                                                                     \
  [[maybe_unused]] inline void to_json(::nlohmann::ordered_json& json, const Type& value) { \
    ::engine::json_detail::Write(json, value);                                          \
  }                                                                                     \
  [[maybe_unused]] inline void from_json(const ::nlohmann::ordered_json& json, Type& value) { \
    ::engine::json_detail::ReadOrThrow(json, value);                                    \
  }

namespace engine {

// Compact text of any tree, with every real in its shortest form (nlohmann's
// own dump sometimes writes 17 digits where fewer read back the same).
std::string DumpJson(const OrderedJson& json);

template <json_detail::Record T>
OrderedJson ToJsonValue(const T& record) {
  OrderedJson json;
  json_detail::Write(json, record);
  return json;
}

// The same text as DumpJson(ToJsonValue(record)).
template <json_detail::Record T>
std::string ToJson(const T& record) {
  std::string out;
  json_detail::WriteCompact(out, record);
  return out;
}

// Present members replace fields, missing ones keep their current values. All
// or nothing: for text that is not a JSON object, or any member of the wrong
// type (an integer member given 1.5 or a number that does not fit, a text
// given a number, ...) the record is left untouched and false is returned.
template <json_detail::Record T>
bool FromJsonOverwrite(std::string_view text, T& record) {
  try {
    if (!JsonNestingWithin(text)) return false;
    {
      T value = record;
      if (json_detail::ScanRecord(text, value)) {
        record = std::move(value);
        return true;
      }
    }
    std::optional<OrderedJson> json = json_detail::Parse(text);
    if (!json || !json->is_object()) return false;
    T value = record;
    if (!json_detail::Read(*json, value)) return false;
    record = std::move(value);
    return true;
  } catch (const OrderedJson::exception&) {
    return false;
  }
}

// A new record with missing members at the record's defaults.
template <json_detail::Record T>
std::optional<T> FromJson(std::string_view text) {
  T record{};
  if (!FromJsonOverwrite(text, record)) return std::nullopt;
  return record;
}

// A list as the object {"Items":[...]}.
template <class T>
std::string ToJsonList(const std::vector<T>& items) {
  std::string out = "{\"Items\":";
  json_detail::WriteCompact(out, items);
  out += '}';
  return out;
}

// nullopt for anything but an object whose "Items" (if present) is an array
// of well-formed items; a missing "Items" is an empty list.
template <class T>
std::optional<std::vector<T>> FromJsonList(std::string_view text) {
  try {
    std::optional<OrderedJson> json = json_detail::Parse(text);
    if (!json || !json->is_object()) return std::nullopt;
    std::vector<T> items;
    if (auto it = json->find("Items"); it != json->end() && !json_detail::Read(*it, items)) return std::nullopt;
    return items;
  } catch (const OrderedJson::exception&) {
    return std::nullopt;
  }
}

// For a test per record: true when the fields are listed in the order they are
// declared (compares their addresses in a default record).
template <json_detail::Record T>
bool JsonFieldsInDeclarationOrder() {
  const T record{};
  const char* previous = nullptr;
  bool ordered = true;
  json_detail::ForEachField<T>([&](const auto& field) {
    const char* address = reinterpret_cast<const char*>(&(record.*field.member));
    if (previous && !std::less<const char*>()(previous, address)) ordered = false;
    previous = address;
  });
  return ordered;
}

}  // namespace engine
