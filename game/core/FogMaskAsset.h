#pragma once
// On a light-giving object: while the object is shown it holds one mask of the
// night fog's pool at the place it was shown. The mask stays there; it does not
// follow a moving object.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dv {

class FogMaskMngr;

class FogMaskAsset : public engine::Behaviour {
 public:
  engine::Ref<FogMaskMngr> fogMaskMngr;  // empty once its scene is gone
  float lightSize = 3;                   // set on the object's model
  int poolIndex = -1;                    // the mask held; -1 before one was taken

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace dv
