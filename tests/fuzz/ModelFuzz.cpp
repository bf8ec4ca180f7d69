// Model files (assets/models format): the loader reads the fuzzer's file (which may
// extend itself or the game's own models); what loads is built, with its joints, and
// posed by the game's creature clips, and its parts' matrices are taken.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Assets.h"
#include "engine/resources/ModelFile.h"
#include "engine/time/FrameLoop.h"

namespace {
constexpr const char* kName = "fuzz/Input";
std::filesystem::path file;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  dvfuzz::Init();
  // The game's clips and models beside the fuzzer's file, for "extends" and the poses.
  const std::filesystem::path shipped = engine::AssetsPath();
  const std::filesystem::path assets = dvfuzz::OwnAssets(engine::ModelFiles::kFolder);
  std::error_code ec;
  std::filesystem::copy(shipped / "anim", assets / "anim", std::filesystem::copy_options::recursive, ec);
  std::filesystem::copy(shipped / "models", assets / "models",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing, ec);
  file = *engine::ModelFiles::PathOf(kName);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dvfuzz::WriteFile(file, dvfuzz::Text(data, size));
  engine::ModelFiles::ClearCache();
  if (engine::ModelFilePtr model = engine::ModelFiles::Load(kName)) {
    engine::GameObject* root = engine::GameObject::Create("Model");
    engine::GameObject* shown = engine::GameObject::Create("Mesh3D");
    shown->transform().SetParent(&root->transform(), false);
    auto* filter = shown->AddComponent<engine::MeshFilter>();
    filter->mesh = engine::ModelFiles::MakeMesh(*model, "Input", {1, 1, 1});
    auto* renderer = shown->AddComponent<engine::MeshRenderer>();
    renderer->bones = engine::ModelFiles::BuildJoints(*model, root->transform());
    renderer->boneRoot = &root->transform();
    auto* animation = root->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClips("creatures/Animal");
    animation->AddClips("creatures/Zombie");
    for (const char* clip : {"Walk", "Attack", "Dead"}) {
      animation->CrossFade(clip, 0.1f);
      engine::FrameLoop::StepFrames(2, 0.2f);
    }
    std::vector<glm::mat4> matrices;
    engine::PartMatrices(*renderer, *filter->mesh, matrices);
    if (matrices.size() != model->parts.size()) dvfuzz::Broken("a part without a matrix");
  }
  engine::FrameLoop::ResetAll();
  return 0;
}
