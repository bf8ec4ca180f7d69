#pragma once
// The rules that tell two looks of different kinds apart, shared by the look tests.
#include <string>

#include <gtest/gtest.h>

#include "app/core/ModelLook.h"

namespace dvapptest {

// The people among the creatures: zombies and bushmen, who may share a person's outline.
inline bool IsPerson(const std::string& creatureName) {
  return creatureName.rfind("ZB_", 0) == 0 || creatureName.rfind("Bushman_", 0) == 0;
}

// Two looks of different kinds are told apart: by outline, or, for two people, by an
// outline a little apart and colours far apart.
inline void ExpectApart(const dvapp::LookPicture& a, const dvapp::LookPicture& b, bool people, const std::string& what) {
  const float iou = dvapp::SilhouetteIoU(a, b);
  if (people && iou > 0.8f) {
    EXPECT_LE(iou, 0.9f) << what;
    EXPECT_GE(dvapp::DeltaE(a.mean, b.mean), 20.0f) << what << " share an outline (" << iou << ") and a colour";
  } else {
    EXPECT_LE(iou, 0.8f) << what;
  }
}

}  // namespace dvapptest
