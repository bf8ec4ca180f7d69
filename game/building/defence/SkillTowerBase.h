#pragma once
// A skill tower: switched on by the player's add-action button, it works for
// workTime, pulsing every reloadTime on what its trigger volume lists, and can be
// cast again coolTime after the cast. The component sits on a child of the
// structure's model, below its BuildItem. Lives and is pooled with its structure.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace dv {

class SkillTowerBase : public engine::Behaviour {
 public:
  static constexpr int kReadyEffectID = 33;

  int skillEffectID = 7;  // set on the model: the zone shown while it works
  bool possible = true;   // a cast works now
  std::string targetTag;  // what the volume lists; the kind's
  float power = 0;        // the item's itemPower
  float range = 0;        // the item's itemRange: the sphere's radius, the healing reach
  float coolTime = 60;    // from a cast to the next
  float workTime = 30;
  float reloadTime = 2;  // between pulses
  float assignTime = 5;  // one nerf's length; set on the model
  bool attacking = false;
  engine::Ref<engine::GameObject> coolTimeSignObj;  // child "MovingObj": shown while a cast is possible
  engine::Ref<engine::GameObject> effect;           // the last cast's zone

  void Awake() override;
  // The numbers from the structure's item, on the first frame (the manager hands
  // the item over after making the object); the three times are fixed here.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void CastSkill();

  // ---- virtual operation ----
  // One pulse.
  virtual void Attack() {}

  // The pulses one cast gives: those that start before the work ends.
  int PulsesPerCast() const;

 protected:
  // The kind's list emptied (each showing).
  virtual void ClearList() {}

 private:
  engine::Routine CheckcState();
  engine::Routine WorkTimeCheck();
  engine::Routine CoolTimeCheck();
};

}  // namespace dv
