/*
 * Answers named settings from one in-memory table that is filled from JSON files on the first
 * lookup. The typed getters all go through Lookup, which takes stateMutex, loads the files if that
 * has not happened yet, picks an override before a file value and hands out a copy once the kind
 * fits. Override and Reset change the same state under the same mutex, so they may be called
 * before, between or after lookups.
 */
#include "engine/resources/Settings.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>

#include "engine/core/Log.h"
#include "engine/resources/Assets.h"
#include "engine/storage/FileIO.h"

namespace engine {
namespace {

// Read and written only under stateMutex. Overrides sit apart from the file values, so loading the
// files later cannot wipe an override set before the first lookup.
struct State {
  bool loaded = false;
  OrderedJson values = OrderedJson::object();
  OrderedJson overrides = OrderedJson::object();
  std::set<std::string, std::less<>> reportedKeys;
};

std::mutex stateMutex;
State state;

// Log lines are gathered while the lock is held and written after it is
// released, so a log sink that reads a setting cannot deadlock.
struct Report {
  LogLevel level;
  std::string text;
};

// Needs stateMutex held, as it writes state.values. Merging is by top-level key only:
// {"a":{"x":1}} read after {"a":{"y":2}} leaves "a" as {"x":1}.
void MergeFile(const std::filesystem::path& path, std::vector<Report>& reports) {
  std::optional<std::string> text = ReadAllText(path);
  if (!text) {
    reports.push_back({LogLevel::Error, "settings: cannot read " + path.string() + "; its values are not used"});
    return;
  }
  std::optional<OrderedJson> json = json_detail::Parse(*text);
  if (!json || !json->is_object()) {
    reports.push_back({LogLevel::Error, "settings: " + path.string() +
                                            " is not a JSON object of named values; its values are not used"});
    return;
  }
  for (auto& [key, value] : json->items()) state.values[key] = value;
}

void EnsureLoaded(std::vector<Report>& reports) {
  if (state.loaded) return;
  // Set before the files are read, so a missing or broken file is reported once and not read again
  // at each lookup.
  state.loaded = true;
  state.values = OrderedJson::object();
  MergeFile(AssetsPath() / Settings::kFileName, reports);
  if (const char* file = std::getenv(Settings::kOverrideVariable); file && *file) MergeFile(file, reports);
}

void Flush(const std::vector<Report>& reports) {
  for (const Report& report : reports) {
    if (report.level == LogLevel::Error) {
      Log::Error(report.text);
    } else {
      Log::Warning(report.text);
    }
  }
}

// The value under `key` if `accepts` takes it; a value of the wrong kind is
// reported once per key and reads as absent.
template <class Accepts>
std::optional<OrderedJson> Lookup(std::string_view key, const char* kind, Accepts accepts) {
  std::vector<Report> reports;
  std::optional<OrderedJson> found;
  {
    std::lock_guard lock(stateMutex);
    EnsureLoaded(reports);
    const std::string name(key);
    const OrderedJson* value = nullptr;
    // An override hides the file value even when its kind is wrong: with a text override over a
    // file value of 5, GetInt answers its default, not 5.
    if (auto it = state.overrides.find(name); it != state.overrides.end()) {
      value = &*it;
    } else if (auto at = state.values.find(name); at != state.values.end()) {
      value = &*at;
    }
    if (value && accepts(*value)) {
      // Copied under the lock, because Override or Reset may replace the stored value as soon as
      // it is released.
      found = *value;
    } else if (value && state.reportedKeys.insert(name).second) {
      reports.push_back({LogLevel::Warning, "settings: \"" + name + "\" is not " + kind + "; its default is used"});
    }
  }
  Flush(reports);
  return found;
}

}  // namespace

// A stored JSON null counts as present here, while GetJson answers null both for it and for an
// absent key.
bool Settings::Has(std::string_view key) {
  return Lookup(key, "anything", [](const OrderedJson&) { return true; }).has_value();
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
  auto value = Lookup(key, "a text", [](const OrderedJson& v) { return v.is_string(); });
  return value ? value->get<std::string>() : std::string(defaultValue);
}

int64_t Settings::GetInt(std::string_view key, int64_t defaultValue) {
  auto value = Lookup(key, "a whole number", [](const OrderedJson& v) {
    int64_t whole = 0;
    return json_detail::ReadInteger(v, whole);
  });
  // The check in Lookup has already read the number once; it is read again here from the accepted
  // copy.
  int64_t whole = defaultValue;
  if (value) json_detail::ReadInteger(*value, whole);
  return whole;
}

double Settings::GetFloat(std::string_view key, double defaultValue) {
  auto value = Lookup(key, "a number", [](const OrderedJson& v) { return v.is_number(); });
  return value ? value->get<double>() : defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) {
  auto value = Lookup(key, "true or false", [](const OrderedJson& v) { return v.is_boolean(); });
  return value ? value->get<bool>() : defaultValue;
}

// One item of another kind rejects the whole list: ["a", 1] gives an empty list and a warning, not
// just "a".
std::vector<std::string> Settings::GetStringList(std::string_view key) {
  auto value = Lookup(key, "a list of texts", [](const OrderedJson& v) {
    if (!v.is_array()) return false;
    for (const OrderedJson& item : v)
      if (!item.is_string()) return false;
    return true;
  });
  std::vector<std::string> list;
  if (value)
    for (const OrderedJson& item : *value) list.push_back(item.get<std::string>());
  return list;
}

OrderedJson Settings::GetJson(std::string_view key) {
  auto value = Lookup(key, "anything", [](const OrderedJson&) { return true; });
  return value ? *value : OrderedJson();
}

void Settings::Override(std::string key, OrderedJson value) {
  std::lock_guard lock(stateMutex);
  // Lets a new value of the wrong kind be reported again. It must come before the next line, which
  // moves the key away.
  state.reportedKeys.erase(key);
  state.overrides[std::move(key)] = std::move(value);
}

void Settings::Reset() {
  std::lock_guard lock(stateMutex);
  state = State{};
}

}  // namespace engine
