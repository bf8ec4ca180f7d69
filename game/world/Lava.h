#pragma once
// A lava pool of the Lava level, tagged "LAVA": the player scoops it with a
// bucket and it refills by itself, showing its level by raising and lowering its
// surface. One per pool of the level scene, listed by MapMngr.lavaLists; rebuilt
// with every level scene. Lava pools are not saved.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

namespace dv {

class Lava : public engine::Behaviour {
 public:
  bool empty = false;
  float maxAmount = 10;  // set on the pool's model
  float curAmount = 0;
  bool filling = false;  // the refill routine runs
  float littleY = -0.8f;
  engine::Transform* LavaTr = nullptr;  // "Height"
  engine::Ref<engine::MeshRenderer> lavaMesh, littleLavaMesh;
  float tempPos = 0;
  engine::Seconds delay05Sec{0.5f};

  // On the first frame: full.
  void Start() override;
  // A hidden pool's refill ended with its routines.
  void OnDisable() override;

  // A scoop: takes the whole `amount` unless the pool is drained, and starts the
  // refill when none runs; whether anything was taken.
  bool DownLavaAmount(float amount);
  void LavaPosition();

 private:
  engine::Routine FillLava();
};

}  // namespace dv
