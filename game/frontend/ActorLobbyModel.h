#pragma once
// On the root of each character's lobby model: its own hat (if it has one), the
// hat slot on its head that takes a collection hat's mesh, and its colouring.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace dv {

class ActorLobbyModel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> originalHat;  // may be empty
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  bool faceBlink = true;
  std::vector<engine::Ref<engine::Renderer>> pcMaterial;  // element 0: the body
  engine::Color originColor;
  // What a locked character shows: its outline in one dark colour.
  static constexpr engine::Color kSilhouette{0.07f, 0.07f, 0.09f, 1.0f};

  void Awake() override;
  void Start() override;
  // Shows the character dark (locked) or in its own colours, the worn hat with it;
  // kept when the model is shown later.
  void ShowLocked(bool locked);
  bool showsLocked() const { return locked_; }

 private:
  void Paint();
  bool locked_ = false;
};

}  // namespace dv
