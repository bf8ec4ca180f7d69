#pragma once
// The stand-in models of the cave bosses: the controller of each boss with the
// parts its skills show and hide (warning areas, the fire box, the fire, the
// long-fire points, the tornado's start), its skill clips and its sounds.
#include "engine/math/Mathf.h"

namespace engine {
class GameObject;
}

namespace dv {

class CreatureBase;

// The boss controller for creature `id` (63 to 66) on `root`, whose model child
// is `model`; `size` is the stand-in body's size.
CreatureBase* AddCaveBoss(engine::GameObject& root, engine::GameObject& model, int id, const engine::Vector3& size);

}  // namespace dv
