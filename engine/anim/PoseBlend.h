#pragma once
// Puts the poses of the clips that play on the joints of a model: each joint named
// by a clip's track is turned and moved from its rest pose by the tracks of the
// playing clips. Within a layer the clips blend by their weights; a higher layer
// shows over the lower ones by its clips' weights (up to a whole), on the joints it
// has tracks for; what is left short of a whole is the rest pose. Joints a track
// names but the model lacks are skipped.
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Joint.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class PoseBlend {
 public:
  struct Playing {
    const AnimationClip* clip;
    float time;  // 0 to 1 into the clip
    float weight;
    int layer = 0;
  };

  // The clips changed: the joints are looked up again at the next Apply.
  void Invalidate() { bound_ = false; }
  // Whether any of the clips has poses for a joint of the model under `root`.
  bool HasJoints(GameObject& root, const std::vector<const AnimationClip*>& clips);
  // Sets the joints under `root` (looked up by name once) from the playing clips;
  // `clips` are all the clips that may play.
  void Apply(GameObject& root, const std::vector<const AnimationClip*>& clips, const std::vector<Playing>& playing);

 private:
  void Bind(GameObject& root, const std::vector<const AnimationClip*>& clips);

  bool bound_ = false;
  std::vector<Ref<Joint>> joints_;
  // Per clip, the joint each of its tracks moves (-1: the model lacks it).
  std::vector<std::pair<const AnimationClip*, std::vector<int>>> tracks_;
  std::vector<glm::vec4> turn_;
  std::vector<Vector3> move_;
  std::vector<float> turnWeight_, moveWeight_;
  std::vector<glm::vec4> layerTurn_;
  std::vector<Vector3> layerMove_;
  std::vector<float> turnLeft_, moveLeft_;
  std::vector<Playing> order_;
};

}  // namespace engine
