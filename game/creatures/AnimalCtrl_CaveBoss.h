#pragma once
// The base of the three cave bosses (the webworm, the spider and the dragons). A
// boss guards its home point: it fights only while it stays within its leash of
// home, then runs back and forgets the fight. Every 9 to 12 s of a fight it casts
// one of its skills instead of its plain attack, and between plain attacks it
// waits 2 s. Hits never break an attack or a skill. While it fights, the game is
// marked as in a boss fight and the boss music plays. Its death is reported to
// the creature manager, which records the kill, saves and pays the reward.
//
// The skills are driven by the model's clips: their events reach the hooks below
// through the model's CreatureSkillCtrl. The hooks are empty here; each boss
// fills its own. The boss acts only while the player is in the cave.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "game/creatures/CreatureBase.h"

namespace dv {

class AnimalCtrl_CaveBossBaby;
class CreatureAudioCtrl;

class AnimalCtrl_CaveBoss : public CreatureBase {
 public:
  static constexpr int kSpiderID = 64;
  static constexpr int kStarFallEffect = 39;
  static constexpr float kStructureFactor = 4.5f;

  CreatureAudioCtrl* creatureAudioCtrl = nullptr;
  // Home: the model's child "NextWayPoint", put at the boss whenever it is shown.
  engine::Ref<engine::Transform> curWaypointTr;
  float distFromWaypoint = 0;
  std::vector<std::string> skill_Ani;  // the skill clips, cross-faded to by name
  std::pair<float, float> nextSkillTime{9.0f, 12.0f};
  bool skillCounting = false;
  bool skillAble = false;
  float skillSec = 0;
  bool attackCoolTime = false;
  float coolTime = 2;
  float coolTimeCount = 0;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  void StartTracing() override;
  engine::Routine CheckCreatureState() override;
  void Attack() override;
  engine::Routine PushObjectPool() override;
  bool HurtFromPlayer(float damage) override;
  bool Hurt(float damage) override;

  // ---- the hooks the clip events reach, empty here ----
  virtual void SkillA_Ready() {}
  virtual void SkillA() {}
  virtual void SkillA_Damage() {}
  virtual void SkillA_End() {}
  virtual void SkillB_Ready() {}
  virtual void SkillB() {}
  virtual void SkillC_Ready() {}
  virtual void SkillC() {}
  virtual void DragonAttack_Ready() {}
  virtual void DragonAttackSound() {}
  virtual void DragonAttack() {}
  virtual void ChangeNextSkillB() {}
  virtual void ChangeNextSkillC() {}
  virtual void RemoveBaby(AnimalCtrl_CaveBossBaby* /*baby*/) {}
  virtual void KillAllBaby() {}
  virtual void ChoiceCastingSkill() {}

  // Stops the boss where a skill is cast standing (false), or ends the skill or
  // attack and returns to the chase (true).
  void ChangeSpeed(bool move);
  // The end of the dragon's fire breath.
  void DragonAttackEnd();
  // Everything within attackRange: the player loses 0.6 of the blow whatever
  // `multiply` is, each structure collider the blow times `multiply`.
  void WideAttack(float attackRange, float multiply);
  void Death();
  engine::Routine AttackTimeCounting();
  engine::Routine SkillTimeCounting();

  static constexpr const char* kSkillTimer = "SkillTimeCounting";

 protected:
  // A hit from any source; the hurt sound or the Hurt state with its clip only
  // with `motion`.
  bool HurtWithMotion(float damage, bool motion);
  void StartSkillTimer();
  // After a skill or a breath: a structure picked and still shown stays the
  // target, else the player.
  void RefreshTarget();
  void ResumeAgent();
  // The boss's clip sounds and effects at its own place.
  void Sound(const engine::AudioClipPtr& clip) const;
  void EffectHere(int effectID);
  static void ShowPart(const engine::Ref<engine::GameObject>& part, bool shown);
  // The skill clips play over the others, on the hurt clip's layer, each at its own speed.
  struct SkillClip {
    const char* name;
    float speed;
  };
  void SetSkillClips(std::initializer_list<SkillClip> clips);
};

}  // namespace dv
