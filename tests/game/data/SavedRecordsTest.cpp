/*
 * Pins down the plain records used for saving: what they hold when nothing is given, which fields
 * a constructor sets, how two grids of numbers become one list, and the exact JSON text they turn
 * into. The tests need no scene and share no state; they build records directly and compare fields
 * or text. The JSON checks run through one helper that goes from record to text, back to a record
 * and to text again, so a renamed, reordered or added field shows up as a changed string.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/data/BuildData.h"
#include "game/data/ItemData.h"
#include "game/data/ItemDataList.h"
#include "game/data/NaturalData.h"
#include "game/data/WaterData.h"

namespace dv {
namespace {

// The id starts at -1 while amounts start at 0, so an unfilled record is recognised by its id and
// not by its amounts.
TEST(SavedRecordsTest, RecordsMadeWithoutArgumentsReadAsEmpty) {
  const ItemData item;
  EXPECT_EQ(item.itemID, -1);
  EXPECT_EQ(item.value, 0);
  EXPECT_EQ(item.curHp, 0.0f);
  EXPECT_EQ(item.curDur, 0.0f);
  EXPECT_TRUE(ItemDataList().itemsData.empty());
  const BuildData build;
  EXPECT_EQ(build.itemID, -1);
  EXPECT_EQ(build.pos, engine::Vector3(0, 0, 0));
  EXPECT_EQ(build.hp, 0.0f);
  EXPECT_EQ(build.numA, 0);
  EXPECT_EQ(build.numB, 0);
  EXPECT_EQ(build.yAxis, 0.0f);
  EXPECT_EQ(NaturalData().itemID, -1);
  EXPECT_EQ(NaturalData().pos, engine::Vector3(0, 0, 0));
  EXPECT_EQ(WaterData().amount, 0.0f);
  EXPECT_FALSE(WaterData().freeze);
  // Missing members read back as these defaults.
  EXPECT_EQ(engine::FromJson<ItemData>("{}")->itemID, -1);
  // One member is present here: reading hp must not disturb the default of the absent id.
  EXPECT_EQ(engine::FromJson<BuildData>(R"({"hp":5})")->itemID, -1);
  EXPECT_EQ(engine::FromJson<NaturalData>("{}")->itemID, -1);
}

TEST(SavedRecordsTest, BuildDataConstructorsFillTheirOwnFieldsOnly) {
  const engine::Vector3 p(3, 0, -7.5f);
  struct Case {
    const char* what;
    BuildData data;
    float hp;
    int numA, numB;
    float yAxis;
  };
  // The last two rows pass five arguments each and differ only in the type of the fifth: the float
  // 90.0f lands in yAxis, the int 5 in numB. Dropping the suffix and decimal point from the door's
  // angle would therefore fill the wrong field.
  const Case cases[] = {
      {"position only", BuildData(60, p), 0, 0, 0, 0},
      {"with hit points", BuildData(60, p, 800), 800, 0, 0, 0},
      {"door", BuildData(54, p, 700, 1, 90.0f), 700, 1, 0, 90},
      {"purifier", BuildData(49, p, 600, 3, 5), 600, 3, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.data.pos, p);
    EXPECT_EQ(c.data.hp, c.hp);
    EXPECT_EQ(c.data.numA, c.numA);
    EXPECT_EQ(c.data.numB, c.numB);
    EXPECT_EQ(c.data.yAxis, c.yAxis);
  }
  const NaturalData natural(43, p);
  EXPECT_EQ(natural.itemID, 43);
  EXPECT_EQ(natural.pos, p);
  EXPECT_EQ(WaterData(2.5f).amount, 2.5f);
  EXPECT_FALSE(WaterData(2.5f).freeze);
  EXPECT_TRUE(WaterData(1, true).freeze);
}

TEST(SavedRecordsTest, ChestListKeepsEveryPlaceInRowOrder) {
  // Both grids have one row per place. The id grid holds itemID and value, the real grid curHp and
  // curDur, and row i of both becomes entry i of the list.
  std::vector<std::array<int, 2>> ids(14, {-1, 0});
  std::vector<std::array<float, 2>> reals(14, {0, 0});
  ids[0] = {5, 12};
  ids[13] = {26, 1};
  reals[13] = {0, 97.5f};
  const ItemDataList chest(ids, reals);
  ASSERT_EQ(chest.itemsData.size(), 14u);
  EXPECT_EQ(chest.itemsData[0].itemID, 5);
  EXPECT_EQ(chest.itemsData[0].value, 12);
  // Empty places stay in the list as -1 entries. If they were skipped, the item of row 13 would
  // move up to entry 1 and lose its place.
  for (size_t i = 1; i < 13; ++i) EXPECT_EQ(chest.itemsData[i].itemID, -1) << i;
  EXPECT_EQ(chest.itemsData[13].itemID, 26);
  EXPECT_EQ(chest.itemsData[13].curDur, 97.5f);

  // A real grid shorter than the id grid cannot be read past its end: those places save zeros.
  const ItemDataList shortReals({{5, 1}, {6, 2}}, {{10, 20}});
  ASSERT_EQ(shortReals.itemsData.size(), 2u);
  EXPECT_EQ(shortReals.itemsData[0].curHp, 10.0f);
  EXPECT_EQ(shortReals.itemsData[1].itemID, 6);
  EXPECT_EQ(shortReals.itemsData[1].curHp, 0.0f);
  EXPECT_EQ(shortReals.itemsData[1].curDur, 0.0f);
}

// Compares text instead of records, so a Record type needs no equality operator. A failed ASSERT
// leaves only this helper, not the test that called it.
template <class Record>
void ExpectRoundTrip(const Record& record, const std::string& expected) {
  EXPECT_TRUE(engine::JsonFieldsInDeclarationOrder<Record>());
  const std::string written = engine::ToJson(record);
  EXPECT_EQ(written, expected);
  const std::optional<Record> read = engine::FromJson<Record>(written);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(engine::ToJson(*read), written);
}

TEST(SavedRecordsTest, JsonRoundTripWithFieldNamesInDeclarationOrder) {
  {
    SCOPED_TRACE("ItemData");
    // Whole floats keep a decimal, so 97 is written as 97.0, while the int fields are written
    // bare.
    ExpectRoundTrip(ItemData(26, 3, 12.5f, 97), R"({"itemID":26,"value":3,"curHp":12.5,"curDur":97.0})");
  }
  {
    SCOPED_TRACE("ItemDataList");
    ExpectRoundTrip(ItemDataList({{5, 12}, {-1, 0}}, {{0, 0}, {0, 0}}),
                    R"({"itemsData":[{"itemID":5,"value":12,"curHp":0.0,"curDur":0.0},)"
                    R"({"itemID":-1,"value":0,"curHp":0.0,"curDur":0.0}]})");
  }
  {
    SCOPED_TRACE("BuildData");
    ExpectRoundTrip(BuildData(54, {1.5f, 0, -20}, 700, 1, 90.0f),
                    R"({"itemID":54,"pos":{"x":1.5,"y":0.0,"z":-20.0},"hp":700.0,"numA":1,"numB":0,"yAxis":90.0})");
  }
  {
    SCOPED_TRACE("NaturalData");
    // The float 0.1f has to come out as the short 0.1, not as the longer digits of its nearest
    // binary value.
    ExpectRoundTrip(NaturalData(43, {10, 0.1f, 4}), R"({"itemID":43,"pos":{"x":10.0,"y":0.1,"z":4.0}})");
  }
  {
    SCOPED_TRACE("WaterData");
    ExpectRoundTrip(WaterData(0.75f, true), R"({"amount":0.75,"freeze":true})");
  }
}

TEST(SavedRecordsTest, DoorComesBackWithItsRustAndRotation) {
  // The float fifth argument sets yAxis, so numB keeps its 0 and must still be 0 after reading.
  const std::string saved = engine::ToJson(BuildData(56, {4, 0, 9}, 1100, 1, 90.0f));
  const std::optional<BuildData> door = engine::FromJson<BuildData>(saved);
  ASSERT_TRUE(door.has_value());
  EXPECT_EQ(door->itemID, 56);
  EXPECT_EQ(door->numA, 1);
  EXPECT_EQ(door->yAxis, 90.0f);
  EXPECT_EQ(door->numB, 0);
}

}  // namespace
}  // namespace dv
