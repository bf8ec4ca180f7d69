/*
 * Switches a lobby character between its own colours and a dark silhouette by tinting its mesh
 * renderers' materials.
 */
#include "game/frontend/ActorLobbyModel.h"

namespace dv {

void ActorLobbyModel::Awake() {
  if (engine::MeshFilter* slot = meshFilter.Get()) meshRenderer = slot->GetComponent<engine::MeshRenderer>();
}

void ActorLobbyModel::Start() {
  if (!pcMaterial.empty())
    if (engine::Renderer* body = pcMaterial[0].Get()) body->material().color = originColor;
  if (!faceBlink) return;
  if (engine::Transform* face = transform().Find("Actor_Face"))
    if (auto* renderer = face->gameObject().GetComponent<engine::Renderer>()) renderer->material().color = originColor;
  // ShowLocked may already have run, and the colours just set on body and face would overwrite its
  // silhouette.
  if (locked_) Paint();
}

void ActorLobbyModel::ShowLocked(bool locked) {
  if (locked == locked_) return;
  locked_ = locked;
  Paint();
}

void ActorLobbyModel::Paint() {
  const engine::Renderer* body = pcMaterial.empty() ? nullptr : pcMaterial[0].Get();
  for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    // Own colours come from the shared material while the tint goes to material(), so unlocking
    // can bring them back.
    engine::Color own = renderer->sharedMaterial ? renderer->sharedMaterial->color : engine::Color::white;
    if (renderer == body) own = originColor;
    renderer->material().color = locked_ ? kSilhouette : own;
  }
}

}  // namespace dv
