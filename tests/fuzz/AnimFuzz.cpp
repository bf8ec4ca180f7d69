// Animation files (assets/anim format): the loader reads the fuzzer's file as a
// clip table and as a controller; what loads is played, with every parameter set
// and every state asked for, frame by frame, on joints named as the clips' poses
// name them (every other one of them, so missing joints are met too).
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Joint.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/FrameLoop.h"

namespace {
constexpr const char* kName = "fuzz/Input";
std::filesystem::path file;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dvfuzz::Init();
  dvfuzz::OwnAssets(engine::AnimationAssets::kFolder);
  file = *engine::AnimationAssets::PathOf(kName);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dvfuzz::WriteFile(file, dvfuzz::Text(data, size));
  engine::AnimationAssets::ClearCache();

  if (std::optional<std::vector<engine::AnimationClipPtr>> clips = engine::AnimationAssets::LoadClips(kName)) {
    auto object = engine::GameObject::Create("Clips");
    int named = 0;
    for (const auto& clip : *clips)
      for (const auto& track : clip->poses)
        if (named++ % 2 == 0) {
          engine::GameObject* joint = engine::GameObject::Create(track.joint);
          joint->transform().SetParent(&object->transform(), false);
          joint->AddComponent<engine::Joint>();
        }
    engine::Animation* animation = object->AddComponent<engine::Animation>();
    animation->AddClips(kName);
    for (const auto& clip : *clips) {
      animation->CrossFade(clip->name, 0.1f);
      engine::FrameLoop::StepFrames(3, 0.2f);
    }
    animation->Sample();
  }

  if (engine::AnimatorControllerPtr controller = engine::AnimationAssets::LoadController(kName)) {
    auto object = engine::GameObject::Create("Animated");
    engine::Animator* animator = object->AddComponent<engine::Animator>();
    animator->SetController(controller);
    engine::FrameLoop::StepFrames(2, 0.2f);
    for (const auto& parameter : controller->parameters) {
      animator->SetTrigger(parameter.name);
      animator->SetBool(parameter.name, true);
      animator->SetInteger(parameter.name, 3);
      animator->SetFloat(parameter.name, 0.75f);
      engine::FrameLoop::StepFrames(2, 0.2f);
    }
    for (size_t layer = 0; layer < controller->layers.size(); ++layer)
      for (const auto& state : controller->layers[layer].states) {
        animator->CrossFade(state.name, 0.1f, static_cast<int>(layer));
        engine::FrameLoop::StepFrames(2, 0.2f);
        animator->Play(state.name, static_cast<int>(layer), 0.5f);
        engine::FrameLoop::StepFrames(2, 0.2f);
      }
  }
  engine::FrameLoop::ResetAll();
  return 0;
}
