#pragma once
// The lobby's backdrop: the terrain, objects, animals, sky and light of the level
// started last. Entry 0 of each list serves the Forest and the Easy level. Rebuilt
// with every lobby visit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace dv {

class LobbyBGSetting : public engine::Behaviour {
 public:
  int curLevelIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> backTerrainList, backObjectList, backAnimalList;
  std::vector<engine::Color> skySpriteColorList, lightColorList;
  engine::Ref<engine::Renderer> skyRenderer;

  void BackGroundSetting();
  // true: the level's light; false: white, while the collection window is open.
  void ChangeLobbyLightColor(bool bgLight);
  void ShowBackGroundAnimal();

 private:
  // The list entry of the level shown: the Forest's for the Easy level.
  size_t Entry() const;
};

}  // namespace dv
