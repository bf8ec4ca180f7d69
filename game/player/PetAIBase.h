#pragma once
// The base of every pet: its own copy of its row of the pet table, the player it
// follows, and what every kind shares: the set-up, the follow step that each
// kind's state routine runs, turning toward its target, the idle fidget and the
// jump back beside a player it lost. Each kind derives from it (game/player/pets/).
// A pet has no hit points: nothing hurts it.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"
#include "engine/time/Routine.h"
#include "game/data/Pet.h"

namespace engine {
class Collider;
}

namespace dv {

class PetAudioCtrl;
class PlayerCtrl;

class PetAIBase : public engine::Behaviour {
 public:
  enum class PetState { Idle = 0, Follow = 1, Trace = 2, Attack = 3 };
  struct AniClip {
    const char* idle_Ani = "Idle";
    const char* wait_Ani = "Wait";  // the idle fidget
    const char* walk_Ani = "Walk";
    const char* attack_Ani = "Attack";
  };

  engine::NavAgent* agent = nullptr;
  engine::Ref<engine::GameObject> target;  // what the pet walks to and turns toward
  Pet pet;
  PetState petState = PetState::Idle;
  engine::Ref<engine::GameObject> playerTr;  // the object tagged "Player"
  engine::GameObject* petTr = nullptr;
  bool playerPet = false;  // the player's own pet, not a visitor of an event
  AniClip ani;
  engine::Animation* animation = nullptr;
  engine::AnimationState* walkAni = nullptr;
  float walkAniSpeed = 1;
  float criticalPer = 5;
  int criFXID = 53;
  engine::Transform* criFXTr = nullptr;  // "FXPos"
  float distance = 0;
  bool updateRotation = false;
  float rotationSpeed = 1;
  bool waitMotionCounting = false;
  std::pair<float, float> waitMotionTime{5, 20};
  float elapsedTime = 0;
  int mapSize = 0;
  engine::Vector3 direction{0.0f};
  engine::Seconds delayFrame1{1.0f}, delayFrame07{0.7f};
  PetAudioCtrl* petAudioCtrl = nullptr;  // on the animated child: the pet's own sound

  // What the kinds that go after a target of their own share: their search.
  bool beginTracing = false;  // a target is had and gone after
  float findRange = 6;
  uint32_t targetMask = 0;  // the layers searched; set on the model
  std::vector<engine::Collider*> targetsInViewRadius;
  float tempDist = 1000;
  float dstToTarget = 0;
  engine::Ref<engine::GameObject> tempTargetObj;

  void Awake() override;

  // Takes row `petIndex` of the pet table and readies the pet. An index outside
  // the table leaves the pet as it was.
  virtual void StartSet(int petIndex, bool playerPet);
  virtual engine::Routine RotateTowards();
  // Each kind's state routine; the base's waits a frame and ends.
  virtual engine::Routine CheckCreatureState();
  virtual void Attack() {}
  virtual void Skill() {}
  virtual void EndSkill() {}
  virtual void DragonAttack() {}

  void StartRotation();
  void StopRotation() { updateRotation = false; }
  // At the end of the fidget clip: idle again, and a new fidget wait.
  void SetDefaultState();
  engine::Routine CheckWaitingMotionTime();
  // Back beside the player: a side zone's east step, or a near point of the field.
  void ForceMoveNearPlayer();

  void OnDisable() override { updateRotation = false; }

  // The kinds that go after a target of their own: drops the target.
  virtual void EndTracing() {}

 protected:
  // One pass of following; `turns`: the kinds that go after targets turn and stop turning.
  void FollowStep(bool turns);
  // The state routine of the kinds that only follow: a pass at once, then every 1 s, without turning.
  engine::Routine FollowEverySecond();
  void GoIdle();
  void WalkAt(float rowSpeed);
  void CrossFade(const char* clip, float fade);
  // What the kinds that go after a target answer: the target's object, one search
  // that takes the nearest candidate as the target, and the clip within reach.
  virtual engine::GameObject* TracedObject() const { return nullptr; }
  virtual void SearchTarget() {}
  virtual void InReach() { CrossFade(ani.attack_Ani, 0.1f); }
  // Their search routine: a search once a second while the pet has no target and
  // is not in Attack.
  engine::Routine SearchEverySecond();
  // Their state routine: a pass at once, then one every 0.7 s while tracing, else
  // every 1 s. Without a target the pass is the follow step with turning. With
  // one, the player farther than limitDist brings the pet back beside it, not
  // turning, and the target is dropped; the target within reach puts the pet in
  // Attack, turning and animated also off screen, and InReach; else it runs after it.
  engine::Routine TraceEveryPass();
  // The set-up the kinds that go after targets share after the base's: no target,
  // the player to walk to, and the state and search routines started.
  void StartTargetRoutines();
  // The target's object becomes what the pet walks to (StartTracing).
  void TraceTo(engine::GameObject& aim);
  // One search: the nearest object within findRange on targetMask's layers tagged
  // `tag` that `accept` takes; the first found of equals; null for none.
  engine::GameObject* SearchNearest(const char* tag, const std::function<bool(engine::GameObject&)>& accept);
  // The heal timer: every `waits` seconds a player nearer than 7 hears the pet
  // (when hurt), sees its effect and a second later is healed by a share of its
  // maximum up to `maxShare`. `timeCount` counts towards each heal.
  engine::Routine HealPlayerCounting(PlayerCtrl* player, std::pair<float, float> waits, float maxShare,
                                     float* timeCount);
  // Counts frame time into `counted` from 0 until it reaches `wait`.
  static engine::Routine CountUp(float wait, float* counted);
  void OnlyAttackSound() const;
  bool Playing() const;
  engine::Vector3 PlayerAt() const;
  engine::Vector3 FXAt() const;
  bool StartSetDone() const { return petTr != nullptr; }
};

}  // namespace dv
