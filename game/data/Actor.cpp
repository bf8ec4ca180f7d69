#include "game/data/Actor.h"

#include <utility>

namespace dv {

Actor::Actor(int id, std::string name, ActorType type, int unlockLevel, int itemID, const std::string& itemName,
             float hpM, float heatM, float hungerM, float waterM, float pooM, float hp, float heat, float hunger,
             float water, float poo, float speed, float atkP, float atkS, float atkR, float deHeat, float deHunger,
             float deWater, int nameIndex, int passiveIndex)
    : actorType(type),
      actorID(id),
      fileName(std::move(name)),
      unlockLevel(unlockLevel),
      startItemID(itemID),
      hp_Max(hpM),
      heat_Max(heatM),
      hunger_Max(hungerM),
      water_Max(waterM),
      poo_Max(pooM),
      hp(hp),
      heat(heat),
      hunger(hunger),
      water(water),
      poo(poo),
      speed(speed),
      attackP(atkP),
      attackS(atkS),
      attackR(atkR),
      deductHeat(deHeat),
      deductHunger(deHunger),
      deductWater(deWater),
      nameIndex(nameIndex),
      passiveIndex(passiveIndex) {
  SetSpriteImg();
  SetCreatureModel();
  // The sheet answers by exact name, which is the first sprite of that name; the
  // character without a start item passes the empty name, which names no sprite.
  if (!itemName.empty()) startItemIcon = engine::Resources::LoadSprite("Item_Icon", itemName);
}

void Actor::SetSpriteImg() {
  if (engine::SpritePtr sprite = engine::Resources::LoadSprite("ActorImage", fileName)) actorIcon = std::move(sprite);
}

void Actor::SetCreatureModel() {
  actorModel = engine::Resources::LoadModel("Actor_Lobby/Lobby_" + fileName);
  if (!actorModel) actorModel = engine::Resources::LoadModel("DroppedItem");
}

}  // namespace dv
