#pragma once
// A joint of a model built from its file (engine/resources/ModelFile.h): its rest
// pose, which the clips' poses turn and move it from.
#include "engine/core/Component.h"
#include "engine/math/Mathf.h"

namespace engine {

class Joint final : public Component {
 public:
  Vector3 restPosition{0.0f};
  Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float scale = 1;  // the model's: a pose's moves are in the model's own units
};

}  // namespace engine
