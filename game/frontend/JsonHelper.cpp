#include "game/frontend/JsonHelper.h"

#include "engine/json/Json.h"

namespace dv {

std::string JsonHelper::ToJson(const std::vector<int>& array) { return engine::ToJsonList(array); }

std::optional<std::vector<int>> JsonHelper::FromJson(std::string_view json) {
  // The engine reads an object without "Items" as an empty list; here it is no
  // list, so that a stray "{}" is not taken for "nothing owned".
  std::optional<engine::OrderedJson> parsed = engine::json_detail::Parse(json);
  if (!parsed || !parsed->is_object() || !parsed->contains("Items")) return std::nullopt;
  return engine::FromJsonList<int>(json);
}

}  // namespace dv
