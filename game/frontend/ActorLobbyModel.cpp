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
}

}  // namespace dv
