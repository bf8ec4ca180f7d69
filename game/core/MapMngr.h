#pragma once
// How the field looks as a whole: the level's map blocks (laid out shuffled in a
// new game where the level asks for it, and remembered by the save), the camera's
// background colour, and the ambient light with its fades between day and night
// and the fixed light of the fever zone and the cave. It also holds the level's
// water pools, day music and picture for other managers. On the level scene's
// object tagged "MapMngr", reached as DV.mapMngr; rebuilt with every level scene.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Lighting.h"
#include "engine/resources/Resources.h"
#include "engine/time/Routine.h"

namespace dv {

class DVSystem;

class MapMngr : public engine::Behaviour {
 public:
  DVSystem* DV = nullptr;
  engine::Ref<engine::Camera> mainCamera;
  bool ShuffleMap = false;
  std::vector<engine::Ref<engine::GameObject>> mapBlocks;
  // In the order of the saved water list.
  std::vector<engine::Ref<engine::GameObject>> waterLists;
  std::vector<engine::Ref<engine::GameObject>> lavaLists;  // the Lava level's lava pools
  std::vector<engine::Vector3> mapPositions;  // element i: where block i stands
  engine::Color BGColor, BGFullMoonColor;
  engine::AudioClipPtr dayTimeSound;  // the level's day music
  engine::SpritePtr getLevelImage;    // the level's picture in the key window
  engine::Color dayLightColor, nightLightColor;
  bool fading = false;
  float fadeSpeed = 2;
  engine::Seconds delayTime{0.1f};

  // Takes the scene's ambient light as the day's and derives the night's.
  void Awake() override;
  // The block layout (saved, shuffled or as placed) and the background.
  void Start() override;

  void LoadAll();
  void SaveAll();
  void ShufflePositions();
  // The field's own background; outside the field zone nothing changes.
  void ChangeOriginalBGColor();
  void ChangeBGColor(const engine::Color& color);
  void ChangeLightColor_FieldDay(bool fade);
  void ChangeLightColor_FieldNight(bool fade);
  void ChangeLightColor_Fever();
  void ChangeLightColor_Cave();

 private:
  void PlaceBlocks();
  void StopLightFade();
  engine::Routine LightFade(engine::Color from, engine::Color to, float start);
};

}  // namespace dv
