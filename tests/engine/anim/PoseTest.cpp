// Poses in clip files: read with the clips, put on a model's joints by the clip
// player each frame it advances, blended through fades, back to rest when nothing
// plays; broken pose data refuses the file with the place and the fault.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimTestKit.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ModelFile.h"
#include "engine/time/FrameLoop.h"

namespace dvtest {
namespace {

using engine::AnimationAssets::LoadClips;

class PoseTest : public AnimFixture {
 protected:
  // A model of two joints, Leg under Body, built under an object with a clip player.
  engine::Animation* Model(const std::string& clips, bool loads = true) {
    std::string error;
    auto model = engine::ModelFiles::Parse(
        "T/Model",
        [](std::string_view) -> std::optional<std::string> {
          return R"({"scale": 2, "joints": [{"name": "Body", "position": [0, 1, 0]},
                                 {"name": "Leg", "parent": "Body", "position": [0, -0.5, 0]}],
                     "parts": [{"joint": "Leg", "shape": "box", "size": [1, 1, 1], "color": "#ffffff"}]})";
        },
        &error);
    EXPECT_NE(model, nullptr) << error;
    root_ = engine::GameObject::Create("Model");
    engine::ModelFiles::BuildJoints(*model, root_->transform());
    auto* animation = root_->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    WriteAnim("t/Clips", clips);
    EXPECT_EQ(animation->AddClips("t/Clips"), loads);
    return animation;
  }
  engine::Transform& Leg() { return *root_->transform().Find("Body/Leg"); }
  engine::Transform& Body() { return *root_->transform().Find("Body"); }
  static float TurnX(const engine::Transform& t) { return engine::ToEulerDegrees(t.localRotation()).x; }

  engine::GameObject* root_ = nullptr;
};

constexpr const char* kClips = R"({"clips": [
  {"name": "Walk", "length": 1, "loop": true, "events": [{"time": 0.5, "function": "Step"}],
   "poses": {"Leg": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 0.5, "rotation": [40, 0, 0]},
                     {"time": 1, "rotation": [0, 0, 0]}],
             "Body": [{"time": 0, "position": [0, 0, 0]}, {"time": 0.5, "position": [0, 0.1, 0]},
                      {"time": 1, "position": [0, 0, 0]}],
             "Tail": [{"time": 0, "rotation": [0, 90, 0]}]}},
  {"name": "Idle", "length": 1, "loop": true}
]})";

TEST_F(PoseTest, APlayingClipPosesTheJointsFromTheirRestAndStoppingPutsThemBack) {
  engine::Animation* animation = Model(kClips);
  const engine::Vector3 rest = Body().localPosition();
  EXPECT_FLOAT_EQ(rest.y, 2.0f);  // the model's scale
  ASSERT_TRUE(animation->Play("Walk"));
  engine::FrameLoop::StepFrames(5, 0.05f);  // a quarter in
  EXPECT_NEAR(TurnX(Leg()), 20.0f, 0.5f);
  // The move is in the model's units: its scale of 2 doubles it.
  EXPECT_NEAR(Body().localPosition().y, rest.y + 0.1f, 0.01f);
  engine::FrameLoop::StepFrames(5, 0.05f);  // halfway
  EXPECT_NEAR(TurnX(Leg()), 40.0f, 0.5f);
  // The joint the model lacks is skipped; the rest of the clip plays.
  animation->Stop();
  engine::FrameLoop::StepFrames(1, 0.05f);
  EXPECT_NEAR(TurnX(Leg()), 0.0f, 1e-3f);
  EXPECT_NEAR(Body().localPosition().y, rest.y, 1e-5f);
}

TEST_F(PoseTest, ACrossFadeBlendsThePosesByTheStatesWeights) {
  engine::Animation* animation = Model(kClips);
  animation->Play("Walk");
  animation->GetState("Walk")->SetNormalizedTime(0.5f);
  animation->Sample();
  EXPECT_NEAR(TurnX(Leg()), 40.0f, 0.5f);
  // Idle has no pose: halfway through the fade the leg is halfway back to rest.
  animation->CrossFade("Idle", 1.0f);
  animation->GetState("Walk")->speed = 0;
  engine::FrameLoop::StepFrames(10, 0.05f);
  EXPECT_NEAR(animation->GetState("Walk")->weight(), 0.5f, 0.01f);
  EXPECT_NEAR(TurnX(Leg()), 20.0f, 1.0f);
}

TEST_F(PoseTest, AClipPlayerCulledByItsRenderersLeavesThePoseAlone) {
  engine::Animation* animation = Model(kClips);
  animation->cullingType = engine::AnimationCullingType::BasedOnRenderers;  // no camera: nothing is seen
  animation->Play("Walk");
  engine::FrameLoop::StepFrames(5, 0.05f);
  EXPECT_NEAR(TurnX(Leg()), 0.0f, 1e-3f);
}

TEST_F(PoseTest, BrokenPoseDataRefusesTheFileNamingThePlaceAndTheFault) {
  auto clip = [](const std::string& poses) {
    return R"({"clips": [{"name": "C", "length": 1, "poses": )" + poses + "}]}";
  };
  const std::vector<std::pair<std::string, std::string>> cases = {
      {clip("[1]"), "\"poses\" must be an object"},
      {clip(R"({"Leg": []})"), "poses \"Leg\": must be a non-empty list"},
      {clip(R"({"Leg": [{"time": 0.5, "rotation": [1, 2, 3]}, {"time": 0.5, "rotation": [1, 2, 3]}]})"),
       "poses \"Leg\"[1]: \"time\" must come after"},
      {clip(R"({"Leg": [{"time": 1.5, "rotation": [1, 2, 3]}]})"), "\"time\" must be from 0 to 1"},
      {clip(R"({"Leg": [{"time": 0}]})"), "needs a \"rotation\" or a \"position\""},
      {clip(R"({"Leg": [{"time": 0, "rotation": [1, 2]}]})"), "\"rotation\" must be a list of three numbers"},
      {clip(R"({"Leg": [{"time": 0, "rotation": [1, 2, 3]}, {"time": 1, "position": [0, 0, 0]}]})"),
       "the same of \"rotation\" and \"position\""},
      {clip(R"({"Leg": [{"time": 0, "turn": [1, 2, 3]}]})"), "unknown field \"turn\""},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    const std::string name = "bad/pose" + std::to_string(i);
    const std::string path = WriteAnim(name, cases[i].first).string();
    std::string error;
    EXPECT_FALSE(LoadClips(name, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(cases[i].second), std::string::npos) << error;
  }
  // A model whose clip file is refused stays in its rest pose.
  engine::Animation* animation = Model(cases[2].first, false);
  EXPECT_EQ(animation->GetClipCount(), 0);
  EXPECT_NEAR(TurnX(Leg()), 0.0f, 1e-3f);
}

TEST_F(PoseTest, AnAnimatorPosesTheJointsOfItsStates) {
  engine::Animation* animation = Model(kClips);
  engine::Destroy(animation);
  WriteAnim("t/Controller", R"({"clips": [{"name": "Walk", "length": 1, "loop": true,
      "poses": {"Leg": [{"time": 0, "rotation": [0, 0, 0]}, {"time": 1, "rotation": [80, 0, 0]}]}}],
    "layers": [{"name": "Base", "states": [{"name": "W", "clip": "Walk"}]}]})");
  auto* animator = root_->AddComponent<engine::Animator>();
  ASSERT_TRUE(animator->SetController("t/Controller"));
  engine::FrameLoop::StepFrames(5, 0.05f);
  EXPECT_NEAR(TurnX(Leg()), 20.0f, 1.0f);
}

}  // namespace
}  // namespace dvtest
