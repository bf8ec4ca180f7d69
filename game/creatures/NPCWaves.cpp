// The night zombie waves of NPCMngr: the zombie pool, the wave routine, the
// returns of killed zombies, the morning's kill and the power-up.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/GameMngr.h"
#include "game/creatures/CreatureBase.h"
#include "game/creatures/CreatureFeedback.h"
#include "game/creatures/NPCMngr.h"

namespace dv {

int NPCMngr::WaveRow(int dayCount) {
  // A game saved in its first second continues on day 0: its night takes the first row.
  if (dayCount < 20) return std::clamp(dayCount - 1, 0, BalanceMngr::kWaveDays - 1);
  // From day 20 on, days divisible by 5 take row 19 and the others row 18: days 20 and 25 get 19,
  // days 21 to 24 get 18.
  return dayCount % 5 == 0 ? 19 : 18;
}

void NPCMngr::CreateFirstZombieObj() {
  // The pool is sized by row kWaveDays - 1, so a shorter table makes no zombies at all.
  if (zombieAmount.size() < static_cast<size_t>(BalanceMngr::kWaveDays)) return;
  for (const BalanceMngr::CreatureCount& slot : zombieAmount[BalanceMngr::kWaveDays - 1])
    for (int j = 0; j < slot.count; ++j) AddZombieObj(slot.creatureID);
}

CreatureBase* NPCMngr::AddZombieObj(int id) {
  return MakeCreature(id, SearchPosNearPC(), zombieParentObj, zombieScriptPool, false);
}

void NPCMngr::SpawnZBCoroutineStart() {
  const GameMngr* game = GameMngr::instance;
  if (!AppearZombie() || (game && game->fullMoon)) return;
  StartRoutine("NightSpawnZombie", NightSpawnZombie());
}

engine::Routine NPCMngr::NightSpawnZombie() {
  const GameMngr* game = GameMngr::instance;
  const int row = WaveRow(game ? game->dayCount : 1);
  if (static_cast<size_t>(row) >= zombieAmount.size()) co_return;
  // A copy: the routine waits between zombies.
  const BalanceMngr::ZombieWave wave = zombieAmount[static_cast<size_t>(row)];
  for (const BalanceMngr::CreatureCount& slot : wave) {
    for (int j = 0; j < slot.count; ++j) {
      CreatureBase* found = nullptr;
      for (CreatureBase* zombie : zombieScriptPool)
        if (zombie->creature.creatureID == slot.creatureID && !zombie->gameObject().activeSelf()) {
          found = zombie;
          break;
        }
      // A slot with no hidden zombie of its id left is skipped without a wait: a count of 3 with 2
      // hidden shows two and moves on.
      if (!found) continue;
      MoveTo(*found, SearchPosNearPC());
      found->gameObject().SetActive(true);
      co_await engine::Seconds{mobSpawnTime};
    }
  }
}

void NPCMngr::SpawnZombieObj(int index) { StartRoutine("SpawnZombie", SpawnZombie(index)); }

engine::Routine NPCMngr::SpawnZombie(int index) {
  co_await engine::Seconds{mobGenTime};
  if (index < 0 || static_cast<size_t>(index) >= zombieScriptPool.size()) co_return;
  const GameMngr* game = GameMngr::instance;
  // Tested after the wait, because morning or a trip out of the field can come within those
  // seconds.
  if (!game || !game->isNight || game->curZone != GameMngr::Zone::Field) co_return;
  CreatureBase& zombie = *zombieScriptPool[static_cast<size_t>(index)];
  MoveTo(zombie, SearchPosNearPC());
  zombie.gameObject().SetActive(true);
}

void NPCMngr::SpawnZBCoroutineStop() {
  if (!AppearZombie()) return;
  AllZombieKill();
  StopRoutine("NightSpawnZombie");
  const GameMngr* game = GameMngr::instance;
  const int d = game ? game->dayCount : 1;
  // With powerUpDate 5 this holds on days 6, 11 and 16; day 1 also leaves 1 but has no step to
  // add.
  if (PowerUp() && d != 1 && d % powerUpDate == 1) StartRoutine("ZombiePowerUp", ZombiePowerUp());
}

void NPCMngr::AllZombieKill() {
  // Hidden zombies and those no longer live are passed over, so a dying one is not killed twice.
  for (CreatureBase* zombie : zombieScriptPool)
    if (zombie->gameObject().activeSelf() && zombie->isLive) zombie->ForceDeath();
}

void NPCMngr::ForceOffAllZB() {
  if (!AppearZombie()) return;
  // Stopped first, or the wave would go on showing zombies after the hiding; here they vanish
  // without ForceDeath.
  StopRoutine("NightSpawnZombie");
  for (CreatureBase* zombie : zombieScriptPool)
    if (zombie->gameObject().activeSelf()) zombie->gameObject().SetActive(false);
}

engine::Routine NPCMngr::ZombiePowerUp() {
  const GameMngr* game = GameMngr::instance;
  const int d = game ? game->dayCount : 1;
  // Worked out from the day and not added to the old value, so a repeat cannot raise it twice: day
  // 11 gives 10 / 5 = 2 steps. It is set before the wait, which delays just the howl and the
  // notice.
  zombiePowerPer = FirstZombiePowerPer() + powerUpValue * static_cast<float>((d - 1) / powerUpDate);
  co_await engine::Seconds{1.0f};
  CreatureFeedback::WolfHowl();
  CreatureFeedback::ZombiePowerUpNotice();
}

}  // namespace dv
