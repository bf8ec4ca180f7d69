#include "game/frontend/JsonHelper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace dv {
namespace {

TEST(SecretPrefsOwnedList, ListIsAnObjectWithItsFlagsInItems) {
  const std::vector<int> owned = {1, 0, 0, 1, 1};
  EXPECT_EQ(JsonHelper::ToJson(owned), R"({"Items":[1,0,0,1,1]})");
  EXPECT_EQ(JsonHelper::ToJson({}), R"({"Items":[]})");
  EXPECT_EQ(JsonHelper::FromJson(JsonHelper::ToJson(owned)), owned);
  EXPECT_EQ(JsonHelper::FromJson(R"({"Items":[]})"), std::vector<int>{});
  EXPECT_EQ(JsonHelper::FromJson(R"({"Items":[1,0],"other":true})"), (std::vector<int>{1, 0}));
}

// The list comes back from the preference store or the cloud: anything but the
// list form is no list, never a crash or a list of guesses.
TEST(SecretPrefsOwnedList, AnythingButTheListFormIsNoList) {
  const char* texts[] = {"null",          "",
                         "{}",            R"({"Items":null})",
                         R"({"Items":5})", R"({"Items":[1,"0"]})",
                         R"({"Items":[1.5]})", R"({"Items":[4294967296]})",
                         "[1,0,1]",       R"({"Items":[1,0)"};
  for (const char* text : texts) EXPECT_EQ(JsonHelper::FromJson(text), std::nullopt) << text;
}

}  // namespace
}  // namespace dv
