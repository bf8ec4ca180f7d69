/*
 * Measures a path as the sum of its straight pieces; fewer than two corners give 0.
 */
#include "engine/nav/NavPath.h"

namespace engine {

float NavPath::length() const {
  float total = 0.0f;
  for (size_t i = 1; i < corners_.size(); ++i) total += Distance(corners_[i - 1], corners_[i]);
  return total;
}

void NavPath::Clear() {
  status_ = NavPathStatus::Invalid;
  corners_.clear();
}

}  // namespace engine
