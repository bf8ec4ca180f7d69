#pragma once
// The holes the night fog is drawn with. The picture has room for a fixed number
// of them; with more shown, those nearest the middle of the view are kept, so the
// holes on screen (the player's first) never drop out for ones far away.
#include <cstddef>
#include <vector>

#include "engine/math/Mathf.h"

namespace dvapp {

struct FogHole {
  float x = 0, z = 0;  // the centre on the ground
  float radius = 0;
};

// Keeps at most `limit` holes: the nearest to `centre` (on x and z), ties in the
// order given. With no more than `limit` the list stays as it is.
void KeepNearestHoles(std::vector<FogHole>& holes, const engine::Vector2& centre, size_t limit);

// Where the view's middle meets the ground (height 0); the eye's own spot for a
// camera that does not look down.
engine::Vector2 GroundCentreOfView(const engine::Vector3& eye, const engine::Vector3& forward);

}  // namespace dvapp
