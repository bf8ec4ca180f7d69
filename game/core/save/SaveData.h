#pragma once
// One save slot: the running game's state as every manager writes its share of
// it. Kept for the whole run inside the save store; the running game holds a
// reference to the store's own record, never a copy.
//
// Everything here may come from a file: an index or id read from it is checked
// by its reader against its table or range before use.
#include <vector>

#include "engine/json/Json.h"
#include "engine/math/Mathf.h"
#include "game/data/BuildData.h"
#include "game/data/ItemData.h"
#include "game/data/ItemDataList.h"
#include "game/data/NaturalData.h"
#include "game/data/WaterData.h"
#include "game/frontend/CustomSaveData.h"

namespace dv {

struct SaveData {
  int startVersion = -1;  // 1 once a normal game has been started in the slot
  int modeType = -1;      // 0 normal game, 1 custom game
  CustomSaveData customSetting;
  bool saved = false;  // holds a game that can be continued
  int levelIndex = -1;
  float time = 0;  // the clock's running time in seconds
  int dayCount = 1;
  int totalCoin = 0;
  bool growBeard = false;
  int nextGrowBeardDay = 0;
  int revivalAmount = 0;
  int rubyRevivalCount = 0;
  int bankLimitType = 0;
  int bankCurAmount = 0;
  std::vector<engine::Vector3> mapPositions;  // each map block after the shuffle
  std::vector<WaterData> waterList;
  int specialBoxAmount = 0;
  bool fallMeteor = false;
  std::vector<BuildData> buildObjs;
  std::vector<NaturalData> naturalObjs;
  std::vector<NaturalData> farmObjs;
  std::vector<BuildData> plantObjs;
  std::vector<engine::Vector3> torchObjPos;  // torches in the older form, emptied at every save
  std::vector<NaturalData> installConsumObjPos;
  std::vector<ItemDataList> storageItemList;
  int homeIndex = -1;   // into buildObjs
  int altarIndex = -1;  // into buildObjs
  std::vector<int> armorID;
  std::vector<float> armorDur;
  std::vector<ItemData> invenItems;
  int actorIndex = 0;
  engine::Vector3 playerPos{0, 0, 0};
  float hp = 0;
  float hunger = 0;
  float heat = 0;
  float water = 0;
  float poo = 0;
  int hatIndex = -1;
  int petIndex = -1;
  bool calledBoss = false;
  engine::Vector3 bossPos{0, 0, 0};
  float timeRemaining = 0;
  bool isFactionFlag = false;
  engine::Vector3 factionFlagPos{0, 0, 0};
  std::vector<NaturalData> factionIDs;
  int curZoneIndex = 0;
  engine::Vector3 unicornPos{1, 1, 1};   // (1, 1, 1): not out
  engine::Vector3 caveRockPos{1, 1, 1};  // (1, 1, 1): none
  bool openedCaveRock = false;

  // Empties the slot after a game over; keeps startVersion and customSetting.
  void Remove();
};
DV_JSON_RECORD(SaveData, startVersion, modeType, customSetting, saved, levelIndex, time, dayCount, totalCoin, growBeard,
               nextGrowBeardDay, revivalAmount, rubyRevivalCount, bankLimitType, bankCurAmount, mapPositions,
               waterList, specialBoxAmount, fallMeteor, buildObjs, naturalObjs, farmObjs, plantObjs, torchObjPos,
               installConsumObjPos, storageItemList, homeIndex, altarIndex, armorID, armorDur, invenItems, actorIndex,
               playerPos, hp, hunger, heat, water, poo, hatIndex, petIndex, calledBoss, bossPos, timeRemaining,
               isFactionFlag, factionFlagPos, factionIDs, curZoneIndex, unicornPos, caveRockPos, openedCaveRock)

}  // namespace dv
