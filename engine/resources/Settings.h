#pragma once
// The app's settings: values that belong to a build and its registrations rather
// than to the code (the cipher key strings, the games service's achievement and
// leaderboard ids, the advertising and analytics ids, the links).
//
// They come from AssetsPath()/settings.json, one flat JSON object of named
// values. A file named in $DELVESTEAD_SETTINGS replaces, for that run, the
// values it holds; Override replaces one value for the rest of the run (the
// app's flags, tests). A file that is missing, not JSON or not an object is
// reported in the log and adds nothing. A getter whose value is absent or of
// another type answers its default.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonCodec.h"

namespace engine {

class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";
  static constexpr const char* kOverrideVariable = "DELVESTEAD_SETTINGS";

  static bool Has(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  // A whole number; a real or a number outside the range answers the default.
  static int64_t GetInt(std::string_view key, int64_t defaultValue = 0);
  static double GetFloat(std::string_view key, double defaultValue = 0.0);
  static bool GetBool(std::string_view key, bool defaultValue = false);
  // An array of texts; anything else (or an array holding a non-text) answers an empty list.
  static std::vector<std::string> GetStringList(std::string_view key);
  // The value as it stands, of any kind; null when absent.
  static OrderedJson GetJson(std::string_view key);

  static void Override(std::string key, OrderedJson value);

  // Forgets the overrides and what was read; the next getter reads the files again.
  static void Reset();
};

}  // namespace engine
