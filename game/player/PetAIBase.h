#pragma once
// The base of every pet: its own copy of its row of the pet table, the player it
// follows, and what every kind shares: the set-up, the follow step that each
// kind's state routine runs, turning toward its target, the idle fidget and the
// jump back beside a player it lost. Each kind derives from it (game/player/pets/).
// A pet has no hit points: nothing hurts it.
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent.h"
#include "engine/time/Routine.h"
#include "game/data/Pet.h"

namespace dv {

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

 protected:
  // One pass of following; `turns`: the kinds that go after targets turn and stop turning.
  void FollowStep(bool turns);
  // The state routine of the kinds that only follow: a pass at once, then every 1 s, without turning.
  engine::Routine FollowEverySecond();
  void GoIdle();
  void WalkAt(float rowSpeed);
  void CrossFade(const char* clip, float fade);
  engine::Vector3 PlayerAt() const;
  engine::Vector3 FXAt() const;
  bool StartSetDone() const { return petTr != nullptr; }
};

}  // namespace dv
