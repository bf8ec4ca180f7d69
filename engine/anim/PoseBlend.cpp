/*
 * Turns the clips that play into local rotations and positions on a model's joints. Bind matches
 * track names to joints once and keeps the indices, which Apply reuses until Invalidate clears
 * bound_. Apply goes through the layers from the top down, sums each layer's weighted samples per
 * joint, and lets the layer take its share of what those above left. The other member vectors are
 * scratch, refilled on every Apply so that nothing carries over between frames.
 */
#include "engine/anim/PoseBlend.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

PoseKey PoseTrack::Sample(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().time) return keys.front();
  if (t >= keys.back().time) return keys.back();
  const auto after = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const PoseKey& k) { return v < k.time; });
  const PoseKey& b = *after;
  const PoseKey& a = *(after - 1);
  const float k = (t - a.time) / (b.time - a.time);
  PoseKey key;
  key.time = t;
  key.rotation = glm::slerp(a.rotation, b.rotation, k);
  key.position = a.position + (b.position - a.position) * k;
  return key;
}

// Several clips that name one joint share its index, since a joint enters joints_ only at its
// first match. Where names repeat under the root, the first joint found gets the track.
void PoseBlend::Bind(GameObject& root, const std::vector<const AnimationClip*>& clips) {
  bound_ = true;
  joints_.clear();
  tracks_.clear();
  std::vector<Joint*> found = root.GetComponentsInChildren<Joint>(true);
  std::vector<int> index(found.size(), -1);
  for (const AnimationClip* clip : clips) {
    std::vector<int> ofTracks;
    for (const PoseTrack& track : clip->poses) {
      int at = -1;
      for (size_t i = 0; i < found.size() && at < 0; ++i) {
        if (found[i]->gameObject().name() != track.joint) continue;
        if (index[i] < 0) {
          index[i] = static_cast<int>(joints_.size());
          joints_.emplace_back(found[i]);
        }
        at = index[i];
      }
      // Pushed even when -1, because Apply walks this list and clip->poses by the same index.
      ofTracks.push_back(at);
    }
    tracks_.emplace_back(clip, std::move(ofTracks));
  }
}

// May bind as a side effect; once bound, it answers for the clips bound then and does not look at
// the argument.
bool PoseBlend::HasJoints(GameObject& root, const std::vector<const AnimationClip*>& clips) {
  if (!bound_) Bind(root, clips);
  return !joints_.empty();
}

void PoseBlend::Apply(GameObject& root, const std::vector<const AnimationClip*>& clips,
                      const std::vector<Playing>& playing) {
  if (!bound_) Bind(root, clips);
  if (joints_.empty()) return;
  const size_t n = joints_.size();
  turn_.assign(n, glm::vec4(0.0f));
  move_.assign(n, Vector3(0.0f));
  turnLeft_.assign(n, 1.0f);
  moveLeft_.assign(n, 1.0f);
  order_.assign(playing.begin(), playing.end());
  // Higher layers come first because each one reduces what is left for those below.
  std::stable_sort(order_.begin(), order_.end(), [](const Playing& a, const Playing& b) { return a.layer > b.layer; });
  for (size_t first = 0; first < order_.size();) {
    size_t last = first;
    while (last < order_.size() && order_[last].layer == order_[first].layer) ++last;
    layerTurn_.assign(n, glm::vec4(0.0f));
    layerMove_.assign(n, Vector3(0.0f));
    turnWeight_.assign(n, 0.0f);
    moveWeight_.assign(n, 0.0f);
    for (size_t k = first; k < last; ++k) {
      const Playing& p = order_[k];
      // Written as a negation so that a NaN weight is skipped too.
      if (!(p.weight > 0)) continue;
      const std::vector<int>* ofTracks = nullptr;
      for (const auto& [clip, indices] : tracks_)
        if (clip == p.clip) ofTracks = &indices;
      if (!ofTracks) continue;
      for (size_t t = 0; t < p.clip->poses.size(); ++t) {
        const int j = (*ofTracks)[t];
        if (j < 0) continue;
        const PoseTrack& track = p.clip->poses[t];
        const PoseKey key = track.Sample(p.time);
        const auto at = static_cast<size_t>(j);
        if (track.rotates) {
          // On the same side of the rest turn, so opposite signs of one turn do not cancel.
          glm::vec4 q(key.rotation.x, key.rotation.y, key.rotation.z, key.rotation.w);
          if (q.w < 0) q = -q;
          layerTurn_[at] += q * p.weight;
          turnWeight_[at] += p.weight;
        }
        if (track.moves) {
          layerMove_[at] += key.position * p.weight;
          moveWeight_[at] += p.weight;
        }
      }
    }
    // The layer takes its share of what the layers above left.
    for (size_t i = 0; i < n; ++i) {
      if (turnWeight_[i] > 0) {
        // Weights 0.5 and 0.25 sum to 0.75: the layer takes 0.75 of what is left and passes on
        // 0.25. Weights 1 and 1 sum to 2: the share stops at 1, the sum is halved to an average,
        // and lower layers get nothing.
        const float share = std::min(1.0f, turnWeight_[i]);
        turn_[i] += layerTurn_[i] * (turnLeft_[i] * share / turnWeight_[i]);
        turnLeft_[i] *= 1 - share;
      }
      if (moveWeight_[i] > 0) {
        const float share = std::min(1.0f, moveWeight_[i]);
        move_[i] += layerMove_[i] * (moveLeft_[i] * share / moveWeight_[i]);
        moveLeft_[i] *= 1 - share;
      }
    }
    first = last;
  }
  for (size_t i = 0; i < n; ++i) {
    Joint* joint = joints_[i].Get();
    if (!joint) continue;
    glm::vec4 q = turn_[i];
    // The unclaimed share goes to the identity turn, whose only nonzero part is w, so a joint
    // without tracks ends at its rest pose.
    q.w += turnLeft_[i];
    const float length = glm::length(q);
    // A sum near zero has no direction to normalise, so the joint falls back to its rest turn.
    const Quaternion turn = length > 1e-6f ? Quaternion(q.w / length, q.x / length, q.y / length, q.z / length)
                                           : Quaternion(1, 0, 0, 0);
    const Vector3 move = move_[i];
    Transform& t = joint->transform();
    t.SetLocalRotation(joint->restRotation * turn);
    t.SetLocalPosition(joint->restPosition + move * joint->scale);
  }
}

}  // namespace engine
