#pragma once
// The creature manager of the field. One per game scene, on the object tagged
// "NPCMngr", reached as NPCMngr::instance. Rebuilt with every game scene.
//
// The world build asks it to make every fighting creature of the field once: the
// animals (with the field boss, the gold pig and the unicorn) and the night's
// zombies, each kept in its pool for the whole scene and only ever shown, hidden
// and moved. It places creatures, brings dead ones back, runs the night waves,
// times the gold pig, rolls the unicorn, and saves the boss and the unicorn.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"
#include "game/core/BalanceMngr.h"

namespace engine {
class Transform;
}

namespace dv {

class CreatureBase;
struct SaveData;
class CreatureDatabase;
class DVSystem;

class NPCMngr : public engine::Behaviour {
 public:
  static inline NPCMngr* instance = nullptr;
  static constexpr int kGoldPigID = 22;
  static constexpr int kUnicornID = 45;

  DVSystem* DV = nullptr;
  CreatureDatabase* crtDatabase = nullptr;
  engine::Transform* playerTr = nullptr;
  engine::Transform* animalParentObj = nullptr;
  engine::Transform* zombieParentObj = nullptr;
  engine::Transform* mobParentObj = nullptr;
  engine::Transform* factionParentObj = nullptr;
  engine::Transform* caveMobParentObj = nullptr;
  // A creature's normal and hit-flash look, by its row's MTLIndex.
  std::vector<engine::MaterialPtr> OriMTLGroup;
  std::vector<engine::MaterialPtr> BrightMTLGroup;
  int bloodEffectID = 28;
  float zombiePowerPer = 1;
  int powerUpDate = 5;
  float powerUpValue = 0.15f;
  std::vector<BalanceMngr::CreatureCount> animalAmount;
  std::vector<BalanceMngr::ZombieWave> zombieAmount;
  int fieldBossIndex = -1, goldPigIndex = -1, unicornIndex = -1;
  std::vector<CreatureBase*> animalObjPool;
  std::vector<std::vector<CreatureBase*>> animalOptiList;  // one list per visibility chunk
  std::vector<CreatureBase*> zombieScriptPool;
  std::vector<CreatureBase*> mobScriptPool;
  std::vector<CreatureBase*> factionScripPool;
  std::vector<CreatureBase*> caveMobScriptPool;
  float aniGenTime = 20;
  float mobSpawnTime = 0.5f;
  float mobGenTime = 3;
  int mapSize = 0;
  std::array<std::array<int, 2>, 8> limitDis{};
  int unicornSpawnPer = 30;
  engine::Vector2 nextGoldPigTime{300, 600};
  engine::Vector2 waitGrowlSound{10, 25};

  void Awake() override;

  // The creature set-up at the end of the world build.
  void FirstAllSetting();

  // ---- position searches ----
  // A free tile, more than 10 units from the player / anywhere / within `dis` of
  // curPos; none when the field has no such tile (the placement waits).
  std::optional<engine::Vector3> SearchPosFarPC() const;
  std::optional<engine::Vector3> SearchEmptyPos() const;
  std::optional<engine::Vector3> SearchEmptyPos(const engine::Vector3& curPos, int dis) const;
  // A point on the ring around the player; the tile map is not asked.
  engine::Vector3 SearchPosNearPC() const;

  // ---- animals and the three special ones ----
  CreatureBase* AddAnimalObj(int id);
  void SpawnAnimalObj(int index);
  bool CheckCurOptimizeTile(int index);
  // A chunk turned visible or invisible: its animals follow.
  void ShowOptimizeTileNPC(bool show, int index);
  // Places and shows the field boss; its placement follows the boss.
  engine::Transform* SpawnFieldBoss();
  void DeathFieldBoss();
  void ForceDestroyBoss();
  void DeathGoldPig();
  void SpawnUnicorn();
  void AddScore(int score);

  // ---- the night waves ----
  void CreateFirstZombieObj();
  CreatureBase* AddZombieObj(int id);
  void SpawnZBCoroutineStart();
  void SpawnZBCoroutineStop();
  void AllZombieKill();
  void ForceOffAllZB();
  void SpawnZombieObj(int index);

  // ---- saving ----
  void SaveAll();
  // The unicorn's chance (out of 101) in a custom game, by the length of its day.
  static int CustomUnicornPer(int dayAndNightSeconds);
  bool IsUnicornOut() const;
  void LoadAll();
  // Writes the living faction warriors into the save record.
  void ReturnFactionAmount();

  // ---- monsters, grave ghosts, faction warriors and cave creatures ----
  static constexpr int kGraveGhostID = 62;
  // A hidden monster of that id is shown where it stands, else one is made near the player.
  void SpawnMonster(int id);
  CreatureBase* AddMonsterObj(int id);
  void ForceOffAllMonster();
  // Within 10 units of the player, at night or on 35 of 100 draws by day, a ghost
  // rises at `pos`; a hidden ghost is reused.
  void SpawnGraveGhost(const engine::Vector3& pos);
  void CreateFactionObj();
  void AllSpawnFaction(const engine::Vector3& pos);
  void StartTracingAllFaction();
  void OnCaveMonster(const engine::Vector3& pos, int id);
  CreatureBase* ReturnOnCaveMonster(const engine::Vector3& pos, int id);
  CreatureBase* CreateCaveMonster(const engine::Vector3& pos, int id);
  void AllOffCaveMonsters();
  // A cave boss died: `index` is its creature id, `pos` its place raised by 1.
  // The game is saved first; the reward falls after the save.
  void DeathCaveBoss(int index, const engine::Vector3& pos);
  engine::Routine CaveBossDropItem(engine::Vector3 pos);

  // The routines, started by these names.
  engine::Routine SpawnAnimal(int index);
  engine::Routine WaitAndSpawnGoldPig();
  engine::Routine NightSpawnZombie();
  engine::Routine SpawnZombie(int index);
  engine::Routine ZombiePowerUp();

  // The wave table's row for the night of day d.
  static int WaveRow(int dayCount);

 private:
  // Makes one creature of row `id` under `parent` at `at`, in `pool`; nullptr for
  // an id the table does not have.
  CreatureBase* MakeCreature(int id, const engine::Vector3& at, engine::Transform* parent,
                             std::vector<CreatureBase*>& pool, bool shown);
  static void MoveTo(CreatureBase& creature, const engine::Vector3& at);
  engine::Vector3 PlayerPosition() const;
  int ChunkListOf(const engine::Vector3& at) const;
  bool AppearZombie() const;
  bool PowerUp() const;
  float FirstZombiePowerPer() const;
  void LoadFaction(const SaveData& record);
  bool IsFactionRow(int id) const;
};

}  // namespace dv
