#pragma once
// The relay on a cave boss's model: the model's clip events call it by name, and
// each is forwarded to the boss's hook of that event, nothing more.
//
// The clips must end what the boss's state routine does not: a plain attack
// ends only by "SpeedOri" (by "DragonAttackEnd" on the dragon), a skill only by
// "SpeedOri", and the dragon's flight clips hand over to the next by their change
// events. A boss clip table lacking one of these would leave the boss attacking
// or casting for ever, so it is refused when it is loaded.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {
class Animation;
}

namespace dv {

class AnimalCtrl_CaveBoss;

class CreatureSkillCtrl : public engine::Behaviour {
 public:
  AnimalCtrl_CaveBoss* caveBossScript = nullptr;

  void Awake() override;

  void SpeedOri();
  void SpeedZero();
  void CallSkillA_Ready();
  void CallSkillA();
  void CallSkillA_Damage();
  void CallSkillA_End();
  void CallSkillB_Ready();
  void CallSkillB();
  void CallSkillC_Ready();
  void CallSkillC();
  void DragonAttack_Ready();
  void DragonAttackSound();
  void DragonAttack();
  void DragonAttackEnd();
  void CallChangeSkillB();
  void CallChangeSkillC();

  // The clip that must carry an event for the boss to leave an attack or a skill.
  struct EndingEvent {
    const char* clip;
    const char* event;
  };
  // What a boss's clips must carry, by creature id (the two dragons alike); empty
  // for an id that is no boss.
  static std::vector<EndingEvent> EndingEventsOf(int creatureID);
  // The fault of a boss clip table, naming the clip and the event it lacks;
  // nothing when the table ends every attack and skill.
  static std::optional<std::string> CheckBossClips(const std::vector<engine::AnimationClipPtr>& clips,
                                                   int creatureID);
  // Adds the boss's clip table to its model's clips, or refuses the whole table
  // (and logs why) when it is missing, malformed or ends an attack or a skill by
  // no event. False when refused.
  static bool AddBossClips(engine::Animation& animation, std::string_view fileName, int creatureID);
};

}  // namespace dv
