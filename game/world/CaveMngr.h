#pragma once
// The cave side zone, a square of half-size 50 round (500, 0, 0), reached through
// the opened cave entry rock. Set in the scene, reached through DV.
//
// Every entry fills the cave anew (the generation, in five passes 0.1 s apart);
// the cave then runs through three timed steps of growing tremors, shown by the
// cave icon, and collapses after the third, throwing the player back to the
// entrance. However it is left, everything in it is hidden again and the entry
// rock collapses behind the player. Nothing of the cave is saved.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace dv {

class DVSystem;

class CaveMngr : public engine::Behaviour {
 public:
  DVSystem* DV = nullptr;
  engine::Ref<engine::GameObject> stoneFallingEffect;
  engine::Ref<engine::GameObject> caveTerrainObj;
  engine::Ref<engine::GameObject> exitPortalObj;
  engine::Vector3 zonePos{500, 0, 0};
  float caveMapSize = 50;
  int perBossSpawn = 55;      // of 101: a long-time cave
  int perJewelMobSpawn = 30;  // of 101: a jewel scarab
  std::vector<engine::Ref<engine::GameObject>> genPosA, genPosB, genPosC, genPosD;
  std::array<std::array<int, 8>, 3> caveMobIDList{};
  engine::Vector3 tempEnterPosition{0.0f};
  uint32_t rayLayerMask = 0;
  float checkheight = 5;
  engine::Animator* caveIconAni = nullptr;
  engine::Image* caveIconBack = nullptr;
  engine::Image* caveIcon = nullptr;
  engine::SpritePtr caveSpriteA, caveSpriteB;
  engine::Color colorA, colorB, colorC;
  bool longTimeCave = false;
  float longTimeSec = 35;
  int caveStep = 0;  // 0 none, 1 to 3 the steps, 4 collapsing
  engine::Vector2 caveTimmPerStep{180, 280};
  float curStepTime = 180;
  float timeCount = 0;

  CaveMngr();
  void Start() override;

  // The entrance portal, once it has set the zone: `cavePos` is the return point.
  void StartCaveTime(const engine::Vector3& cavePos);
  // Leaves the cave; nothing unless the player is in it, so two ways out that meet
  // in one frame leave it once.
  void GoOutCaveZone(bool playerMove);
  // Lengthens the current step until the collapse has begun.
  void AddLimitTime(float sec);

  // The ground searches: a point (x, 0, z) strictly inside the cave square above
  // ground tagged "DIRT". Square and ring draw until one fits, up to the attempt
  // limit, then take the first fitting point in order; none when no point does.
  std::optional<engine::Vector3> SearchEmptyPosInCave(const engine::Vector3& pos, int dis) const;
  std::optional<engine::Vector3> SearchEmptyPosInCave(const engine::Vector3& pos, int minDis, int maxDis) const;
  // At most 10 candidates; (0, 0, 0) after the tenth miss.
  engine::Vector3 SearchEmptyPosInCaveLimitNumber(const engine::Vector3& pos, int dis) const;
  bool GroundTest(float x, float z) const;

  void CallCaveBoss(const engine::Vector3& pos);
  int RandomSpecialRockChoice() const;
  void EnableExitPortal();
  void ShowCaveTimer(bool /*on*/) {}

  engine::Routine GenerationCaveObjects();

 private:
  void RenewalCaveZone();
  void ChangeCaveStep();
  void Tremor(int newStep, float power, int line);
  void StartStepTimer();
  void DropStones();
  engine::Routine TimeCounting();
  engine::Routine CollepseDelay();
  bool InCave() const;
  bool InBounds(float x, float z) const;
  std::optional<engine::Vector3> SquareDraws(const engine::Vector3& pos, int dis, int attempts) const;
  int MobCount(int lo, int hi) const;
  void Object(const std::optional<engine::Vector3>& at, int id) const;
  void Monster(const std::optional<engine::Vector3>& at, int id) const;
};

}  // namespace dv
