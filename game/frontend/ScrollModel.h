#pragma once
// One model of the collection's rows: its mesh and its renderer, for a hat the
// object's own, for a pet (tagged "Pet") the body's at "Model/Mesh3D".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace dv {

class ScrollModel : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<engine::MeshRenderer> renderer;
  engine::Ref<engine::MeshRenderer> skinRenderer;
  // The material the model was made with.
  engine::MaterialPtr originalMaterial;

  void Awake() override;
  // The renderer that takes the owned or the black material.
  engine::MeshRenderer* shownRenderer() const { return skinRenderer ? skinRenderer.Get() : renderer.Get(); }
  // Draws the model in `material`; nullptr gives it back its own.
  void SetMaterial(const engine::MaterialPtr& material);
};

}  // namespace dv
