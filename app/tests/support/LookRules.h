#pragma once
// The rules that tell two looks of different kinds apart, shared by the look tests.
#include <string>

#include <gtest/gtest.h>

#include "app/core/ModelLook.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Joint.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/data/ActorResources.h"
#include "game/data/CreatureResources.h"
#include "support/Headless.h"

namespace dvapptest {

// A headless run whose models come from their files: builds them still and draws their looks.
class LookFixture : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    dv::RegisterCreatureResources();
    dv::RegisterActorResources();
  }
  engine::GameObject* Build(const std::string& path) {
    engine::ModelPtr model = engine::Resources::LoadModel(path);
    EXPECT_NE(model, nullptr) << path;
    return dvapp::InstantiateStill(model);
  }
  dvapp::LookPicture Look(const std::string& path) {
    engine::GameObject* instance = Build(path);
    return instance ? dvapp::RenderLook(*instance, dvapp::GalleryYawOf(path)) : dvapp::LookPicture{};
  }
};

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

// Plays `clip` on the instance's clip player and poses it at `time` (0 to 1); a
// character, whose clips are the player's, gets a clip player for them.
inline void PoseAt(engine::GameObject& instance, const char* clip, float time, bool character = false) {
  engine::Animation* animation = instance.GetComponentInChildren<engine::Animation>(true);
  if (!animation && character) {
    animation = instance.AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClips("player/Player");
  }
  ASSERT_NE(animation, nullptr);
  ASSERT_TRUE(animation->Play(clip)) << clip;
  animation->GetState(clip)->SetNormalizedTime(time);
  animation->Sample();
}

// Every joint of a model just built stands as its file has it.
inline void ExpectAtRest(engine::GameObject& instance) {
  for (engine::Joint* joint : instance.GetComponentsInChildren<engine::Joint>(true)) {
    EXPECT_EQ(joint->transform().localPosition(), joint->restPosition);
    EXPECT_EQ(joint->transform().localRotation(), joint->restRotation);
  }
}

// A model at rest walks: two moments of its walk differ in outline, and from the rest.
inline void ExpectAWalkMoves(engine::GameObject& instance, float yaw, bool character = false) {
  const dvapp::LookPicture rest = dvapp::RenderLook(instance, yaw);
  PoseAt(instance, "Walk", 0.25f, character);
  const dvapp::LookPicture quarter = dvapp::RenderLook(instance, yaw);
  PoseAt(instance, "Walk", 0.5f, character);
  const dvapp::LookPicture half = dvapp::RenderLook(instance, yaw);
  EXPECT_LT(dvapp::SilhouetteIoU(quarter, half), 0.97f);
  EXPECT_LT(dvapp::SilhouetteIoU(rest, half), 0.97f);
}

}  // namespace dvapptest
