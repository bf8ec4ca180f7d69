/*
 * Puts a slot's record back to the state of no game field by field, since startVersion and
 * customSetting have to outlive a game over and assigning a fresh SaveData would lose them. A
 * field added to the record needs its own line here, or the finished game's value stays in the
 * slot.
 */
#include "game/core/save/SaveData.h"

namespace dv {

// Not a new record: rubyRevivalCount becomes 1 here while a new record has 0.
void SaveData::Remove() {
  saved = false;
  modeType = -1;
  levelIndex = -1;
  time = 0;
  dayCount = 1;
  totalCoin = 0;
  growBeard = false;
  nextGrowBeardDay = 0;
  revivalAmount = 0;
  rubyRevivalCount = 1;
  bankLimitType = 0;
  bankCurAmount = 0;
  mapPositions.clear();
  specialBoxAmount = 0;
  fallMeteor = false;
  // -1 means none, because 0 is a valid index into buildObjs.
  homeIndex = -1;
  altarIndex = -1;
  armorID.clear();
  armorDur.clear();
  actorIndex = 0;
  playerPos = {0, 0, 0};
  hp = 0;
  hunger = 0;
  heat = 0;
  water = 0;
  poo = 0;
  hatIndex = -1;
  petIndex = -1;
  calledBoss = false;
  bossPos = {0, 0, 0};
  timeRemaining = 0;
  isFactionFlag = false;
  factionFlagPos = {0, 0, 0};
  curZoneIndex = 0;
  unicornPos = {1, 1, 1};
  caveRockPos = {1, 1, 1};
  openedCaveRock = false;
  waterList.clear();
  buildObjs.clear();
  naturalObjs.clear();
  farmObjs.clear();
  plantObjs.clear();
  torchObjPos.clear();
  installConsumObjPos.clear();
  storageItemList.clear();
  invenItems.clear();
  factionIDs.clear();
}

}  // namespace dv
