#pragma once
// One row of the natural-object table: trees, rocks, meteors, weeds, boxes, flags,
// the billboard, farm plots, cave plants and ores. A natural object in the world
// keeps only its row's id and reads everything else from here.
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace dv {

struct Natural {
  enum class NaturalType {
    Vegetation = 0,
    Rock = 1,
    Meteor = 2,
    Grass = 3,
    Flag = 4,
    Farm = 5,
    Billboard = 6,
    Etc = 7,
    CaveTree = 8,
    CaveRock = 9,
  };

  NaturalType naturalType = NaturalType::Vegetation;
  int naturalID = 0;
  std::string naturalName;
  engine::ModelPtr naturalModel;
  float maxHp = 0.0f;
  // Meteors, boxes and faction flags: the row's threshold in its group's draw.
  // Cacti: the water a broken one gives. Everything else: 100, unread.
  int percent = 0;
  std::vector<int> dropItems;  // item ids, one item per entry

  Natural() = default;
  Natural(NaturalType type, int id, std::string name, float maxHp, int per, std::vector<int> droptems);

  // "NaturalOBJ/" + naturalName, else the shared stand-in "DroppedItem".
  void SetNaturalModel();
};

}  // namespace dv
