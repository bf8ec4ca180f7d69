#pragma once
// The creature table: one row per animal, monster, zombie, boss, ghost and cave
// creature, addressed by creature id (its index). It sits on the creature
// spawner's object. Rebuilt with every game scene; never saved or changed after start.
#include <vector>

#include "engine/core/Component.h"
#include "game/data/Creature.h"

namespace dv {

class CreatureDatabase : public engine::Behaviour {
 public:
  // A row as written, before its model is looked up; the model provider reads
  // the kinds from here, so it can answer while the table is being filled.
  struct Row {
    Creature::CreatureType type;
    int id;
    const char* name;
    int MTL;
    bool firstPcAtk;
    bool wide;
    float hp, walkSpeed, runSpeed, atkPower, atkSpeed, atkRange, findRange, traceDist, limitWaypoint;
    int score;
    std::vector<int> dropItems;
  };
  static const std::vector<Row>& Rows();

  std::vector<Creature> creatures;

  void Start() override;
};

}  // namespace dv
