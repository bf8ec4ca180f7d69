/*
 * Tests the store that holds five level records and one custom record in memory, each with a file
 * of its own in the data folder. StartRun stands for a program start: it clears the world and
 * makes a new store, which reads the files as it comes up; SaveData and SaveCustomData then write
 * a record as it stands in memory. A file is JSON, enciphered under a key from the settings and
 * written as one line of Base64. The tests put files in place before StartRun or change records
 * after it, then compare bytes or JSON.
 */
#include "game/core/save/SaveDataMngr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/crypto/Crypto.h"
#include "engine/json/Json.h"
#include "engine/resources/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "support/Headless.h"

namespace dv {
namespace {

// The JSON of a new record, field by field in the order the slot files keep.
const std::string kNewRecordJson =
    R"({"startVersion":-1,"modeType":-1,"customSetting":{"mapIndex":0,"dayTime":0,"nightTime":0,"naturalPer":0,)"
    R"("rockPer":0,"meteorAmount":0,"whiteAntsPer":0,"rainingTime":0,"rainNextTime":0,"deductHeat":0.0,)"
    R"("deductHunger":0.0,"deductWater":0.0,"animalAmount":0,"zombieDifficulty":0,"zombiePowerUP":false,)"
    R"("caveMobAmount":0},"saved":false,"levelIndex":-1,"time":0.0,"dayCount":1,"totalCoin":0,"growBeard":false,)"
    R"("nextGrowBeardDay":0,"revivalAmount":0,"rubyRevivalCount":0,"bankLimitType":0,"bankCurAmount":0,)"
    R"("mapPositions":[],"waterList":[],"specialBoxAmount":0,"fallMeteor":false,"buildObjs":[],"naturalObjs":[],)"
    R"("farmObjs":[],"plantObjs":[],"torchObjPos":[],"installConsumObjPos":[],"storageItemList":[],"homeIndex":-1,)"
    R"("altarIndex":-1,"armorID":[],"armorDur":[],"invenItems":[],"actorIndex":0,)"
    R"("playerPos":{"x":0.0,"y":0.0,"z":0.0},"hp":0.0,"hunger":0.0,"heat":0.0,"water":0.0,"poo":0.0,)"
    R"("hatIndex":-1,"petIndex":-1,"calledBoss":false,"bossPos":{"x":0.0,"y":0.0,"z":0.0},"timeRemaining":0.0,)"
    R"("isFactionFlag":false,"factionFlagPos":{"x":0.0,"y":0.0,"z":0.0},"factionIDs":[],"curZoneIndex":0,)"
    R"("unicornPos":{"x":1.0,"y":1.0,"z":1.0},"caveRockPos":{"x":1.0,"y":1.0,"z":1.0},"openedCaveRock":false})";

// A record in which every field differs from a new record's.
SaveData Filled(int level) {
  // Level 9 is no level slot: it asks for the custom record, which has modeType 1 and levelIndex
  // 3, the same as its mapIndex.
  SaveData r;
  r.startVersion = 1;
  r.modeType = level == 9 ? 1 : 0;
  r.customSetting = CustomSaveData::DefaultSetting();
  r.customSetting.mapIndex = 3;
  r.customSetting.deductWater = 0.1f;
  r.saved = true;
  r.levelIndex = level == 9 ? 3 : level;
  // 3000.7 and the 0.1 below have no exact binary form, so they show whether a float comes back
  // from its text unchanged.
  r.time = 3000.7f;
  r.dayCount = 12;
  r.totalCoin = 4321;
  r.growBeard = true;
  r.nextGrowBeardDay = 15;
  r.revivalAmount = 2;
  r.rubyRevivalCount = 3;
  r.bankLimitType = 1;
  r.bankCurAmount = 250;
  r.mapPositions = {{-40.5f, 0, 12}, {0.1f, 0, -7.25f}};
  r.waterList = {WaterData(3.5f, true), WaterData(0.25f)};
  r.specialBoxAmount = 2;
  r.fallMeteor = true;
  // The fifth argument may be a float or an int: 90.0f ends up in yAxis and leaves numB at 0.
  r.buildObjs = {BuildData(60, {10, 0, 11}, 120.5f, 1, 90.0f), BuildData(49, {3, 0, 4}, 80, 5, 7),
                 BuildData(48, {-2, 0, 9}, 40)};
  r.naturalObjs = {NaturalData(4, {1, 0, 2})};
  r.farmObjs = {NaturalData(30, {5, 0, 6}), NaturalData(31, {7, 0, 8})};
  r.plantObjs = {BuildData(12, {9, 0, 9}, 1)};
  r.torchObjPos = {{2, 0, 3}};
  r.installConsumObjPos = {NaturalData(90, {4, 0, 4}), NaturalData(165, {6, 0, 1})};
  // Fourteen places, where -1 as the first number marks an empty one; only place 0 holds
  // something.
  std::vector<std::array<int, 2>> places(14, {-1, 0});
  std::vector<std::array<float, 2>> wear(14, {0, 0});
  places[0] = {7, 5};
  wear[0] = {10, 0.5f};
  r.storageItemList = {ItemDataList(places, wear)};
  r.homeIndex = 2;
  r.altarIndex = 0;
  r.armorID = {70, -1};
  r.armorDur = {33.3f, 0};
  // The blank item in the middle has to keep its place, or the one after it would move up.
  r.invenItems = {ItemData(1, 20, 0, 0), ItemData(), ItemData(55, 1, 5, 99.5f)};
  r.actorIndex = 4;
  r.playerPos = {123.25f, 0.5f, -80};
  r.hp = 95.5f;
  r.hunger = 60;
  r.heat = 70.125f;
  r.water = 40;
  r.poo = 12;
  r.hatIndex = 43;
  r.petIndex = 48;
  r.calledBoss = true;
  r.bossPos = {50, 0, 50};
  r.timeRemaining = 179.5f;
  r.isFactionFlag = true;
  r.factionFlagPos = {-60, 0, 20};
  r.factionIDs = {NaturalData(41, {0, 0, 0})};
  r.curZoneIndex = 2;
  r.unicornPos = {30, 0, -30};
  r.caveRockPos = {-15, 0, 45};
  r.openedCaveRock = true;
  return r;
}

class SaveDataStore : public dvtest::Headless {
 protected:
  // The hook and the setting overrides outlive a test object, so they are cleared here even when
  // an assertion has ended the test early.
  void TearDown() override {
    engine::SetAtomicWriteHookForTests(nullptr);
    engine::Settings::Reset();
    Headless::TearDown();
  }

  // A new run: the store of the last one is gone and a new one reads the files.
  SaveDataMngr* StartRun() {
    // The reset destroys the last store, so a pointer from before this call must not be used
    // again; tests take the one returned.
    engine::World::Get().Reset();
    auto* store = engine::GameObject::Create("SaveDataMngr")->AddComponent<SaveDataMngr>();
    EXPECT_EQ(SaveDataMngr::instance, store);
    return store;
  }

  std::filesystem::path Slot(const std::string& name) const { return dataDir() / name; }
  std::optional<std::string> Bytes(const std::string& name) const { return engine::ReadAllText(Slot(name)); }
  // Binary mode keeps line breaks as given, and the temporary stream closes at the end of the
  // statement, so the bytes are written out before a store reads them.
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Slot(name), std::ios::binary) << bytes;
  }
  // A slot file as the store writes one, holding the given text.
  std::string Enciphered(const std::string& text) const {
    // The key string is read at each call, so a text has to be enciphered before a test overrides
    // the setting. Its MD5 digest is the cipher key.
    const std::string key = engine::Settings::GetString(SaveDataMngr::kEncryptKeySetting);
    return engine::Base64Encode(engine::TripleDesEncrypt(engine::Md5(key), text)) + "\n";
  }
};

bool LettersAndDigits(const std::string& text) {
  // isalnum is undefined for most negative values, hence the unsigned char.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

TEST_F(SaveDataStore, FirstStartWithoutFilesGivesSixNewRecordsNotSaved) {
  SaveDataMngr* store = StartRun();
  ASSERT_EQ(store->SaveDataList.size(), 5u);
  for (const SaveData& record : store->SaveDataList) EXPECT_EQ(engine::ToJson(record), kNewRecordJson);
  EXPECT_EQ(engine::ToJson(store->customSaveData), kNewRecordJson);
  // The order of the fields in the JSON must stay that of their declaration, as the text compared
  // above has it.
  EXPECT_TRUE(engine::JsonFieldsInDeclarationOrder<SaveData>());
  EXPECT_TRUE(engine::JsonFieldsInDeclarationOrder<CustomSaveData>());
  EXPECT_TRUE(std::filesystem::is_empty(dataDir())) << "reading creates no file";
}

TEST_F(SaveDataStore, FileIsOneLineOfBase64OfTheEncipheredJson) {
  SaveDataMngr* store = StartRun();
  EXPECT_EQ(store->SAVEDATA_ENCRYPT_KEY.size(), 19u);
  EXPECT_TRUE(LettersAndDigits(store->SAVEDATA_ENCRYPT_KEY));

  // SaveData writes the record as it is and does not mark it saved: the text in the file still has
  // saved false. Setting that flag is up to the caller.
  ASSERT_TRUE(store->SaveData(2));
  const std::optional<std::string> file = Bytes("DVSave2.txt");
  ASSERT_TRUE(file);
  EXPECT_EQ(*file, Enciphered(kNewRecordJson));
  // Deciphered with the primitives alone, independent of the store.
  std::string line = file->substr(0, file->size() - 1);
  auto plain = engine::TripleDesDecrypt(engine::Md5(store->SAVEDATA_ENCRYPT_KEY), *engine::Base64Decode(line));
  EXPECT_EQ(plain, kNewRecordJson);

  // Equal records give equal files, which the byte comparisons in the other tests rest on.
  ASSERT_TRUE(store->SaveData(2));
  EXPECT_EQ(Bytes("DVSave2.txt"), file) << "the cipher has no random part";

  // The custom file is number 0 whatever map the setting names, 2 here.
  store->customSaveData.customSetting.mapIndex = 2;
  store->customSaveData.levelIndex = 2;
  ASSERT_TRUE(store->SaveCustomData());
  EXPECT_TRUE(std::filesystem::exists(Slot("DVCustom0.txt")));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir())) names.push_back(entry.path().filename());
  // A folder is listed in no fixed order. The exact list also shows that no temporary file stays
  // behind.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"DVCustom0.txt", "DVSave2.txt"}));
}

TEST_F(SaveDataStore, EveryRecordRoundTripsThroughItsFile) {
  SaveDataMngr* store = StartRun();
  for (int level = 0; level < 5; ++level) store->SaveDataList[level] = Filled(level);
  store->customSaveData = Filled(9);
  for (int level = 0; level < 5; ++level) ASSERT_TRUE(store->SaveData(level));
  ASSERT_TRUE(store->SaveCustomData());
  std::vector<std::optional<std::string>> written;
  for (int level = 0; level < 5; ++level) written.push_back(Bytes(SaveDataMngr::SlotFileName(level)));
  written.push_back(Bytes("DVCustom0.txt"));

  store = StartRun();
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(engine::ToJson(store->SaveDataList[level]), engine::ToJson(Filled(level))) << "level " << level;
  }
  EXPECT_EQ(engine::ToJson(store->customSaveData), engine::ToJson(Filled(9)));
  const SaveData& read = store->SaveDataList[1];
  // Compared exactly: the same float must return, not one close to it.
  EXPECT_EQ(read.time, 3000.7f);
  EXPECT_EQ(read.mapPositions[1].x, 0.1f);
  EXPECT_EQ(read.buildObjs[0].numA, 1);
  EXPECT_EQ(read.buildObjs[0].yAxis, 90.0f);
  EXPECT_EQ(read.buildObjs[0].numB, 0);
  EXPECT_EQ(read.storageItemList[0].itemsData.size(), 14u);
  EXPECT_EQ(read.storageItemList[0].itemsData[13].itemID, -1);

  // Writing what was read must give the first bytes again, so nothing is lost or reordered on the
  // way in.
  for (int level = 0; level < 5; ++level) ASSERT_TRUE(store->SaveData(level));
  ASSERT_TRUE(store->SaveCustomData());
  for (int level = 0; level < 5; ++level) EXPECT_EQ(Bytes(SaveDataMngr::SlotFileName(level)), written[level]);
  EXPECT_EQ(Bytes("DVCustom0.txt"), written[5]);
}

TEST_F(SaveDataStore, RemovedSlotReadsBackNotSavedWithItsClearedValues) {
  SaveDataMngr* store = StartRun();
  store->SaveDataList[0] = Filled(0);
  // RemoveData keeps the file and writes the cleared record itself, so no SaveData is needed
  // before the next run.
  store->RemoveData(0);
  store->customSaveData = Filled(9);
  store->RemoveCustomData();

  store = StartRun();
  for (const SaveData* record : {&store->SaveDataList[0], &store->customSaveData}) {
    // A cleared record is not the same as a new one: the custom setting stays, startVersion is 1,
    // and rubyRevivalCount is 1 where Filled had 3 and a new record has 0.
    SaveData expected;
    expected.startVersion = 1;
    expected.customSetting = Filled(0).customSetting;
    expected.rubyRevivalCount = 1;
    EXPECT_FALSE(record->saved);
    EXPECT_EQ(engine::ToJson(*record), engine::ToJson(expected));
  }
  const std::string json = engine::ToJson(store->SaveDataList[0]);
  for (const char* empty : {R"("mapPositions":[])", R"("armorID":[])", R"("armorDur":[])"})
    EXPECT_NE(json.find(empty), std::string::npos) << empty;
}

TEST_F(SaveDataStore, MembersMissingFromTheFileKeepNewRecordValues) {
  // Only x is given, so y and z stay 0; laterField is no member of the record and is passed over.
  // levelIndex is missing and stays -1.
  Put("DVSave4.txt", Enciphered(R"({"saved":true,"dayCount":7,"playerPos":{"x":5.0},"laterField":[1,2]})"));
  Put("DVSave0.txt", Enciphered(R"({"saved":true,"levelIndex":0})") + "second line is never read\n");
  SaveDataMngr* store = StartRun();

  SaveData expected;
  expected.saved = true;
  expected.dayCount = 7;
  expected.playerPos = {5, 0, 0};
  EXPECT_EQ(engine::ToJson(store->SaveDataList[4]), engine::ToJson(expected));
  EXPECT_TRUE(store->SaveDataList[0].saved);
  EXPECT_EQ(store->SaveDataList[0].levelIndex, 0);
}

TEST_F(SaveDataStore, DamagedFilesAreEmptySlotsAndAreKeptAsideUntouched) {
  // For the padding case: the last byte, H, is 72, while padding for blocks of 8 bytes ends in a
  // value from 1 to 8.
  const std::string key = engine::Settings::GetString(SaveDataMngr::kEncryptKeySetting);
  // One enciphered block of "ABCDEFGH" with nothing after it: it deciphers, but
  // its last byte is no padding.
  const std::string badPadding =
      engine::Base64Encode(engine::TripleDesEncrypt(engine::Md5(key), "ABCDEFGH").substr(0, 8)) + "\n";
  // Under the wrong key the text comes out as noise, which fails at the padding or, by luck, not
  // before the JSON.
  const std::string otherKey =
      engine::Base64Encode(engine::TripleDesEncrypt(engine::Md5("AnotherKeyString123"), kNewRecordJson)) + "\n";
  struct Case {
    const char* what;
    std::optional<std::string> bytes;  // nullopt: no file at all
  };
  // Just the first line counts, so the cut line gives QUJD, the 3 bytes ABC, and the rest of the 8
  // is lost. 99999999999 is above the 32-bit limit of 2147483647. The deep arrays sit in an
  // unknown member, so even passing over a value has to survive depths at which plain recursion
  // could run out of stack.
  const Case cases[] = {
      {"missing", std::nullopt},
      {"empty", ""},
      {"an empty line", "\n"},
      {"not Base64", "this is not base64!\n"},
      {"a line cut short by a line break", "QUJD\nREVGR0g=\n"},
      {"not a whole number of blocks", engine::Base64Encode("12345") + "\n"},
      {"bad padding", badPadding},
      {"under another key string", otherKey},
      {"not JSON", Enciphered(R"({"saved":true,"dayCount":)")},
      {"JSON that is no object", Enciphered(R"([{"saved":true}])")},
      {"a member of the wrong type", Enciphered(R"({"saved":true,"dayCount":"seven"})")},
      {"an integer member given a fraction", Enciphered(R"({"saved":true,"levelIndex":1.5})")},
      {"an integer member out of range", Enciphered(R"({"saved":true,"totalCoin":99999999999})")},
      {"arrays nested 200,000 deep",
       Enciphered(R"({"x":)" + std::string(200000, '[') + "1" + std::string(200000, ']') + R"(,"saved":true})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Copies from the row before must go, or this row's file would get a name ending in -2.
    for (const char* name : {"DVSave3.txt", "DVCustom0.txt", "DVSave3.txt.damaged", "DVCustom0.txt.damaged"})
      std::filesystem::remove(Slot(name));
    if (c.bytes) {
      Put("DVSave3.txt", *c.bytes);
      Put("DVCustom0.txt", *c.bytes);
    }
    Put("DVSave4.txt", Enciphered(R"({"saved":true,"dayCount":9})"));

    SaveDataMngr* store = StartRun();
    EXPECT_EQ(engine::ToJson(store->SaveDataList[3]), kNewRecordJson);
    EXPECT_EQ(engine::ToJson(store->customSaveData), kNewRecordJson);
    EXPECT_EQ(store->SaveDataList[4].dayCount, 9) << "reading goes on with the next file";
    // A file that holds something but no slot is kept aside, byte for byte, where
    // the next save of the slot cannot replace it; nothing else is moved.
    const bool holdsSomething = c.bytes && !c.bytes->empty() && c.bytes->front() != '\n';
    for (const char* name : {"DVSave3.txt", "DVCustom0.txt"}) {
      SCOPED_TRACE(name);
      // A damaged file is moved, not copied, so its old name is free afterwards.
      EXPECT_EQ(Bytes(std::string(name) + ".damaged"), holdsSomething ? c.bytes : std::nullopt);
      EXPECT_EQ(Bytes(name), holdsSomething ? std::nullopt : c.bytes);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(Slot("DVSave4.txt.damaged")));
}

TEST_F(SaveDataStore, ADamagedSlotSurvivesTheNextSaveAndEachOneGetsItsOwnCopy) {
  const std::string first = Enciphered(R"({"saved":true,"dayCount":)");
  const std::string second = "this is not base64!\n";
  Put("DVSave2.txt", first);
  SaveDataMngr* store = StartRun();
  EXPECT_FALSE(store->SaveDataList[2].saved) << "the slot still reads empty";
  EXPECT_TRUE(LoggedContaining("DVSave2.txt does not read as a slot; the slot is empty; the file is kept as "
                               "DVSave2.txt.damaged"));
  store->SaveDataList[2].saved = true;
  ASSERT_TRUE(store->SaveData(2));
  EXPECT_EQ(Bytes("DVSave2.txt.damaged"), first);

  // The name ending in .damaged is taken by now, so this file's copy gets -2 and the first is not
  // overwritten.
  Put("DVSave2.txt", second);
  // From here on store points to a destroyed object; what follows looks at files alone.
  StartRun();
  EXPECT_EQ(Bytes("DVSave2.txt.damaged"), first);
  EXPECT_EQ(Bytes("DVSave2.txt.damaged-2"), second);
  EXPECT_FALSE(std::filesystem::exists(Slot("DVSave2.txt")));
}

TEST_F(SaveDataStore, FailedWriteAnswersFalseAndLeavesTheOldFile) {
  SaveDataMngr* store = StartRun();
  store->SaveDataList[1] = Filled(1);
  ASSERT_TRUE(store->SaveData(1));
  const std::optional<std::string> old = Bytes("DVSave1.txt");

  // The file has 12 and memory 13, so the two can be told apart after the failed write.
  store->SaveDataList[1].dayCount = 13;
  // The new file is complete but cannot be put in place.
  engine::SetAtomicWriteHookForTests([](const std::filesystem::path& temporary) {
    std::filesystem::remove(temporary);
  });
  EXPECT_FALSE(store->SaveData(1));
  // Cleared at once, or the writes below would fail for this reason and not their own.
  engine::SetAtomicWriteHookForTests(nullptr);
  EXPECT_EQ(Bytes("DVSave1.txt"), old);
  EXPECT_EQ(store->SaveDataList[1].dayCount, 13) << "the record in memory keeps what was written into it";

  // A folder where the slot file belongs.
  std::filesystem::create_directory(Slot("DVSave2.txt"));
  EXPECT_FALSE(store->SaveData(2));
  EXPECT_TRUE(std::filesystem::is_directory(Slot("DVSave2.txt")));

  // A data folder that cannot be made.
  Put("blocker", "a file, not a folder");
  // A path through a plain file cannot become a folder. dataDir() is set again before the next
  // run, which has to read the real files.
  engine::SetPersistentDataPath(dataDir() / "blocker" / "data");
  EXPECT_FALSE(store->SaveCustomData());
  engine::SetPersistentDataPath(dataDir());

  store = StartRun();
  EXPECT_EQ(store->SaveDataList[1].dayCount, 12) << "the next run reads the last good save";
  EXPECT_TRUE(store->SaveDataList[1].saved);
}

TEST_F(SaveDataStore, IndexOutsideTheLevelSlotsIsRefused) {
  SaveDataMngr* store = StartRun();
  for (int index : {-1, 5, 1000}) {
    EXPECT_FALSE(store->SaveData(index));
    // RemoveData's effect is looked for in the folder: it stays empty, so no file was written for
    // these indexes.
    store->RemoveData(index);
  }
  EXPECT_TRUE(std::filesystem::is_empty(dataDir()));
}

TEST_F(SaveDataStore, WithoutItsKeySettingNoSlotIsReadOrWritten) {
  Put("DVSave0.txt", Enciphered(R"({"saved":true,"dayCount":30})"));
  const std::optional<std::string> old = Bytes("DVSave0.txt");
  engine::Settings::Override(SaveDataMngr::kEncryptKeySetting, "");
  SaveDataMngr* store = StartRun();
  EXPECT_FALSE(store->SaveDataList[0].saved);
  EXPECT_FALSE(store->SaveData(0));
  // A missing key is not taken for damage: the file keeps its name and bytes, ready for a start
  // with the key back.
  EXPECT_EQ(Bytes("DVSave0.txt"), old);
  EXPECT_TRUE(LoggedContaining(SaveDataMngr::kEncryptKeySetting));

  // Under a different key string the old files are empty slots, kept aside untouched.
  engine::Settings::Override(SaveDataMngr::kEncryptKeySetting, "Different1234567890");
  store = StartRun();
  EXPECT_FALSE(store->SaveDataList[0].saved);
  EXPECT_EQ(Bytes("DVSave0.txt.damaged"), old);
}

// The store as the front end makes it: in the splash scene, which the run may enter again.
TEST_F(SaveDataStore, LivesForTheRunAndATwinDestroysItself) {
  // The scene makes a store each time it loads, so the second visit brings up the twin.
  engine::SceneManager::Register(0, "Splash", [] {
    engine::GameObject::Create("SaveDataMngr")->AddComponent<SaveDataMngr>();
  });
  engine::SceneManager::Register(1, "Lobby", [] { engine::GameObject::Create("LobbyManager"); });
  engine::SceneManager::LoadScene(0);
  SaveDataMngr* first = SaveDataMngr::instance;
  ASSERT_NE(first, nullptr);
  first->SaveDataList[2].dayCount = 21;

  engine::SceneManager::LoadScene(1);
  engine::SceneManager::LoadScene(0);
  // One frame lets the twin's destruction take effect before the stores are counted.
  Frames(1);
  EXPECT_EQ(SaveDataMngr::instance, first);
  EXPECT_EQ(engine::World::Get().FindObjectsOfType<SaveDataMngr>().size(), 1u);
  // Still five records and still 21: the twin neither added records nor read the files over the
  // first one's.
  EXPECT_EQ(first->SaveDataList.size(), 5u);
  EXPECT_EQ(first->SaveDataList[2].dayCount, 21);
}

// The default setting is not the blank one: in a new record the setting is all zeros and false.
TEST_F(SaveDataStore, CustomSettingDefaultsAndItsStoredForm) {
  const CustomSaveData setting = CustomSaveData::DefaultSetting();
  EXPECT_EQ(engine::ToJson(setting),
            R"({"mapIndex":0,"dayTime":2,"nightTime":2,"naturalPer":2,"rockPer":2,"meteorAmount":2,)"
            R"("whiteAntsPer":3,"rainingTime":2,"rainNextTime":2,"deductHeat":0.5,"deductHunger":0.5,)"
            R"("deductWater":0.5,"animalAmount":2,"zombieDifficulty":3,"zombiePowerUP":true,"caveMobAmount":2})");
  std::optional<CustomSaveData> back = engine::FromJson<CustomSaveData>(engine::ToJson(setting));
  ASSERT_TRUE(back);
  EXPECT_EQ(engine::ToJson(*back), engine::ToJson(setting));
}

}  // namespace
}  // namespace dv
