/*
 * Tests a record that carries the player's progress between the device's enciphered preferences
 * and a plain JSON text. UpdateData gathers the preferences into strings, ToJson and
 * FromJsonOverwrite turn the record into text and back, and UpdatePlayerPrefs writes the strings
 * to the preferences and runs the caller's step. The tests start from StoreProgress or an empty
 * store and then look at the text or the preferences.
 */
#include "game/core/save/CloudSaveData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/storage/Prefs.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "support/Headless.h"

namespace dv {
namespace {

using Texts = std::vector<std::string>;

class CloudSaveRecord : public dvtest::Headless {
 protected:
  // The fallback is a value no test stores, so a missing preference cannot pass for a stored "0"
  // or "null".
  static std::string Get(const std::string& name) { return SecretPlayerPrefs::GetString(name, "absent"); }
  static bool Stored(const std::string& name) {
    // Asks the raw preferences, which know the entry by its StoredKey and not by its plain name.
    return engine::PlayerPrefs::HasKey(SecretPlayerPrefs::StoredKey(name));
  }
  // A device with some progress.
  static void StoreProgress() {
    SecretPlayerPrefs::SetString("RubyAmount", "500");
    SecretPlayerPrefs::SetString("CreditAmount", "12000");
    SecretPlayerPrefs::SetString("AccrueTotalCoin", "987654");
    SecretPlayerPrefs::SetString("ActorLocked0", "1");
    SecretPlayerPrefs::SetString("ActorLocked3", "1");
    SecretPlayerPrefs::SetString("BGLocked2", "1");
    SecretPlayerPrefs::SetString("LevelDay1", "12");
    SecretPlayerPrefs::SetString("LevelTime4", "3000");
    SecretPlayerPrefs::SetString("PetIsOpenList", R"({"Items":[1,0,0,1]})");
  }
};

TEST_F(CloudSaveRecord, GathersTheEncipheredPreferencesInPlainText) {
  StoreProgress();
  CloudSaveData record;
  record.UpdateData();
  // Entries that are not stored come out as "0", the first BGLocked as "1" and the hat list as
  // "null". The pet list is JSON inside a string, hence its escaped quotes.
  EXPECT_EQ(engine::ToJson(record),
            R"({"rubyAmount":"500","creditAmount":"12000","accrueTotalCoin":"987654",)"
            R"("actorLocked":["1","0","0","1","0","0","0"],"BGLocked":["1","0","1","0"],)"
            R"("levelDay":["0","12","0","0","0"],"levelTime":["0","0","0","0","3000"],)"
            R"("hatIsOpen":"null","petIsOpen":"{\"Items\":[1,0,0,1]}"})");
}

TEST_F(CloudSaveRecord, DownloadedRecordReplacesTheDevicesValuesThenRunsItsStepOnce) {
  StoreProgress();
  CloudSaveData uploaded;
  uploaded.UpdateData();
  uploaded.rubyAmount = "20";  // lower than the device's 500: it still wins
  uploaded.actorLocked = {"0", "1", "1", "1", "1", "1", "1"};
  uploaded.levelDay[1] = "3";
  uploaded.hatIsOpen = R"({"Items":[1,1]})";
  const std::string text = engine::ToJson(uploaded);

  CloudSaveData downloaded;
  downloaded.UpdateData();
  ASSERT_TRUE(engine::FromJsonOverwrite(text, downloaded));
  EXPECT_EQ(engine::ToJson(downloaded), text);
  // No record here holds this value, so any write to ActorLocked0 would show.
  SecretPlayerPrefs::SetString("ActorLocked0", "device");
  int steps = 0;
  downloaded.UpdatePlayerPrefs([&] { ++steps; });

  EXPECT_EQ(steps, 1);
  EXPECT_EQ(Get("RubyAmount"), "20");
  EXPECT_EQ(Get("ActorLocked6"), "1");
  EXPECT_EQ(Get("ActorLocked0"), "device") << "the first character's flag stays as the device has it";
  EXPECT_EQ(Get("LevelDay1"), "3");
  EXPECT_EQ(Get("LevelTime4"), "3000");
  EXPECT_EQ(Get("HatIsOpenList"), R"({"Items":[1,1]})");

  CloudSaveData again;
  again.UpdateData();
  // The gathered record holds "device" here while the downloaded one still has "0", so this one
  // difference is evened out before comparing.
  again.actorLocked[0] = "0";
  EXPECT_EQ(engine::ToJson(again), engine::ToJson(downloaded)) << "gathered back, the same record";
}

TEST_F(CloudSaveRecord, ArraysWriteTheElementsPresentUpToTheGamesOwn) {
  struct Case {
    const char* what;
    Texts actorLocked;
    Texts levelDay;
    std::vector<std::string> written, notWritten;
  };
  // The game's own counts are 7 and 5, so 6 and 4 are the last indexes written; index 0 of
  // actorLocked is skipped at every length.
  const Case cases[] = {
      {"short", {"1", "1", "1"}, {"4", "5"}, {"ActorLocked1", "ActorLocked2", "LevelDay0", "LevelDay1"},
       {"ActorLocked0", "ActorLocked3", "LevelDay2"}},
      {"empty", {}, {}, {}, {"ActorLocked0", "ActorLocked1", "LevelDay0"}},
      {"longer than the game's",
       Texts(10, "1"),
       Texts(8, "7"),
       {"ActorLocked6", "LevelDay4"},
       {"ActorLocked7", "ActorLocked9", "LevelDay5", "LevelDay7", "LevelDay05"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Names written for the row before would otherwise count as this row's.
    engine::PlayerPrefs::DeleteAll();
    CloudSaveData record;
    record.actorLocked = c.actorLocked;
    record.levelDay = c.levelDay;
    record.UpdatePlayerPrefs({});
    for (const std::string& name : c.written) EXPECT_TRUE(Stored(name)) << name;
    for (const std::string& name : c.notWritten) EXPECT_FALSE(Stored(name)) << name;
  }
}

// The downloaded text is outside input: a value its reader could not take would
// replace the device's good one, so it is skipped.
TEST_F(CloudSaveRecord, ValuesNotInTheirFormLeaveTheDevicesOwn) {
  StoreProgress();
  SecretPlayerPrefs::SetString("HatIsOpenList", R"({"Items":[1]})");
  CloudSaveData record;
  record.UpdateData();
  // The bad values break different rules: letters after the digits, no digits, a number above the
  // 32-bit limit of 2147483647, a fraction where a whole number belongs, and a text inside a list.
  // The good LevelDay1 among them shows that values are judged one by one.
  record.rubyAmount = "12abc";
  record.creditAmount = "";
  record.accrueTotalCoin = "99999999999";
  record.levelTime[4] = "3000.5";
  record.levelDay[1] = "15";
  record.hatIsOpen = R"({"Items":[1,"x"]})";
  record.petIsOpen = "null";
  record.UpdatePlayerPrefs({});

  EXPECT_EQ(Get("RubyAmount"), "500");
  EXPECT_EQ(Get("CreditAmount"), "12000");
  EXPECT_EQ(Get("AccrueTotalCoin"), "987654");
  EXPECT_EQ(Get("LevelTime4"), "3000");
  EXPECT_EQ(Get("LevelDay1"), "15");
  EXPECT_EQ(Get("HatIsOpenList"), R"({"Items":[1]})");
  EXPECT_EQ(Get("PetIsOpenList"), "null") << "\"null\" is the form of nothing owned";
}

}  // namespace
}  // namespace dv
