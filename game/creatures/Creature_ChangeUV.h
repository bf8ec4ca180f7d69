#pragma once
// Lets clip events swap the texture of a model whose texture holds two frames
// side by side (a face or a pattern that changes during a clip). It sits on the
// model, beside the clips, and works on its own copy of the material, so other
// creatures of the same look keep theirs. Every life begins with the first frame.
#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

namespace engine {
class Renderer;
}

namespace dv {

class Creature_ChangeUV : public engine::Behaviour {
 public:
  // The texture the offsets move: the material's main one.
  static constexpr const char* kTexture = "_MainTex";

  engine::Renderer* thisRenderer = nullptr;  // the renderer of the child "Mesh3D"
  engine::Vector2 beforeUVOffset{0.0f, 0.0f};
  engine::Vector2 afterUVOffset{0.125f, 0.0f};

  void Awake() override;
  void OnEnable() override;

  void ChangeBeforeUV();
  void ChangeAfterUV();
};

}  // namespace dv
