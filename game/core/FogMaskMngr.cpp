#include "game/core/FogMaskMngr.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Effects.h"
#include "engine/resources/Resources.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/MapMngr.h"
#include "game/data/PetHatDatabase.h"

namespace dv {
namespace {

constexpr const char* kFade = "FogFade";
// The player's hole without a Light hat.
constexpr float kPlayerMaskSize = 3;
// A hole's radius in the world: 2 units for each unit of its mask's size (the scale
// multiplies it) and 5 more. The player's own hole (size 3) reaches 11, clear out
// to 7.15 with the fog fading in beyond: a hunter that comes from its find range
// (4 to 6) is seen whole before it strikes. A torch in the hand (7) reaches 19, a
// street lamp (6) 17, a fire (5) 15, a set-down torch or the bulb (4) 13: wider as
// their sizes are, yet not so wide that one light lifts the night from the view.
constexpr float kMaskRadiusPerSize = 2, kMaskReach = 5;

bool FullMoon() { return GameMngr::instance && GameMngr::instance->fullMoon; }

void Scale(engine::GameObject& mask, float size) { mask.transform().SetLocalScale({size, 1.0f, size}); }

}  // namespace

void FogMaskMngr::RegisterMaskModel() {
  if (engine::Resources::HasModelProvider(kMaskPath)) return;
  engine::Resources::AddModelProvider(kMaskPath, [](std::string_view rest) -> engine::ModelPtr {
    if (!rest.empty()) return nullptr;
    engine::Model model;
    model.path = kMaskPath;
    model.build = [] {
      engine::GameObject* go = engine::GameObject::Create(kMaskPath);
      go->SetLayer(kFogLayer);
      auto* hole = go->AddComponent<engine::FogMask>();
      hole->radius = kMaskRadiusPerSize;
      hole->reach = kMaskReach;
      return go;
    };
    return std::make_shared<const engine::Model>(std::move(model));
  });
}

void FogMaskMngr::Start() {
  DV = engine::OnTagged<DVSystem>("GameManager");

  const GameMngr* game = GameMngr::instance;
  const Hat* hat = game && PetHatDatabase::instance ? PetHatDatabase::instance->HatAt(game->hatIndex) : nullptr;
  hatLightSize = hat && hat->hatType == Hat::HatType::Light ? hat->power : 0.0f;
  if (engine::GameObject* mask = playerFogMask.Get()) {
    // The player's hole goes wherever the player goes.
    if (DV && DV->playerTr) {
      mask->transform().SetParent(DV->playerTr, false);
      mask->transform().SetLocalPosition(engine::Vector3(0.0f));
    }
    Scale(*mask, hatLightSize + kPlayerMaskSize);
  }

  CreateFogMask();
  if (engine::GameObject* plane = fogPlane.Get())
    if (auto* renderer = plane->GetComponent<engine::MeshRenderer>()) fogPlaneMTL = &renderer->material();
  FirstSetFog();
}

engine::GameObject* FogMaskMngr::MakeMask(const engine::Vector3& at) {
  engine::GameObject* mask =
      engine::Resources::Instantiate(engine::Resources::LoadModel(kMaskPath), at, engine::QuaternionIdentity(), &transform());
  if (mask) fogMaskPool.emplace_back(mask);
  return mask;
}

void FogMaskMngr::CreateFogMask() {
  for (int i = 0; i < poolAmount; ++i)
    if (engine::GameObject* mask = MakeMask(transform().position())) mask->SetActive(false);
}

int FogMaskMngr::OnFogMask(engine::GameObject& point, float size) {
  for (size_t i = 0; i < fogMaskPool.size(); ++i) {
    engine::GameObject* mask = fogMaskPool[i].Get();
    if (!mask || mask->activeSelf()) continue;
    mask->transform().SetPosition(point.transform().position());
    Scale(*mask, size);
    mask->SetActive(true);
    return static_cast<int>(i);
  }
  return AddFogMask(point, size);
}

int FogMaskMngr::AddFogMask(engine::GameObject& point, float size) {
  engine::GameObject* mask = MakeMask(point.transform().position());
  if (!mask) return -1;
  Scale(*mask, size);
  return static_cast<int>(fogMaskPool.size()) - 1;
}

void FogMaskMngr::OffFogMask(int index) {
  if (index < 0 || static_cast<size_t>(index) >= fogMaskPool.size()) return;
  if (engine::GameObject* mask = fogMaskPool[static_cast<size_t>(index)].Get()) mask->SetActive(false);
}

void FogMaskMngr::SetPlayerFogMask(float size) {
  if (engine::GameObject* mask = playerFogMask.Get()) Scale(*mask, hatLightSize + size);
}

void FogMaskMngr::ShowFog(bool show) {
  if (engine::Camera* camera = fogCamera.Get()) camera->enabled = show;
  if (engine::GameObject* go = fogPlaneCamera.Get()) go->SetActive(show);
  if (engine::GameObject* plane = fogPlane.Get()) plane->SetActive(show);
}

void FogMaskMngr::SetAlpha(float alpha) {
  // The fog is black; only how much of it shows changes.
  if (fogPlaneMTL) fogPlaneMTL->color = {0.0f, 0.0f, 0.0f, alpha};
}

void FogMaskMngr::FirstSetFog() {
  SetAlpha(0);
  ShowFog(false);
}

void FogMaskMngr::ForceChangeToNight() {
  if (FullMoon()) {
    FirstSetFog();
  } else {
    ShowFog(true);
    SetAlpha(nightValue);
  }
  if (DV && DV->mapMngr) DV->mapMngr->ChangeLightColor_FieldNight(false);
}

void FogMaskMngr::ForceChangeToCaveNight() {
  ShowFog(true);
  SetAlpha(caveNightValue);
}

void FogMaskMngr::MakeFog() {
  if (FullMoon()) return;
  fading = true;
  StartRoutine(kFade, FadeToNight());
}

void FogMaskMngr::RemoveFog() {
  if (FullMoon()) return;
  fading = true;
  StartRoutine(kFade, FadeToMorning());
}

void FogMaskMngr::StopFadingAllCoroutine() {
  if (!fading) return;
  StopAllRoutines();
  fading = false;
}

// Both fades step a single-precision alpha by repeated addition or subtraction:
// 19 intermediate alphas, the 20th step the end value.
engine::Routine FogMaskMngr::FadeToNight() {
  ShowFog(true);
  alphaCount = 0;
  SetAlpha(0);
  co_await engine::Seconds{delayTime};
  for (alphaCount += fadeSpeed; !(alphaCount > nightValue); alphaCount += fadeSpeed) {
    SetAlpha(alphaCount);
    co_await delay01Sec;
  }
  SetAlpha(nightValue);
  fading = false;
}

engine::Routine FogMaskMngr::FadeToMorning() {
  alphaCount = nightValue;
  SetAlpha(alphaCount);
  co_await engine::Seconds{delayTime};
  for (alphaCount -= fadeSpeed; alphaCount > 0; alphaCount -= fadeSpeed) {
    SetAlpha(alphaCount);
    co_await delay01Sec;
  }
  SetAlpha(0);
  ShowFog(false);
  fading = false;
}

}  // namespace dv
