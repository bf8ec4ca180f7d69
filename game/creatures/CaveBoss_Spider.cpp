/*
 * Gives the spider two skills, cobwebs around the player and a hatching blast that spawns young.
 * summonPosList carries the marked spots from SkillA_Ready to SkillA. babyScripts lists the
 * hatchlings: SpawnBaby adds to it, RemoveBaby and KillAllBaby take from it, and both the choice
 * of skill and the size of a brood depend on its length.
 */
#include "game/creatures/CaveBoss_Spider.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "game/core/DVSystem.h"
#include "game/creatures/AnimalCtrl_CaveBossBaby.h"
#include "game/creatures/NPCMngr.h"
#include "game/interface/EffectMngr.h"
#include "game/world/CaveMngr.h"
#include "game/world/NaturalMngr.h"

namespace dv {
namespace {

constexpr int kDustSmallEffect = 12;
constexpr float kHatchFactor = 4.5f;

}  // namespace

void CaveBoss_Spider::Awake() {
  AnimalCtrl_CaveBoss::Awake();
  SetSkillClips({{"SkillA", 0.9f}, {"SkillB", 0.7f}});
}

void CaveBoss_Spider::OnDisable() {
  AnimalCtrl_CaveBoss::OnDisable();
  ShowPart(redAreaCircle, false);
  // The hatchlings are only forgotten here, not killed; KillAllBaby is the method that ends them.
  babyScripts.clear();
  summonPosList.clear();
}

void CaveBoss_Spider::ChoiceCastingSkill() {
  // A full list forces the cobwebs without a draw. Otherwise the values 50 to 100 choose them, 51
  // of 101, so the two skills come up about equally often.
  const bool cobwebs =
      static_cast<int>(babyScripts.size()) >= babyMaxCount || engine::Random::Range(0, 101) > 49;
  Fade(skill_Ani.at(cobwebs ? 0 : 1), 0.1f);
}

// ---- the cobwebs ----

void CaveBoss_Spider::SkillA_Ready() {
  summonPosList.clear();
  const CaveMngr* cave = DV ? DV->caveMngr : nullptr;
  // The bound is drawn again before every attempt: three, and a fourth one time in two.
  for (int attempts = 0; attempts < engine::Random::Range(3, 5); ++attempts) {
    if (!cave) continue;
    const engine::Vector3 player = PlayerPosition();
    const engine::Vector3 around(static_cast<float>(engine::RoundToInt(player.x)), 0,
                                 static_cast<float>(engine::RoundToInt(player.z)));
    const engine::Vector3 spot = cave->SearchEmptyPosInCaveLimitNumber(around, 3);
    // The zero vector is read as no spot found. The attempt is used up all the same, as it is for
    // a repeated spot below, so there can be fewer circles than attempts, or none.
    if (spot == engine::Vector3(0.0f)) continue;
    if (std::find(summonPosList.begin(), summonPosList.end(), spot) != summonPosList.end()) continue;
    summonPosList.push_back(spot);
    if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(effectID_redCircle, spot);
  }
  Sound(sound_ReadyCobweb);
}

void CaveBoss_Spider::SkillA() {
  if (!isLive) return;
  if (NaturalMngr* field = NaturalMngr::instance)
    for (const engine::Vector3& spot : summonPosList) field->OnCaveObject(spot, kCobwebID);
  Sound(sound_Cobweb);
}

// ---- the hatching ----

void CaveBoss_Spider::SkillB_Ready() {
  ShowPart(redAreaCircle, true);
  Sound(sound_ReadyHatch);
}

void CaveBoss_Spider::SkillB() {
  // The warning goes before the life test, or a spider killed during the wind-up would leave it
  // showing.
  ShowPart(redAreaCircle, false);
  if (!isLive) return;
  if (EffectMngr::instance) EffectMngr::instance->SetActiveObject(kDustSmallEffect, transform().position());
  WideAttack(wideAttackRange, kHatchFactor);
  int amount = engine::Random::Range(3, 6);
  const int listed = static_cast<int>(babyScripts.size());
  // The draw is 3 to 5, cut to the room left: with babyMaxCount 8, six listed and a draw of 4, two
  // hatch. A result of zero or less makes SpawnBaby's loop do nothing.
  if (listed + amount >= babyMaxCount) amount = babyMaxCount - listed;
  StartRoutine("SpawnBaby", SpawnBaby(amount));
  Sound(sound_Hatch);
}

engine::Routine CaveBoss_Spider::SpawnBaby(int babyAmount) {
  // Life is tested before each hatchling, so the spider's death during the 0.2 s gaps stops the
  // rest of the brood.
  for (int made = 0; made < babyAmount && isLive; ++made) {
    engine::Vector3 spot(0.0f);
    if (DV && DV->caveMngr) spot = DV->caveMngr->SearchEmptyPosInCaveLimitNumber(transform().position(), 3);
    // If no free spot turns up, the young one appears at the spider's own position.
    if (spot == engine::Vector3(0.0f)) spot = transform().position();
    CreatureBase* shown =
        NPCMngr::instance ? NPCMngr::instance->ReturnOnCaveMonster(spot, AnimalCtrl_CaveBossBaby::kCreatureID) : nullptr;
    // The cast gives null both for no creature and for one of another type. Neither is listed, so
    // it does not count toward babyMaxCount, but it does use up one of the brood.
    if (auto* baby = dynamic_cast<AnimalCtrl_CaveBossBaby*>(shown)) {
      babyScripts.emplace_back(baby);
      babyScripts.back()->SetBaby(this, WaypointMarkerPosition(curWaypointTr));
    }
    co_await engine::Seconds{0.2f};
  }
}

void CaveBoss_Spider::RemoveBaby(AnimalCtrl_CaveBossBaby* baby) {
  // A hatchling that is not in the list leaves it unchanged, so a second call for the same one
  // does nothing.
  babyScripts.erase(std::remove(babyScripts.begin(), babyScripts.end(), engine::Ref<AnimalCtrl_CaveBossBaby>(baby)),
                    babyScripts.end());
}

void CaveBoss_Spider::KillAllBaby() {
  // A hatchling's death may reach back into the list.
  const std::vector<engine::Ref<AnimalCtrl_CaveBossBaby>> babies = babyScripts;
  // Looping over babyScripts itself would break if RemoveBaby erased an entry midway. References
  // that have become empty are skipped.
  for (const engine::Ref<AnimalCtrl_CaveBossBaby>& baby : babies)
    if (baby) baby->ForceDeath();
  babyScripts.clear();
}

}  // namespace dv
