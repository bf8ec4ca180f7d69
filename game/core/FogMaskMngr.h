#pragma once
// The night fog: a black plane drawn by its own camera on its own layer, whose
// alpha alone changes, with round light holes cut by the masks of a pool (one
// round the player, one round every shown light-giving object). It fades the fog
// in at nightfall and out at morning and sets it at once on a return to the
// field at night or in the cave. No fog on a full-moon night. On the object
// tagged "FogMaskManager", reached as DV.fogMaskMngr; rebuilt with every game scene.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Lighting.h"
#include "engine/render/Renderer.h"
#include "engine/time/Routine.h"

namespace dv {

class DVSystem;

class FogMaskMngr : public engine::Behaviour {
 public:
  // The layer the fog camera alone draws: the plane and the masks.
  static constexpr int kFogLayer = 30;
  static constexpr const char* kMaskPath = "FogMask";

  DVSystem* DV = nullptr;
  engine::Ref<engine::Camera> fogCamera;
  engine::Ref<engine::GameObject> fogPlaneCamera;
  engine::Ref<engine::GameObject> fogPlane;
  bool fading = false;
  // The plane's own material; null when the plane has no renderer, and then the
  // fog shows nothing.
  engine::Material* fogPlaneMTL = nullptr;
  float delayTime = 0.5f;
  float fadeSpeed = 0.05f;
  float nightValue = 1;
  float caveNightValue = 0.93f;
  float alphaCount = 0;
  engine::Ref<engine::GameObject> playerFogMask;
  float hatLightSize = 0;
  int poolAmount = 10;
  // A mask's index here is its handle, valid for the scene's life.
  std::vector<engine::Ref<engine::GameObject>> fogMaskPool;
  engine::Seconds delay01Sec{0.1f};

  // The player's hole (a Light hat widens it), the pool, the plane's material,
  // and no fog.
  void Start() override;

  int OnFogMask(engine::GameObject& point, float size);
  void OffFogMask(int index);
  int AddFogMask(engine::GameObject& point, float size);
  void CreateFogMask();
  void SetPlayerFogMask(float size);
  void FirstSetFog();
  void ForceChangeToNight();
  void ForceChangeToCaveNight();
  void MakeFog();
  void RemoveFog();
  void StopFadingAllCoroutine();

  // The "FogMask" model the pool is made of: a hole of radius 1 at scale 1.
  static void RegisterMaskModel();

 private:
  void ShowFog(bool show);
  void SetAlpha(float alpha);
  engine::GameObject* MakeMask(const engine::Vector3& at);
  engine::Routine FadeToNight();
  engine::Routine FadeToMorning();
};

}  // namespace dv
