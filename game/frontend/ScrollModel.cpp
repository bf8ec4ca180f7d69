/*
 * Picks the renderer that shows a model and remembers its first material, so painting can be
 * undone.
 */
#include "game/frontend/ScrollModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace dv {

void ScrollModel::Awake() {
  if (CompareTag("Pet")) {
    if (engine::Transform* body = transform().Find("Model/Mesh3D"))
      skinRenderer = body->gameObject().GetComponent<engine::MeshRenderer>();
  } else {
    meshFilter = GetComponent<engine::MeshFilter>();
    renderer = GetComponent<engine::MeshRenderer>();
  }
  // Must be read before the first SetMaterial, which replaces the shared material and falls back
  // on this one.
  if (engine::MeshRenderer* r = shownRenderer()) originalMaterial = r->sharedMaterial;
}

void ScrollModel::SetMaterial(const engine::MaterialPtr& material) {
  if (engine::MeshRenderer* r = shownRenderer()) r->SetSharedMaterial(material ? material : originalMaterial);
}

}  // namespace dv
