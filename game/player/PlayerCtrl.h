#pragma once
// The player character: the chosen character's row and stats, the five survival
// gauges and what wears them down, the worn hat and the beard. One per game
// scene, on the object tagged "Player" that the game state creates; reached as
// DV.playerCtrl. Rebuilt with every game scene.
//
// So far: its set-up for a new and a continued game, the hat and the beard, the
// drain of hunger, water and heat with the dying loop it starts, hurt and death,
// the gauges they redraw and the morning and night remarks. Movement, actions,
// effects and sounds come with the player's own work.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/time/Routine.h"
#include "game/data/Actor.h"

namespace dv {

class DVSystem;
class Inventory;
class StatebarGauge;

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

  DVSystem* DV = nullptr;
  Inventory* inventory = nullptr;
  StatebarGauge* statebarGauge = nullptr;
  Actor actor;  // the chosen character's row, taken at set-up
  engine::Transform* playerTr = nullptr;
  engine::Ref<engine::GameObject> beardObj;
  engine::Ref<engine::MeshFilter> hatMesh;  // where the worn hat's mesh shows
  bool actBtnTouch = false;
  bool isLive = true;
  PlayerState PS = PlayerState::Idle;
  float hp = 0, hp_Max = 0, hp_Innate = 0;  // hp_Innate: the maximum without armour
  float heat = 0, heat_Max = 0;
  float hunger = 0, hunger_Max = 0;
  float water = 0, water_Max = 0;
  float poo = 0, poo_Max = 0;
  float dangerPer = 0.2f;  // share of a maximum below which the gauge is in danger
  bool startDying = false;  // the dying loop runs
  float ngginghurtPer = 0.05f;  // the dying loop's hurt as a share of hp_Max
  float speed = 0, speed_Cur = 0, speed_Innate = 0;
  float attackP = 0;  // the bare character's attack, with a Power hat's bonus
  float sightRange = 3;
  bool dontMove = false;
  bool noDamage = false;
  engine::Seconds delayNgginghurt{1.5f};

  // The creation step: the registry and the parts of the character object.
  void Awake() override;
  // The set-up: the character row, the hat's bonuses and the gauges.
  void Start() override;

  // Reads the gauges of a continued game from the save record.
  void LoadAll();

  // Shows hat `hatIndex` (a hat-table id) on the head; a negative index shows none.
  void HatMeshChange(int hatIndex);
  void ShowBeardObject(bool grow);

  // The drain: the gauge falls by `power`, stops at 0 and then starts the dying loop.
  void DownHunger(float power);
  void DownWater(float power);
  void DownHeat(float power);
  // A water source broken near the player: within 5 units the player drinks `power`.
  void PourWater(float power, const engine::Vector3& pos);

  // Starts the dying loop when hunger, water or heat is empty or the toilet gauge full.
  void PlayerCheckStatus();
  void StartNgginghurt();
  // Stops the dying loop once every gauge is out of its lethal range.
  void CheckNgginghurt();

  // Damage from any source; nothing while noDamage. At 0 hit points the player dies.
  void Hurt(float damage, bool deductDur);
  void Death();
  // The cause of death, recorded in the game state.
  void CheckWhyDie();

  // A remark of the morning (lines 6 to 9) or of the night (10 or 11), drawn.
  void MorningSpeechBubble();
  void NightSpeechBubble();

 private:
  engine::Routine Ngginghurt();
  // After a fall of a gauge: its danger icon below the danger share, and its bar.
  void GaugeFell(int gauge, float value, float maximum);
};

}  // namespace dv
