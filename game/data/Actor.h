#pragma once
// One playable character: its gauges, speed and attack, the drain factors of its
// survival gauges, the extra item it starts with and the level that unlocks it.
#include <string>

#include "engine/resources/Resources.h"

namespace dv {

struct Actor {
  enum class ActorType : int {
    None = 0,
    HandFishing = 1,  // fishes without a rod
  };

  ActorType actorType = ActorType::None;
  int actorID = 0;
  // Names the icon in "ActorImage", the lobby model "Actor_Lobby/Lobby_" + fileName
  // and the game model "Actor/" + fileName.
  std::string fileName;
  engine::SpritePtr actorIcon;
  engine::ModelPtr actorModel;  // the lobby model
  int unlockLevel = 0;          // player level at which it can be chosen
  int startItemID = 0;          // -1: none
  engine::SpritePtr startItemIcon;
  float hp_Max = 0.0f, heat_Max = 0.0f, hunger_Max = 0.0f, water_Max = 0.0f, poo_Max = 0.0f;
  float hp = 0.0f, heat = 0.0f, hunger = 0.0f, water = 0.0f, poo = 0.0f;  // a new game's gauges
  float speed = 0.0f;
  float attackP = 0.0f;  // attack power
  float attackS = 0.0f;  // speed factor of the attack clip
  float attackR = 0.0f;  // reach
  float deductHeat = 0.0f, deductHunger = 0.0f, deductWater = 0.0f;  // 1 = the normal drain
  int nameIndex = 0;     // row of language sheet 0 with the name
  int passiveIndex = 0;  // row of language sheet 0 with the passive ability; -1 none

  Actor() = default;
  // itemName is the start item's resource name, used only to find its icon.
  Actor(int id, std::string name, ActorType type, int unlockLevel, int itemID, const std::string& itemName,
        float hpM, float heatM, float hungerM, float waterM, float pooM, float hp, float heat, float hunger,
        float water, float poo, float speed, float atkP, float atkS, float atkR, float deHeat, float deHunger,
        float deWater, int nameIndex, int passiveIndex);

  // The sprite of "ActorImage" named fileName; left as it was when there is none.
  void SetSpriteImg();
  // "Actor_Lobby/Lobby_" + fileName, else the shared stand-in "DroppedItem".
  void SetCreatureModel();
};

}  // namespace dv
