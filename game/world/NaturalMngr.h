#pragma once
// The manager of the field's natural objects: the tile map of free and filled
// tiles with the random searches every placement uses, the world build that
// covers the field, the pools the objects live in, the morning respawn, the
// white ants and its share of the save. One per game scene, on the object tagged
// "NaturalMngr" beside the natural table, reached as NaturalMngr::instance.
// Rebuilt with every game scene; the trees and rocks of the field are never saved.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"
#include "game/core/BalanceMngr.h"
#include "game/data/Natural.h"

namespace dv {

class CaveEntryRock;
class DVSystem;
class NaturalDatabase;
class NaturalObject;

class NaturalMngr : public engine::Behaviour {
 public:
  // The first live manager; cleared with its scene.
  static inline NaturalMngr* instance = nullptr;

  DVSystem* DV = nullptr;
  NaturalDatabase* naturalDatabase = nullptr;

  // The tile map: one cell per tile (x, z) of -mapSize to mapSize on both axes,
  // row x by column z. A cell is no tile (the ray met nothing), free or filled.
  enum class Tile : int8_t { None = -1, Free = 0, Filled = 1 };
  std::vector<Tile> tileEmptyInfo;
  int mapSize = 0;
  engine::Transform* treeAreaCheck = nullptr;  // the probe the rays start from
  float treeAreaCheckHeight = 5;               // a ray of 6 reaches the ground from there

  // The level's values, taken when the manager is made.
  float percentNatural = 0;
  float ratioRock = 0;
  int meteorCount = 0;
  // The level's very weight tables, turned into running sums by the build.
  std::vector<BalanceMngr::TypeAndPer>* treeAmount = nullptr;
  std::vector<BalanceMngr::TypeAndPer>* rockAmount = nullptr;
  int treeTotalPer = 0, rockTotalPer = 0, meteorTotalPer = 0, specialBoxPer = 0;

  engine::Transform* treeParentObj = nullptr;
  engine::Transform* rockParentObj = nullptr;
  engine::Transform* meteorParentObj = nullptr;
  engine::Transform* boxParentObj = nullptr;
  engine::Transform* farmParentObj = nullptr;
  engine::Transform* caveParentObj = nullptr;

  // The pools: objects are hidden when removed and reused, never destroyed, so a
  // naturalIndex stays valid for the whole scene.
  std::vector<NaturalObject*> treeScriptPool, rockScriptPool, meteorScriptPool, boxScriptPool, billboardObjPool,
      farmScriptPool, caveObjScriptPool;
  std::vector<NaturalObject*> userCreatedTreePool;  // planted by the player, in planting order; also in the tree pool
  engine::Ref<engine::GameObject> factionFlagObj;
  bool onCaveEntry = false;

  // One list of trees and rocks per visibility chunk, indexed like its chunks.
  std::vector<std::vector<NaturalObject*>> naturalOptiList;

  int PlantDropPer = 50;  // of 101
  int number5 = 5;        // trees below this id may drop their sapling
  float spawnPer = 0.8f;
  int spawnAmount = 20;
  int onObjCount = 0;
  int beanstalkSpawnPer = 7;  // of 1001
  int baseFarmID = 43;
  std::array<int, 6> farmIDs{47, 48, 49, 50, 51, 52};
  float changeTreeTime = 150;
  float changeFarmTime = 160;
  engine::Vector2 callAntsNextTime{10, 160};
  engine::Vector2 antRemoveTreeAmount{1, 6};
  std::array<int, 3> meteorIDs{13, 14, 15};
  int dustEffectID = 12;
  int waterEffectID = 18;
  int whiteAntsEffectID = 43;
  engine::MaterialPtr naturalOriMTL, naturalBrightMTL;
  int specialRockMinID = 64, specialRockMaxID = 71;
  int caveRockIndex = 70;
  int billboardCurIndex = 0;  // the billboard whose advertisement is pending
  int caveSpawnEdgeGap = 30;
  CaveEntryRock* caveEntryRock = nullptr;  // one rock object for every cave of the scene
  int caveSpawnPer = 58;                   // of 101: a fifth morning places the rock
  engine::Vector2 caveJarCoinAmount{2, 10};
  engine::Ref<engine::GameObject> eventRedBox;  // the fever zone's red box, made on first use
  engine::Ref<engine::GameObject> eventRedBoxEffect;

  // Takes the registry, the natural table and the level's values.
  void Awake() override;
  // The world build.
  void Start() override;

  // ---- the tile map ----
  void GenerateTilePositionList();
  bool CheckEmptyTilePosition(const engine::Vector2& posIndex) const;
  bool CheckEmptyTilePosition(float x, float z) const { return CheckEmptyTilePosition({x, z}); }
  void SetEmptyTilePosition(const engine::Vector2& posIndex, bool fill);
  void SetEmptyTilePosition(float x, float z, bool fill) { SetEmptyTilePosition({x, z}, fill); }
  // Whether (x, z) is a tile of the map at all, free or filled.
  bool IsTile(float x, float z) const;
  // The searches draw until a tile qualifies; past the attempt limit they take the
  // first qualifying tile in a fixed order, and answer none when no tile does.
  std::optional<engine::Vector3> SearchPosFarPC() const;
  std::optional<engine::Vector3> CheckEmpty() const;
  std::optional<engine::Vector3> SearchEmptyPosEdgeMap() const;
  bool ConfirmAroundEmpty(int xPos, int zPos) const;

  // ---- the world build ----
  void FirstInitValue();
  int RandomTreeChoice() const;
  int RandomRockChoice() const;
  int RandomMeteorChoice() const;
  int RandomBoxChoice() const;
  int RandomFactionFlagChoice() const;
  bool RandomResult(float per) const;
  void CreateFirstNaturalObj();
  NaturalObject* CreateTreeObject(int id, const engine::Vector3& pos, bool opti);
  NaturalObject* CreateRockObject(int id, const engine::Vector3& pos);
  void CreateBoxObject();
  void CreateFactionFlagObject(const engine::Vector3& pos);
  void CreateMeteorObject();
  void CreateMeteorObject(int id);
  NaturalObject* CreateMeteorObject(int id, const engine::Vector3& pos);
  void CreateBillboardObject();

  // ---- the visibility chunks ----
  // Puts a tree or rock into the list of the chunk it stands in and shows it
  // exactly when that chunk is visible.
  void RegisterOptiTile(NaturalObject& natural);
  void ShowOptimizeTileNatural(bool show, int index);
  // Takes the object out of its chunk list; nothing when it is not in list optiTileListIndex.
  void LeaveOptiTileList(NaturalObject& natural);

  // ---- the pools ----
  void OnTreeObject(int id, const engine::Vector3& pos);
  void OffTreeObject(int index, const engine::Vector3& point);
  void OffTreeObject(int index);
  void OnTreeObject();
  void OnRockObject();
  void OnMeteorObject();
  void OffRockObject(int index, const engine::Vector3& pos);
  void OffMeteorObject(int index, const engine::Vector3& pos);
  void OffBoxObject(int index, const engine::Vector3& pos);
  void OffFactionFlagObject();
  void OnFarmObject(int id, const engine::Vector3& pos);
  NaturalObject* CreateFarmObject(int id, const engine::Vector3& pos);
  void OffFarmObject(int index, const engine::Vector3& point);
  // The empty plot becomes the watered one (44) at its place.
  void ChangeFarmStep01(NaturalObject& plot);
  void OnFruitFarmObject(const engine::Vector3& point);
  // A planted tree that is gone leaves the planted list.
  void ForgetPlantedTree(const NaturalObject& tree);

  // ---- mornings and the save ----
  void SpawnNaturalObj();
  // How many trees or rocks a morning adds to a pool of `total` with `live` standing.
  int CensusSpawnAmount(int total, int live) const;
  void ConfirmWhiteAnts();
  void SaveAll();

  // ---- billboards ----
  void OnBillboardObject(int index);
  void ShowAd_Billboard();
  void SuccessAd_Billboard();
  void AdsFinished();
  void FailAd_Billboard();
  void AdsFailed();

  // ---- the cave entry rock and the side zones' objects ----
  // The rock's chance in a custom game, by the length of its day and night.
  static int CustomCaveSpawnPer(int dayAndNightSeconds);
  void SpawnCaveEntryRock();
  void ForceSpawnCaveEntryRock(const engine::Vector3& pos);
  void CallOpenCaveEntry(const engine::Vector3& pos);
  void OffCaveEntryRock();
  bool CheckSpecialRock(int id) const { return specialRockMinID <= id && id < specialRockMaxID; }
  void OnCaveObject(const engine::Vector3& pos, int id);
  NaturalObject* CreateCaveObject(const engine::Vector3& pos, int id);
  void OffCaveObject(int index, const engine::Vector3& pos);
  void AllOffCaveObjects();
  void CreateRedBoxObject(const engine::Vector3& Pos);
  void OpenRedBox(const engine::Vector3& pos);
  void OffRedBoxObject();
  // A beanstalk broken: the fever zone opens, its way back at the beanstalk.
  void CallBeanstalkEvent(int index, const engine::Vector3& point);

 private:
  engine::Routine CallWhiteAnts();
  void LoadSavedObjects();
  void LoadCaveEntryRock();
  void SaveCaveEntryRock();
  NaturalObject* Spawn(int id, const engine::Vector3& pos, engine::Transform* parent);
  const Natural* Row(int id) const;
  bool InFamily(int id, std::initializer_list<Natural::NaturalType> types) const;
  int TileIndex(float x, float z) const;
  bool HomeSet() const;
  engine::Vector3 PlayerPosition() const;
  void DropAll(const Natural& row, const engine::Vector3& point) const;
  bool sumsMade_ = false;
};

}  // namespace dv
