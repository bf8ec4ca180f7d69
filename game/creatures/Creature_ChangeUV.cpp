/*
 * Sets the main texture's offset to one of two stored values when a clip event asks for it; the
 * renderer found in Awake serves every swap.
 */
#include "game/creatures/Creature_ChangeUV.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

namespace dv {

void Creature_ChangeUV::Awake() {
  // Without this child or its renderer the swaps do nothing.
  if (engine::Transform* mesh = transform().Find("Mesh3D"))
    thisRenderer = mesh->gameObject().GetComponent<engine::Renderer>();
  OnMessage("ChangeBeforeUV", [this] { ChangeBeforeUV(); });
  OnMessage("ChangeAfterUV", [this] { ChangeAfterUV(); });
}

void Creature_ChangeUV::OnEnable() { ChangeBeforeUV(); }

void Creature_ChangeUV::ChangeBeforeUV() {
  if (thisRenderer) thisRenderer->material().textureOffset = beforeUVOffset;
}

void Creature_ChangeUV::ChangeAfterUV() {
  if (thisRenderer) thisRenderer->material().textureOffset = afterUVOffset;
}

}  // namespace dv
