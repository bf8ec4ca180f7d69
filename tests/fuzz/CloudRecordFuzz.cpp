// The cloud record: a downloaded saved game is outside input. Whatever it holds,
// writing it back must leave every entry readable in its own form: a balance,
// day or time still a decimal integer, an owned list still "null" or a list.
#include <charconv>
#include <string>

#include "FuzzSupport.h"
#include "engine/json/Json.h"
#include "engine/storage/Prefs.h"
#include "game/core/save/CloudSaveData.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/frontend/JsonHelper.h"

namespace {

bool IsDecimalInt(const std::string& text) {
  int value = 0;
  auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && stop == text.data() + text.size();
}

void ExpectDecimal(const std::string& what, const std::string& text) {
  if (!IsDecimalInt(text)) dvfuzz::Broken(what + " was left as " + text);
}

void ExpectList(const std::string& what, const std::string& text) {
  if (text != "null" && !dv::JsonHelper::FromJson(text)) dvfuzz::Broken(what + " was left as " + text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dvfuzz::Init();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<dv::CloudSaveData> record = engine::FromJson<dv::CloudSaveData>(dvfuzz::Text(data, size));
  if (!record) return 0;
  int calls = 0;
  record->UpdatePlayerPrefs([&] { ++calls; });
  if (calls != 1) dvfuzz::Broken("the function after the write-back ran " + std::to_string(calls) + " times");

  dv::CloudSaveData after;
  after.UpdateData();
  ExpectDecimal("the rubies", after.rubyAmount);
  ExpectDecimal("the credit", after.creditAmount);
  ExpectDecimal("the coin total", after.accrueTotalCoin);
  for (const std::string& day : after.levelDay) ExpectDecimal("a level's days", day);
  for (const std::string& time : after.levelTime) ExpectDecimal("a level's time", time);
  ExpectList("the hat list", after.hatIsOpen);
  ExpectList("the pet list", after.petIsOpen);
  // A second write-back of what the device now holds changes nothing.
  const std::string once = engine::ToJson(after);
  after.UpdatePlayerPrefs([] {});
  dv::CloudSaveData twice;
  twice.UpdateData();
  if (engine::ToJson(twice) != once) dvfuzz::Broken("writing the device's own record back changed it");
  engine::PlayerPrefs::DeleteAll();
  return 0;
}
