#pragma once
// The base of every fighting creature of the field and the cave: its own copy of
// its creature row, the live stats the row seeds, the links to its model, the
// set-up at creation, first run and every showing, the target search once a
// second, the turning, the plain melee hit, damage, death, the return to its pool
// and the two debuffs. Each kind's controller derives from it.
//
// One component lives through many lives: NPCMngr makes it once, hides it at the
// end of a life and shows it again for the next. Creature objects carry the tag
// "Creature" and this component on the object that owns their collider.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"
#include "game/data/Creature.h"

namespace engine {
class Animation;
class AnimationState;
class Collider;
class NavAgent;
class Renderer;
class Transform;
}  // namespace engine

namespace dv {

class BuildItem;
class DVSystem;

class CreatureBase : public engine::Behaviour {
 public:
  enum class CreatureState { Idle = 0, Patrol = 1, Trace = 2, Attack = 3, Hurt = 4, Death = 5, Skill = 6 };
  // The model's five clips, cross-faded to by name.
  struct AniClip {
    std::string idle_Ani = "Idle";
    std::string walk_Ani = "Walk";
    std::string attack_Ani = "Attack";
    std::string hurt_Ani = "Hurt";
    std::string dead_Ani = "Dead";
  };

  DVSystem* DV = nullptr;
  engine::NavAgent* agent = nullptr;
  engine::Ref<engine::Transform> target;
  int optiTileListIndex = -1;  // the chunk list of an animal; NPCMngr's to write
  int index = -1;              // its slot in NPCMngr's pool of its kind
  Creature creature;           // its own copy of its row, set before the first showing
  CreatureState creatureState = CreatureState::Idle;
  bool isLive = true;  // false from the creature's death on
  engine::Transform* playerTr = nullptr;
  engine::Transform* creatureTr = nullptr;
  engine::Collider* thisCollider = nullptr;
  AniClip ani;
  engine::Animation* animation = nullptr;
  bool isGrowl = true;
  bool goBack = false;  // walking back to its home point; the target search pauses
  float hp = 100;
  float atkPower = 0;
  float runSpeed = 0;
  float walkSpeed = 0;
  engine::AnimationState* attackAni = nullptr;
  engine::AnimationState* walkAni = nullptr;
  float walkAniSpeed = 1;
  float speedDownCount = 0;
  float speedDownMaxCount = 0;
  bool atkPowerDown = false;
  bool atkSpeedDown = false;
  float powerDownCount = 0;
  float powerDownMaxCount = 0;
  bool beginTracing = false;
  float distance = 0;
  bool updateRotation = false;
  float rotationSpeed = 1.5f;
  engine::Renderer* meshRender = nullptr;
  engine::Ref<BuildItem> nearBuildScript;
  engine::Ref<engine::Transform> nearBuildTr;
  bool firstTower = false;
  uint32_t targetMask = 0;
  std::vector<engine::Collider*> targetsInViewRadius;
  float tempDist = 1000;
  float dstToTarget = 0;
  engine::Ref<engine::GameObject> tempTargetObj;
  engine::Vector3 direction{0.0f};
  engine::Seconds delayFrame1{1.0f};
  engine::Seconds delayFrame07{0.7f};

  // The base creation, first-run, enabling and disabling steps; the controllers
  // call them from their own steps.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // ---- virtual operations, in their slot order ----
  virtual void SetTarget() {}
  virtual engine::Routine RotateTowards();
  virtual void StartTracing() {}
  virtual engine::Routine CheckCreatureState();
  // The plain melee hit, run by the attack clip's hit event.
  virtual void Attack();
  virtual engine::Routine PushObjectPool();
  // The player's own hit: Hurt through its slot; always true.
  virtual bool HurtFromPlayer(float damage);
  // Damage from any other source: true while the creature lives on, false when
  // this hit killed it or it had no hp left.
  virtual bool Hurt(float damage);
  // Death without drops.
  virtual void ForceDeath();
  virtual engine::Routine FindBuildTarget();
  virtual void SearchNearTarget();

  void StartRotation();
  void StopRotation();
  void SearchNearTargetWithTree();
  // Death with the row's drops and coins.
  void Death();
  engine::Routine ChangeMaterial();
  void AttackPowerDown(float percent, float time);
  void AttackSpeedDown(float percent, float time);

  // The state routine's name, as the creatures' routines are started and stopped.
  static constexpr const char* kStateRoutine = "CheckcState";

 protected:
  // The steps of a death both kinds of death share: the agent and the turning stop,
  // the state, the "Dead" pose and the collider.
  void DieInPlace();
  // One frame of turning towards a point, about the vertical only.
  void TurnTowards(const engine::Vector3& to);
  // Death with the row's coins and its items, each dropped or each on its own chance.
  void DieWithDrops(bool onTheirChance);
  // The row's items a unit above the body and its score as coins at its feet.
  void DropRowItems(bool onTheirChance);
  // The plain hit: the structure picked by the target search, taking the blow
  // times `structureFactor` and forgotten once hidden or destroyed, else the player
  // within reach.
  void HitFoe(float structureFactor);
  // Whether a hit finds anything to hurt: hp left and alive.
  bool CanBeHit() const;
  // The steps every hit shares: the blood, the Hurt state with its clip (cross-faded
  // or blended in at once), the flash and the damage. False when the hit leaves no
  // hp; the caller then runs its own death.
  bool TakeHit(float damage, bool fadeHurtClip);
  // Cross-fades to a clip of the model (nothing when the model has no animation).
  void Fade(const std::string& clip, float seconds);
  void SetAttackClipSpeed(float speed);
  void SetWalkClipSpeed(float speed);
  // The player's placement as it is now, or the creature's own when there is no player.
  engine::Vector3 PlayerPosition() const;
  bool PlayerAlive() const;
  void HurtPlayer(float damage) const;
  // The row's stats back; what both the first run and every showing do.
  void RestoreStats();
  void SetMaterial(bool bright);
  void LieDown(bool down);

  // Whether the player is in the cave: the cave's creatures act only then.
  static bool InCaveZone();
  // The model's child "NextWayPoint", moved under the object tagged "NPCMngr" so
  // it stays where it is put while the creature moves; empty (and a warning) when
  // the model has none.
  engine::Ref<engine::Transform> TakeWaypointMarker();
  // The marker lives under the manager; it goes with its creature.
  static void DropWaypointMarker(const engine::Ref<engine::Transform>& marker);
  static void MoveWaypointMarker(const engine::Ref<engine::Transform>& marker, const engine::Vector3& at);
  engine::Vector3 WaypointMarkerPosition(const engine::Ref<engine::Transform>& marker) const;
  // The aim of a chase is the structure picked by the target search when there is
  // one, else the player; `distance` is measured to it. True within reach.
  bool AimWithinReach();
  // On after the aim at run speed, the walk clip paced to it.
  void RunAtAim();
  // The target after an area hit: the structure picked while it is shown, else
  // the player; the agent heads there when `steer`.
  void AimAtFoe(bool steer);
  // A chase led beyond the leash ends: off home, the target search paused.
  void GiveUpChase(float walkFade);
  // One pass of a leashed guard that is not chasing: idle within reach of home
  // (and no longer going back), else on its way there, at 2.5 times its run speed
  // with the walk clip 1.7 times as fast when it left a fight by the leash. True at home.
  bool HomePass(const engine::Ref<engine::Transform>& home);

 private:
  engine::MaterialPtr ownLook_;  // the look the model was made with
  engine::Routine PowerDownCount();
  engine::Routine SpeedDownCount();
};

}  // namespace dv
