#pragma once
// The character table, addressed by character id (its index). Kept for the whole
// run: the first one becomes `instance` and survives every scene load, a later
// twin destroys its own object. Never saved or changed after its rows are filled.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Actor.h"

namespace dv {

class ActorDatabase : public engine::Behaviour {
 public:
  static inline ActorDatabase* instance = nullptr;
  static constexpr int kActorCount = 7;

  std::vector<Actor> actors;  // index = character id

  // Fills the rows at creation, so they are there before anything else reads them.
  void Awake() override;
  void InitData();

  // The row of a character id, or nullptr for an id outside the table, such as
  // one read back from the stored preferences or a save.
  const Actor* ActorAt(int actorIndex) const;

  // The rows as written, before their models and icons are looked up; the model
  // provider reads them, so it can answer while the table is being filled.
  struct Row {
    int id;
    const char* fileName;
    Actor::ActorType type;
    int unlockLevel;
    int itemID;
    const char* itemName;  // the start item's resource name, for its icon
    float hpM, heatM, hungerM, waterM, pooM;
    float hp, heat, hunger, water, poo;
    float speed, atkP, atkS, atkR;
    float deHeat, deHunger, deWater;
    int nameIndex, passiveIndex;
  };
  static std::span<const Row> Rows();
};

}  // namespace dv
