/*
 * Fills a hat from its row's columns, then loads its model by the stored file name, so the name
 * has to be set first.
 */
#include "game/data/Hat.h"

#include <utility>

namespace dv {

Hat::Hat(HatType type, int id, std::string fileName, float hp, float power, int per, int nameIndex)
    : hatType(type), hatID(id), fileName(std::move(fileName)), hp(hp), power(power), percent(per), nameIndex(nameIndex) {
  SetModel();
}

void Hat::SetModel() {
  hatModel = engine::Resources::LoadModel("Hat/" + fileName);
  if (!hatModel) hatModel = engine::Resources::LoadModel("Hat/Hat_Deco_CapB");
}

}  // namespace dv
