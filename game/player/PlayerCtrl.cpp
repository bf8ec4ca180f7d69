#include "game/player/PlayerCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/data/ActorDatabase.h"
#include "game/data/PetHatDatabase.h"
#include "game/interface/MessageMngr.h"
#include "game/interface/SpeechBubble.h"
#include "game/interface/StatebarGauge.h"
#include "game/inventory/Inventory.h"

namespace dv {
namespace {

// A gauge read back from a save: a value that is no number is the character's
// start value, any other is kept within the gauge.
float SavedGauge(float saved, float startValue, float maximum) {
  if (!std::isfinite(saved)) return startValue;
  return std::clamp(saved, 0.0f, maximum);
}

}  // namespace

void PlayerCtrl::Awake() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  inventory = engine::OnTagged<Inventory>("Inventory");
  statebarGauge = engine::OnTagged<StatebarGauge>("StatebarGauge");
  playerTr = &transform();
  hatMesh = engine::OnTagged<engine::MeshFilter>("HatPos");
  if (engine::Transform* beard = transform().Find("Model/Actor_Beard")) beardObj = &beard->gameObject();
}

void PlayerCtrl::Start() {
  GameMngr* game = GameMngr::instance;
  if (!game) return;
  if (const Actor* row = ActorDatabase::instance ? ActorDatabase::instance->ActorAt(game->actorIndex) : nullptr)
    actor = *row;
  const Hat* hat = PetHatDatabase::instance ? PetHatDatabase::instance->HatAt(game->hatIndex) : nullptr;
  hp_Innate = actor.hp_Max + (hat ? hat->hp : 0.0f);
  attackP = actor.attackP + (hat && hat->hatType == Hat::HatType::Power ? hat->power : 0.0f);
  heat_Max = actor.heat_Max;
  hunger_Max = actor.hunger_Max;
  water_Max = actor.water_Max;
  poo_Max = actor.poo_Max;
  speed_Innate = actor.speed;
  startDying = false;

  if (game->loadLevel) {
    LoadAll();
    hp_Max = hp_Innate;
    speed_Cur = speed_Innate;
    ShowBeardObject(game->growBeard);
  } else {
    hp = hp_Innate;
    heat = actor.heat;
    hunger = actor.hunger;
    water = actor.water;
    poo = actor.poo;
    hp_Max = hp_Innate;
    speed = speed_Cur = speed_Innate;
    ShowBeardObject(false);
  }
  sightRange = 3;
  speed = speed_Cur;
  if (statebarGauge) statebarGauge->SetTotalGauge();
}

void PlayerCtrl::LoadAll() {
  const SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  hp = SavedGauge(record->hp, hp_Innate, hp_Innate);
  hunger = SavedGauge(record->hunger, actor.hunger, hunger_Max);
  heat = SavedGauge(record->heat, actor.heat, heat_Max);
  water = SavedGauge(record->water, actor.water, water_Max);
  poo = SavedGauge(record->poo, actor.poo, poo_Max);
}

void PlayerCtrl::HatMeshChange(int hatIndex) {
  if (hatIndex < 0 || !PetHatDatabase::instance) return;
  const Hat* hat = PetHatDatabase::instance->HatAt(hatIndex);
  if (!hat || !hat->hatModel) return;
  engine::GameObject* model =
      engine::Resources::Instantiate(hat->hatModel, engine::Vector3(0.0f), engine::QuaternionIdentity());
  if (!model) return;
  if (DV) DV->hat = model;
  if (engine::MeshFilter* holder = hatMesh.Get()) {
    const engine::MeshFilter* shown = model->GetComponentInChildren<engine::MeshFilter>(true);
    holder->mesh = shown ? shown->mesh : hat->hatModel->mesh;
    if (auto* renderer = holder->gameObject().GetComponent<engine::MeshRenderer>()) renderer->enabled = true;
    holder->gameObject().SetActive(true);
  }
  // The head shows the mesh; the model itself is only its source.
  model->SetActive(false);
}

void PlayerCtrl::ShowBeardObject(bool grow) {
  if (engine::GameObject* beard = beardObj.Get()) beard->SetActive(grow);
}

void PlayerCtrl::GaugeFell(int gauge, float value, float maximum) {
  if (!statebarGauge) return;
  if (value < maximum * dangerPer) statebarGauge->SHowDangerIcon(gauge, true);
  switch (gauge) {
    case 0: statebarGauge->SetHpBar(false); break;
    case 1: statebarGauge->SetHeatBar(false); break;
    case 2: statebarGauge->SetHungerBar(false); break;
    case 3: statebarGauge->SetWaterBar(false); break;
    default: break;
  }
}

void PlayerCtrl::DownHunger(float power) {
  hunger -= power;
  if (hunger <= 0) {
    hunger = 0;
    if (!startDying) StartNgginghurt();
  }
  GaugeFell(2, hunger, hunger_Max);
}

void PlayerCtrl::DownWater(float power) {
  water -= power;
  if (water <= 0) {
    water = 0;
    if (!startDying) StartNgginghurt();
  }
  GaugeFell(3, water, water_Max);
}

void PlayerCtrl::PourWater(float power, const engine::Vector3& pos) {
  if (!playerTr || glm::distance(playerTr->position(), pos) >= 5.0f) return;
  if (water >= water_Max) return;
  water += power;
  if (startDying) CheckNgginghurt();
  if (water > water_Max) water = water_Max;
}

void PlayerCtrl::DownHeat(float power) {
  heat -= power;
  if (heat <= 0) {
    heat = 0;
    if (!startDying) StartNgginghurt();
  }
  GaugeFell(1, heat, heat_Max);
}

void PlayerCtrl::PlayerCheckStatus() {
  if (hunger <= 0 || water <= 0 || heat <= 0 || poo >= poo_Max) StartNgginghurt();
}

void PlayerCtrl::StartNgginghurt() {
  startDying = true;
  if (MessageMngr::instance) MessageMngr::instance->ShowMessage(14);
  StartRoutine("Ngginghurt", Ngginghurt());
}

void PlayerCtrl::CheckNgginghurt() {
  if (isLive && hunger > 0 && heat > 0 && water > 0 && poo < poo_Max) {
    startDying = false;
    StopRoutine("Ngginghurt");
  }
}

engine::Routine PlayerCtrl::Ngginghurt() {
  while (startDying && isLive) {
    Hurt(hp_Max * ngginghurtPer, false);
    co_await delayNgginghurt;
  }
}

void PlayerCtrl::Hurt(float damage, bool /*deductDur*/) {
  if (noDamage) return;
  hp -= damage;
  if (hp <= 0) {
    hp = 0;
    Death();
  }
  GaugeFell(0, hp, hp_Max);
}

void PlayerCtrl::Death() {
  StopRoutine("UpdateState");
  if (startDying) {
    startDying = false;
    StopRoutine("Ngginghurt");
  }
  PS = PlayerState::Death;
  isLive = false;
  speed = 0;
  CheckWhyDie();
}

void PlayerCtrl::CheckWhyDie() {
  GameMngr* game = GameMngr::instance;
  if (!game) return;
  using Why = GameMngr::WhyDie;
  if (poo >= poo_Max)
    game->whyDie = Why::poo;
  else if (hunger <= 0)
    game->whyDie = Why::hunger;
  else if (water <= 0)
    game->whyDie = Why::water;
  else if (heat <= 0)
    game->whyDie = Why::heat;
  else
    game->whyDie = Why::hp;
}

void PlayerCtrl::MorningSpeechBubble() {
  if (SpeechBubble::instance) SpeechBubble::instance->OnSpeechBubble(engine::Random::Range(6, 10));
}

void PlayerCtrl::NightSpeechBubble() {
  if (SpeechBubble::instance) SpeechBubble::instance->OnSpeechBubble(engine::Random::Range(10, 12));
}

}  // namespace dv
