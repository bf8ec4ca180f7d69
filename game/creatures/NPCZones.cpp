// NPCMngr's pools of the creatures that are not the field's animal life: the
// monsters and grave ghosts, the faction warriors at their flag, and the cave's
// creatures and bosses with a boss's reward.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/creatures/CreatureBase.h"
#include "game/creatures/NPCMngr.h"
#include "game/data/CreatureDatabase.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/services/Leaderboard.h"
#include "game/services/OvaroAdsScript.h"

namespace dv {
namespace {

using engine::Random;
using engine::Vector3;
using Type = Creature::CreatureType;

constexpr float kGhostReach = 10;
constexpr int kGhostDayDraw = 34;  // a draw from [0, 100) at most this raises a ghost by day
// CaveBossDropItem draws its index from 0 to 5, so a change to the length of this list must be
// matched there.
constexpr int kBossReward[6] = {10, 11, 12, 138, 139, 140};

bool Shown(const CreatureBase* creature) { return creature && creature->gameObject().activeSelf(); }

// Searches in pool order for an inactive creature of this id. A nullptr result tells the caller
// that none is free and a new one has to be made.
CreatureBase* FirstHidden(const std::vector<CreatureBase*>& pool, int id) {
  for (CreatureBase* creature : pool)
    if (!Shown(creature) && creature->creature.creatureID == id) return creature;
  return nullptr;
}

void Heading(CreatureBase& creature) {
  creature.transform().SetLocalEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
}

}  // namespace

// ---- monsters and ghosts ----

void NPCMngr::SpawnMonster(int id) {
  // This branch only switches the monster on and sets no position, unlike the ghost and cave
  // branches, which move the creature first.
  if (CreatureBase* monster = FirstHidden(mobScriptPool, id)) {
    monster->gameObject().SetActive(true);
    return;
  }
  AddMonsterObj(id);
}

CreatureBase* NPCMngr::AddMonsterObj(int id) { return MakeCreature(id, SearchPosNearPC(), mobParentObj, mobScriptPool, true); }

// Ghosts go too, since they share mobScriptPool with the monsters. The objects stay in the pool,
// ready for FirstHidden.
void NPCMngr::ForceOffAllMonster() {
  for (CreatureBase* monster : mobScriptPool)
    if (Shown(monster)) monster->gameObject().SetActive(false);
}

// A grave raises a ghost only while the player is strictly nearer than kGhostReach. Squared
// lengths are compared, which saves a root: 6 and 7 units along two axes give 85, under 100, and
// pass.
void NPCMngr::SpawnGraveGhost(const Vector3& pos) {
  const Vector3 d = PlayerPosition() - pos;
  if (glm::dot(d, d) >= kGhostReach * kGhostReach) return;
  const GameMngr* game = GameMngr::instance;
  // Night skips the draw. By day, or with no GameMngr, the values 0 to 34 pass, which is 35
  // chances in 100.
  if (!(game && game->isNight) && Random::Range(0, 100) > kGhostDayDraw) return;
  // A ghost's death only hides it; the hidden one rises again rather than the pool growing.
  if (CreatureBase* ghost = FirstHidden(mobScriptPool, kGraveGhostID)) {
    // The move comes before activation, so whatever runs on activation finds the ghost already at
    // this grave.
    MoveTo(*ghost, pos);
    ghost->gameObject().SetActive(true);
    return;
  }
  MakeCreature(kGraveGhostID, pos, mobParentObj, mobScriptPool, true);
}

// ---- faction warriors ----

bool NPCMngr::IsFactionRow(int id) const {
  return crtDatabase && id >= 0 && static_cast<size_t>(id) < crtDatabase->creatures.size() &&
         crtDatabase->creatures[static_cast<size_t>(id)].creatureType == Type::Faction;
}

// Makes one warrior per listed id, so a repeated id gives several. The origin is only a
// placeholder; AllSpawnFaction gives them their places. Existing warriors are not looked for, so a
// second call adds another set.
void NPCMngr::CreateFactionObj() {
  if (!DV || !DV->balanceMngr) return;
  for (const int id : DV->balanceMngr->factionIDs) MakeCreature(id, Vector3(0.0f), factionParentObj, factionScripPool, false);
}

void NPCMngr::LoadFaction(const SaveData& record) {
  if (!record.isFactionFlag) return;
  for (const NaturalData& saved : record.factionIDs) {
    // The record is a file on the player's disk: only warrior rows make warriors.
    if (!IsFactionRow(saved.itemID)) {
      engine::Log::Warning("NPCMngr: the saved faction warrior " + std::to_string(saved.itemID) +
                           " is no warrior; it is left out");
      continue;
    }
    MakeCreature(saved.itemID, Vector3(0.0f), factionParentObj, factionScripPool, false);
  }
}

// Each warrior gets its own search around the flag, including those already shown, which are
// moved. One without a free tile keeps its present place and visibility, and the loop goes on to
// the next.
void NPCMngr::AllSpawnFaction(const Vector3& pos) {
  for (CreatureBase* warrior : factionScripPool) {
    const auto at = SearchEmptyPos(pos, 5);
    if (!at) {
      engine::Log::Warning("NPCMngr: no free tile near the faction flag; a warrior stays away");
      continue;
    }
    MoveTo(*warrior, *at);
    if (!Shown(warrior)) warrior->gameObject().SetActive(true);
  }
}

void NPCMngr::StartTracingAllFaction() {
  for (CreatureBase* warrior : factionScripPool)
    if (Shown(warrior) && !warrior->beginTracing) warrior->StartTracing();
}

// Rewrites the saved list with one entry per shown, living warrior: of three with one dead, two
// entries remain. Positions are stored as zero because LoadFaction reads only the ids.
void NPCMngr::ReturnFactionAmount() {
  GameMngr* game = GameMngr::instance;
  if (!game || !game->REFSaveData) return;
  std::vector<NaturalData>& saved = game->REFSaveData->factionIDs;
  saved.clear();
  for (const CreatureBase* warrior : factionScripPool)
    if (Shown(warrior) && warrior->isLive) saved.emplace_back(warrior->creature.creatureID, Vector3(0.0f));
}

// ---- cave creatures ----

void NPCMngr::OnCaveMonster(const Vector3& pos, int id) { ReturnOnCaveMonster(pos, id); }

// Reuses a hidden creature of this id before making one, and gives it a fresh place and heading
// either way. The result is nullptr when MakeCreature yields nothing.
CreatureBase* NPCMngr::ReturnOnCaveMonster(const Vector3& pos, int id) {
  if (CreatureBase* creature = FirstHidden(caveMobScriptPool, id)) {
    MoveTo(*creature, pos);
    Heading(*creature);
    creature->gameObject().SetActive(true);
    return creature;
  }
  return CreateCaveMonster(pos, id);
}

CreatureBase* NPCMngr::CreateCaveMonster(const Vector3& pos, int id) {
  CreatureBase* creature = MakeCreature(id, pos, caveMobParentObj, caveMobScriptPool, true);
  if (creature) Heading(*creature);
  return creature;
}

void NPCMngr::AllOffCaveMonsters() {
  for (CreatureBase* creature : caveMobScriptPool)
    if (Shown(creature)) creature->gameObject().SetActive(false);
}

// Here index is a creature id, not a position in kKills. An id outside the table earns no
// achievement or event but still brings the reward.
void NPCMngr::DeathCaveBoss(int index, const Vector3& pos) {
  GameMngr* game = GameMngr::instance;
  struct Kill {
    int id, achievement;
    const char* event;
  };
  constexpr Kill kKills[] = {{63, 19, "CaveBoss_Webworm"},
                             {64, 20, "CaveBoss_Spider"},
                             {65, 21, "CaveBoss_Dragon"},
                             {66, 22, "CaveBoss_DragonSkel"}};
  for (const Kill& kill : kKills) {
    if (kill.id != index) continue;
    // The achievement needs defaultGame, while the event below is logged in other games as well.
    if (game && game->defaultGame && Leaderboard::instance) Leaderboard::instance->SetAchievement(kill.achievement);
    if (OvaroAdsScript::instance) OvaroAdsScript::instance->AnalyticsLogEvent(kill.event);
  }
  // The drop is handed to the save call as a callback, or started directly when there is no
  // GameMngr. Capturing pos by value lets the callback run after this function has returned.
  auto reward = [this, pos] { StartRoutine("CaveBossDropItem", CaveBossDropItem(pos)); };
  if (game)
    game->CallSaveGame(reward);
  else
    reward();
}

// Takes pos by value because a coroutine outlives the call that starts it, and a reference could
// dangle after the first wait. Each batch repeats one drawn item, and 0.2 s separates the batches.
engine::Routine NPCMngr::CaveBossDropItem(Vector3 pos) {
  for (int batch = 0; batch < Random::Range(2, 4); ++batch) {
    const int item = kBossReward[Random::Range(0, 6)];
    for (int dropped = 0; dropped < Random::Range(3, 8); ++dropped)
      if (DropItemMngr::instance) DropItemMngr::instance->DropItem(item, pos);
    co_await engine::Seconds{0.2f};
  }
}

}  // namespace dv
