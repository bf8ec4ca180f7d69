/*
 * Turns a radius into a uniform local scale of twice its value, so 1.5 gives 3.
 */
#include "game/interface/AreaCircle.h"

#include "engine/core/Transform.h"

namespace dv {

void AreaCircle::SetSize(float radius) { transform().SetLocalScale(engine::Vector3(2.0f * radius)); }

void AreaCircle::OnDisable() { transform().SetLocalScale(engine::Vector3(1.0f)); }

}  // namespace dv
