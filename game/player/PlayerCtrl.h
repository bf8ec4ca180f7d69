#pragma once
// The player character: the chosen character's row and stats, the five survival
// gauges, the state that the action button and the clip events drive, and the
// frame routine "UpdateState" that walks it by keys or the on-screen stick. One
// per game scene, on the object tagged "Player" that the game state creates;
// reached as DV.playerCtrl. Rebuilt with every game scene.
//
// Its work is split by subject: PlayerCtrl.cpp the set-up, the frame routine and
// movement; PlayerGauges.cpp the gauges, damage, death and revival;
// PlayerActions.cpp the blows on targets; PlayerBuild.cpp the build cursor,
// placing and the free-spot search.
#include <array>
#include <cstdint>
#include <utility>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/physics/CharacterMover.h"
#include "engine/render/Mesh.h"
#include "engine/time/Routine.h"
#include "game/data/Actor.h"
#include "game/data/Item.h"

namespace dv {

class DVSystem;
class Inventory;
class StatebarGauge;
class JoyStick;
class PlayerAudioCtrl;
class FaceBlinkUV;
class HomeSystem;
class CreatureBase;
class NaturalObject;
class BuildItem;
class WaterAndIce;

class PlayerCtrl : public engine::Behaviour {
 public:
  enum class PlayerState {
    Idle = 0,
    Walk = 1,
    Eat = 2,
    ActionSwing = 3,
    VainSwing = 4,
    Repair = 5,
    Fishing = 6,
    ScoopUp = 7,
    Farming = 8,
    Hurt = 9,
    Dance = 10,
    Death = 11,
  };
  // The kind of the held item, as the action button sees it.
  enum class SelectItem { BareHands = 0, Weapon = 1, Wrench = 2, Hammer = 3, Drill = 4, Another = 5 };

  // The clip names of the model's clip table (assets/anim/player/Player.json).
  struct AniClip {
    const char* idle_Ani = "Idle";
    const char* walk_Ani = "Walk";
    const char* attack_Ani = "Attack";
    const char* eat_Ani = "Eat";
    const char* hurt_Ani = "Hurt";
    const char* dead_Ani = "Dead";
    const char* dance_Ani = "Dance";
    const char* fishing_Ani = "Fishing";
    const char* endfishing_Ani = "EndFishing";
    const char* getUp_Ani = "GetUp";
    const char* drill_Ani = "Drilling";
  };

  DVSystem* DV = nullptr;
  Inventory* inventory = nullptr;
  StatebarGauge* statebarGauge = nullptr;
  JoyStick* joyStick = nullptr;
  PlayerAudioCtrl* playerAudioCtrl = nullptr;
  HomeSystem* homeSystem = nullptr;
  bool faceBlink = true;  // the model has a blinking face
  FaceBlinkUV* faceBlinkUV = nullptr;
  Actor actor;  // the chosen character's row, taken at set-up
  engine::Transform* playerTr = nullptr;
  AniClip ani;
  engine::Animation* animation = nullptr;
  engine::Ref<engine::GameObject> beardObj;
  engine::Ref<engine::MeshFilter> hatMesh;  // where the worn hat's mesh shows
  int howToPlayMentAmount = 12;
  bool actBtnTouch = false;  // the action button is held
  bool isLive = true;
  PlayerState PS = PlayerState::Idle;
  SelectItem selectItemType = SelectItem::BareHands;
  float xx = 0, zz = 0;  // this frame's raw axes "Vertical" and "Horizontal"
  float hp = 0, hp_Max = 0, hp_Innate = 0;  // hp_Innate: the maximum without armour
  float heat = 0, heat_Max = 0;
  float hunger = 0, hunger_Max = 0;
  float water = 0, water_Max = 0;
  float poo = 0, poo_Max = 0;
  float dangerPer = 0.2f;  // share of a maximum below which the gauge is in danger
  float speechPer = 0.3f;
  bool startDying = false;  // the dying loop runs
  float ngginghurtPer = 0.05f;  // the dying loop's hurt as a share of hp_Max
  bool recovering = false;      // the recovery loop runs
  int recoverCount = 6;
  float recoverPower = 5;
  float notRightPower = 0.1f;  // share of an item's power dealt by a tool of the wrong kind
  engine::Vector3 lookDirection{0.0f};
  float speed = 0, speed_Cur = 0, speed_Innate = 0;
  float attackP = 0;  // the bare character's attack, with a Power hat's bonus
  float sightRange = 3;
  engine::CharacterMover* controller = nullptr;
  bool checkingArea = false;
  bool ableBuild = false;
  bool building = false;  // a structure is held for placing
  engine::Ref<engine::GameObject> buildGridObj;
  engine::Transform* buildGridTr = nullptr;  // the build cursor's place
  engine::Transform* buildPivotTr = nullptr;
  int layerMask = 5120;  // water (10) and lava (12)
  engine::Ref<engine::GameObject> floatObj;
  bool fishing = false, fishingChance = false;
  float nonFishingTime = 5;  // the shortest wait for a bite
  float fishingTime = 1.5f;  // how long a bite lasts
  std::pair<float, float> nextSpeechTime{30, 70};  // the range in seconds between remark checks
  bool takePoison = false;
  engine::AnimationState* attakAniState = nullptr;
  engine::AnimationState* drillAniState = nullptr;
  engine::AnimationState* walkAniState = nullptr;
  float speedDownCount = 0, speedDownMaxCount = 0;
  engine::Color originColor{1, 1, 1}, poisonColor{0.55f, 0.9f, 0.45f}, grayColor{0.55f, 0.55f, 0.55f};
  engine::Color bodyTint{1, 1, 1};  // what the body and the face are tinted now
  engine::Ref<engine::GameObject> stunEffect;
  bool dontMove = false;  // input may turn but not move the body
  bool noDamage = false;  // hits are ignored
  float noDamageTime = 5;
  engine::Ref<engine::GameObject> noDamageffect;
  int bloodEffectID = 28;
  int coughEffectID = 21;
  int hitEffectID = 11;
  int smokeEffectID = 13;
  int waterEffectID = 16;
  int lavaEffectID = 14;
  int waveEffectID = 15;
  int pooEffectID = 22;
  engine::Ref<engine::GameObject> pooEffectObj;  // the toilet effect; set while inside
  engine::Ref<engine::GameObject> targetObj;  // the current target, written by the target search
  engine::Ref<CreatureBase> CB;
  engine::Ref<NaturalObject> NO;
  engine::Ref<BuildItem> BI;
  // What the free-spot search's rays meet: water, ground, lava, 15, warm objects, blocking structures, 28.
  uint32_t buildMask = (1u << 10) | (1u << 11) | (1u << 12) | (1u << 15) | (1u << 20) | (1u << 23) | (1u << 28);
  static constexpr std::array<std::array<int, 2>, 8> eightAngles{
      {{0, 1}, {1, 1}, {-1, 1}, {1, 0}, {-1, 0}, {1, -1}, {0, -1}, {-1, -1}}};
  engine::Seconds delay01Sec{0.1f}, delay2Sec{2.0f}, delay3Sec{3.0f}, delayNgginghurt{1.5f};

  // The creation step: the registry and the parts of the character object.
  void Awake() override;
  // The set-up: the character row, the hat's bonuses, the gauges, and for a new
  // game the get-up clip, for a continued one the frame routine.
  void Start() override;

  // Reads the gauges of a continued game from the save record; SaveAll writes the
  // player's share (the position, or a side zone's entry point, and the gauges).
  void LoadAll();
  void SaveAll();

  // Shows hat `hatIndex` (a hat-table id) on the head; a negative index shows none.
  void HatMeshChange(int hatIndex);
  void ShowBeardObject(bool grow);

  // Movement.
  void KeyboardInput();
  void TouchInput();
  // Turns the model's front toward the target.
  void RotationToTarget();
  void RenewalPlayerSpeed();
  // Places the character at a zone's entry or exit.
  void ForceMovePlayer(const engine::Vector3& pos);
  // The two timed steps of the get-up; run with the model's sound relay as host.
  engine::Routine AwakePlayer();
  engine::Routine GetUpPlayer();

  // Gauges, damage, death and revival.
  void Heal(float power);
  // Damage from any source; nothing while noDamage or once dead.
  void Hurt(float damage, bool deductDur);
  void DownHunger(float power);
  void DownWater(float power);
  void DownHeat(float power);
  void UpHeat(float power);
  void DrinkWater(float power);
  void PourWater(float power, const engine::Vector3& pos);
  void UpPoo(float power);
  bool DownPoo(float power);
  // Eating and drinking a held item.
  void EatFood(const Item& item);
  void DrinkWater(const Item& item);
  void PlayerCheckStatus();
  void StartNgginghurt();
  // Stops the dying loop once every gauge is out of its lethal range.
  void CheckNgginghurt();
  engine::Routine NggingHeal();
  void Death();
  // The cause of death, recorded in the game state.
  void CheckWhyDie();
  void Revival();
  void AniSpeedDown(float percent, float time);
  void CallCanNotMovePlayer(const engine::Vector3& pos, float sec);

  // Blows on the target, at the hit frames of the attack and drill clips.
  void Action();
  void ScoopUp();
  void SwingBuild();
  void ReadyDrilling();
  void DrillingAction();
  void Attack(bool havePower);
  void DigTree(bool havePower);
  void DigRock(bool havePower);
  void DigPlant();
  void DigBuild();

  // The build cursor (PlayerBuild.cpp): it follows the build pivot on whole tiles
  // while an installable item is held, and stays still while a structure is held
  // for placing.
  void ShowBuildGrid();
  void UnShowBuildGrid();
  // After the cave entrance's collapse: the cursor hidden, shown and moving again.
  void ReShowBuildGrid();
  // Places the held item at the cursor; false when refused (the caller plays the error sound).
  bool ConstructBuilding();
  // The first free neighbour of `buildPos` in eightAngles' order, else half a unit north of it.
  engine::Vector3 NearBuildPos(const engine::Vector3& buildPos) const;

  // Using held items. ConfirmDrink: false when the water went on a farm plot instead.
  bool ConfirmDrink();
  // A throw of the held dart or shuriken; how many to take from the stack.
  int FireBullet();
  engine::Routine DelayFireBullet(int itemId, int amount);
  // The home stone; false without a home.
  bool GoHome();
  // The toilet the add-action button stands at.
  void GoToRestroom();
  engine::Routine InsideToilet(engine::Ref<engine::GameObject> toilet);
  engine::Routine HidePlayer(engine::Ref<engine::GameObject> toilet);

  // Fishing with a rod, and the bare-hands scoop of a HandFishing character.
  bool StartFishing();
  void CheckFishing();
  void StopFishing();
  int RandomFishing() const;
  bool StartBareHandFishing();
  int RandomBareHandFishing() const;

  // The remarks: the state check every 30 to 70 s, and the tips when hurt early on.
  engine::Routine WaitStateSpeechBubble();
  void HowToPlaySpeechBubble();
  // A remark of the morning (lines 6 to 9) or of the night (10 or 11), drawn.
  void MorningSpeechBubble();
  void NightSpeechBubble();

 private:
  engine::Routine UpdateState();
  engine::Routine MovingBuildGrid();
  bool NeighbourAccepted(float x, float z, bool field) const;
  engine::Routine Ngginghurt();
  engine::Routine NoDamageCount();
  engine::Routine SpeedDownTimer();
  engine::Routine CanNotMove(float sec);
  engine::Routine Fishing();
  // The water pool the downward ray from the build pivot meets, if it holds water.
  WaterAndIce* WaterBelow() const;
  void StartUpdateState();
  void WalkOn();
  void Tint(const engine::Color& color);
  void ClearDanger(int index, float value, float maximum);
  void Satiate();
  void BadFood(const Item& item);
  // The hit rule by the target's tag.
  void HitByTag(bool havePower);
  // The damage of a blow with the held item, for the tool kind that is right here.
  float BlowDamage(bool havePower, Item::ItemType right, Item::ItemType alsoRight) const;
  void WearHeldItem(bool havePower);
};

}  // namespace dv
