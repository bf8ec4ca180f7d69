/*
 * Checks that a base survives saving and loading. The first test places structures, a plant and
 * small installed objects, lets SaveAll write them to the record, continues the game from slot 0
 * and saves again; both saves must give the same text. The second starts from a slot filled with
 * damaged rows and checks which are dropped and that home, altar and chest contents still find
 * their structures. Order matters throughout, since homeIndex and altarIndex are positions in the
 * list of structures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/building/Door.h"
#include "game/building/HomeSystem.h"
#include "game/building/InstallConsumable.h"
#include "game/building/workshops/Purifier.h"
#include "game/building/workshops/Storage.h"
#include "game/core/save/SaveData.h"
#include "game/world/BossSystem.h"
#include "game/world/PlantScript.h"
#include "game/building/BuildFixture.h"

namespace {

using engine::Vector3;

class BuildSave : public dvtest::BuildFixture {
 protected:
  // Looked up anew on each call, so after a continued game the tests read the record then in use.
  static dv::SaveData& Record() { return *Game().REFSaveData; }
  template <class T>
  static std::string Text(const T& rows) {
    return engine::ToJsonList(rows);
  }
  // Loads slot 0 as a continued game. The slot is prepared before Handover and Play start the
  // level, and a day count of zero is replaced by 2.
  static void Continue() {
    dv::SaveData& slot = Slot(0);
    SavedSlot(slot, slot.dayCount > 0 ? slot.dayCount : 2, slot.time);
    Handover(1, 0);
    Play(0);
    ASSERT_TRUE(Game().loadLevel);
  }
};

TEST_F(BuildSave, ABaseSavedContinuedAndSavedAgainGivesTheSameRecord) {
  NewGameStanding();
  dv::BuildMngr& b = Builder();
  dv::BuildItem* door = Place(Row(54), {10, 0, 10});
  door->RotationBuild();
  door->Hurt(100);
  door->GetComponent<dv::Door>()->FirstSet(true);
  dv::BuildItem* chest = Place(Row(48), {11, 0, 10});
  dv::Item sword = Row(20);
  sword.curDur = 12;
  // Slots 0 and 5 are filled with a gap between them, so the saved rows show that items keep their
  // slot and are not packed together.
  chest->GetComponent<dv::Storage>()->ForceSetSlot(0, Row(5, 7));
  chest->GetComponent<dv::Storage>()->ForceSetSlot(5, sword);
  dv::BuildItem* tent = Place(Row(45), {12, 0, 10});
  DV().homeSystem->ForceSetHome(&tent->gameObject());
  dv::BuildItem* purifier = Place(Row(49), {13, 0, 10});
  purifier->GetComponent<dv::Purifier>()->ForceSetValue(3, 4);
  dv::BuildItem* altar = Place(Row(82), {14, 0, 10});
  dv::BossSystem::instance->curAltarObj = &altar->gameObject();
  Place(Row(60), {200, 0, 10});  // on the line: not saved
  Place(Row(60), {250, 0, 10});  // in a side zone
  b.OnPlantObject(2, {15, 0, 10}, 1);
  b.OnInstallConsumableObject(90, {16, 0, 10});
  b.OnInstallConsumableObject(167, {17, 0, 10});
  b.SaveAll();

  dv::SaveData& save = Record();
  // Seven structures were placed but the two walls at x 200 and 250 are left out. That leaves door
  // 0, chest 1, tent 2, purifier 3 and altar 4, the indices used below.
  ASSERT_EQ(save.buildObjs.size(), 5u);
  EXPECT_EQ(save.buildObjs[0].itemID, 54);
  EXPECT_EQ(save.buildObjs[0].numA, 1);
  EXPECT_NEAR(save.buildObjs[0].yAxis, 90, 1e-3f);
  EXPECT_FLOAT_EQ(save.buildObjs[0].hp, 600);
  EXPECT_EQ(save.buildObjs[2].itemID, 45);
  EXPECT_EQ(save.homeIndex, 2) << "the home is the third";
  EXPECT_EQ(save.buildObjs[3].numA, 3);
  EXPECT_EQ(save.buildObjs[3].numB, 4);
  EXPECT_EQ(save.altarIndex, 4);
  ASSERT_EQ(save.storageItemList.size(), 1u);
  const auto& rows = save.storageItemList[0].itemsData;
  ASSERT_EQ(rows.size(), 14u);
  // An empty slot is written as a row with id -1 and zeros, not omitted: 14 slots less the filled
  // 0 and 5 leave 12.
  int empty = 0;
  for (const dv::ItemData& row : rows)
    if (row.itemID == -1 && row.value == 0 && row.curHp == 0 && row.curDur == 0) ++empty;
  EXPECT_EQ(empty, 12);
  EXPECT_EQ(rows[0].itemID, 5);
  EXPECT_EQ(rows[0].value, 7);
  EXPECT_EQ(rows[5].itemID, 20);
  EXPECT_FLOAT_EQ(rows[5].curDur, 12);
  ASSERT_EQ(save.plantObjs.size(), 1u);
  EXPECT_EQ(save.plantObjs[0].itemID, 2);
  EXPECT_FLOAT_EQ(save.plantObjs[0].hp, 1);
  EXPECT_TRUE(save.torchObjPos.empty());
  ASSERT_EQ(save.installConsumObjPos.size(), 2u);
  // These strings are copies made before loading, so the second save cannot alter what it is
  // compared with. The altar's index is not part of them.
  const std::string first = Text(save.buildObjs) + Text(save.storageItemList) + Text(save.plantObjs) +
                            Text(save.installConsumObjPos) + std::to_string(save.homeIndex);

  Continue();
  dv::BuildMngr& again = Builder();
  ASSERT_EQ(again.buildObjPool.size(), 5u);
  dv::BuildItem* door2 = again.ScriptAt(0);
  EXPECT_NEAR(door2->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_TRUE(door2->GetComponent<dv::Door>()->rustDoor);
  EXPECT_TRUE(door2->GetComponent<dv::Door>()->warningUI->activeSelf());
  EXPECT_FLOAT_EQ(door2->hp, 600);
  EXPECT_TRUE(door2->hpBarObj->activeSelf());
  EXPECT_EQ(DV().homeSystem->homeOBJ.Get(), &again.ScriptAt(2)->gameObject());
  EXPECT_EQ(again.ScriptAt(1)->GetComponent<dv::Storage>()->Items[5].curDur, 12);
  EXPECT_FLOAT_EQ(again.plantObjPool[0]->transform().localScale().x, 2) << "grown once";
  EXPECT_FLOAT_EQ(again.curElec, 0);
  // The tent's tile must be taken again after loading, not just the tent itself restored.
  EXPECT_FALSE(Free({12, 0, 10}));
  // Wiped so that the comparison proves SaveAll works the index out from the home object. A
  // left-over -1 would end the second string differently from the 2 of the first.
  Game().REFSaveData->homeIndex = -1;
  dv::BossSystem::instance->curAltarObj = &again.ScriptAt(4)->gameObject();
  again.SaveAll();
  const std::string second = Text(Record().buildObjs) + Text(Record().storageItemList) + Text(Record().plantObjs) +
                             Text(Record().installConsumObjPos) + std::to_string(Record().homeIndex);
  EXPECT_EQ(second, first);
}

TEST_F(BuildSave, DamagedRecordsAreSkippedWithoutShiftingTheRest) {
  dv::SaveData& slot = SavedSlot(Slot(0), 3, 100);
  // Of these seven rows, those at 2, 4, 5 and 6 are usable and become pool entries 0 to 3.
  slot.buildObjs = {dv::BuildData(999, {10, 0, 10}, 100),       // unknown id
                    dv::BuildData(5, {11, 0, 10}, 100),         // not a structure
                    dv::BuildData(48, {12, 0, 10}, 300),        // a chest
                    dv::BuildData(60, {NAN, 0, 10}, 100),       // a damaged position
                    dv::BuildData(48, {13, 0, 10}, -5),         // a chest without its list, at -5 hp
                    dv::BuildData(45, {14, 0, 10}, 200),        // the home
                    dv::BuildData(82, {15, 0, 10}, 1000)};      // the altar
  std::vector<dv::ItemData> rows(14);
  rows[0] = {5, 3, 0, 0};
  rows[1] = {999, 1, 0, 0};  // an unknown item
  rows[2] = {5, 0, 0, 0};    // no count
  rows[3] = {-7, 2, 0, 0};
  // One list for two chests: the first takes it and the second starts empty.
  slot.storageItemList = {dv::ItemDataList()};
  slot.storageItemList[0].itemsData = rows;
  // Both indices count the rows as saved, bad ones included. Three rows before the home are
  // dropped, so 5 must lead to pool entry 2, and likewise 6 to entry 3.
  slot.homeIndex = 5;
  slot.altarIndex = 6;
  slot.plantObjs = {dv::BuildData(2, {16, 0, 10}, 1), dv::BuildData(500, {17, 0, 10}, 0)};
  slot.torchObjPos = {{18, 0, 10}, {19, 0, 10}};
  slot.installConsumObjPos = {dv::NaturalData(167, {20, 0, 10})};
  Handover(1, 0);
  Play(0);
  dv::BuildMngr& b = Builder();
  ASSERT_EQ(b.buildObjPool.size(), 4u);
  EXPECT_EQ(b.ScriptAt(0)->item.itemID, 48);
  const dv::Storage* chest = b.ScriptAt(0)->GetComponent<dv::Storage>();
  EXPECT_EQ(chest->Items[0].itemID, 5);
  EXPECT_EQ(chest->Items[0].itemValue, 3);
  // Rows 1 to 3 hold an unknown id, a zero count and a negative id. Each becomes an empty slot
  // without disturbing slot 0.
  for (int i = 1; i < 14; ++i) EXPECT_EQ(chest->Items[static_cast<size_t>(i)].itemID, -1) << i;
  EXPECT_FLOAT_EQ(b.ScriptAt(0)->hp, 300);
  EXPECT_FLOAT_EQ(b.ScriptAt(1)->hp, 600) << "a bad hp keeps the table's";
  for (const dv::Item& slotItem : b.ScriptAt(1)->GetComponent<dv::Storage>()->Items) EXPECT_EQ(slotItem.itemID, -1);
  EXPECT_EQ(DV().homeSystem->homeOBJ.Get(), &b.ScriptAt(2)->gameObject());
  EXPECT_EQ(Record().altarIndex, 3) << "rewritten to the altar's pool entry";
  EXPECT_EQ(b.plantObjPool.size(), 1u);
  ASSERT_EQ(b.installConsumablePool.size(), 2u) << "the older form: two torches only";
  for (const auto& torch : b.installConsumablePool) EXPECT_EQ(torch->itemID, 90);
  // Saving moves the older form to the newer one: the two torches go into installConsumObjPos and
  // the old list is left empty.
  b.SaveAll();
  EXPECT_TRUE(Record().torchObjPos.empty());
  EXPECT_EQ(Record().installConsumObjPos.size(), 2u);
}

}  // namespace
