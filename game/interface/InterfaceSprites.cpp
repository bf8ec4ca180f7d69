/*
 * Registers four sprites, each with a name, a colour and a primitive shape. MessageMngr loads the
 * three "StateIcon_" ones by sheet and name, so both must stay the same there.
 */
#include "game/interface/InterfaceSprites.h"

#include "engine/resources/Resources.h"

namespace dv {

void RegisterInterfaceSprites() {
  using engine::PrimitiveShape;
  engine::Resources::RegisterSprite("Item_Icon", {"StateIcon_Check", {0.35f, 0.85f, 0.4f}, PrimitiveShape::Sphere});
  engine::Resources::RegisterSprite("Item_Icon", {"StateIcon_Warning", {1.0f, 0.8f, 0.2f}, PrimitiveShape::Quad});
  engine::Resources::RegisterSprite("Item_Icon", {"StateIcon_Danger", {0.95f, 0.25f, 0.2f}, PrimitiveShape::Quad});
  engine::Resources::RegisterSprite("Item_Icon", {"Btn_Camera", {0.8f, 0.85f, 0.95f}, PrimitiveShape::Sphere});
}

}  // namespace dv
