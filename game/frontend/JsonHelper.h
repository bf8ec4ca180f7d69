#pragma once
// Lists of integers as the JSON object {"Items":[...]}: the form of the owned
// hat and pet lists kept in the enciphered preferences.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dv {

class JsonHelper {
 public:
  static std::string ToJson(const std::vector<int>& array);
  // nullopt for "null" (nothing stored yet) and for any text that is not an
  // object whose "Items" is an array of integers: such a text comes from the
  // preference store or the cloud and is read as no list at all.
  static std::optional<std::vector<int>> FromJson(std::string_view json);
};

}  // namespace dv
