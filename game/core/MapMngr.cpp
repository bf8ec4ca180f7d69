#include "game/core/MapMngr.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/core/save/SaveData.h"

namespace dv {
namespace {

constexpr const char* kLightFade = "LightFade";

bool InField() { return !GameMngr::instance || GameMngr::instance->curZone == GameMngr::Zone::Field; }
bool FullMoon() { return GameMngr::instance && GameMngr::instance->fullMoon; }

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void MapMngr::Awake() {
  dayLightColor = engine::RenderSettings::ambientLight;
  const engine::Color grey = engine::Color(0.5f, 0.5f, 0.5f, 1.0f) / 1.4f;
  nightLightColor = dayLightColor - grey;
}

void MapMngr::Start() {
  DV = engine::OnTagged<DVSystem>("GameManager");
  mainCamera = engine::OnTagged<engine::Camera>("MainCamera");

  mapPositions.clear();
  for (const auto& block : mapBlocks)
    mapPositions.push_back(block ? block->transform().position() : engine::Vector3(0.0f));

  const GameMngr* game = GameMngr::instance;
  if (game && game->loadLevel) {
    LoadAll();
  } else if (ShuffleMap) {
    ShufflePositions();
    PlaceBlocks();
  }
  ChangeBGColor(game && game->fullMoon && game->isNight ? BGFullMoonColor : BGColor);
}

void MapMngr::ShufflePositions() {
  // n from the count down to 2, k drawn from [0, n), positions k and n - 1 swapped.
  engine::Random::Shuffle(mapPositions);
}

void MapMngr::PlaceBlocks() {
  for (size_t i = 0; i < mapBlocks.size() && i < mapPositions.size(); ++i)
    if (engine::GameObject* block = mapBlocks[i].Get()) block->transform().SetPosition(mapPositions[i]);
  // The world build casts the tile map in this same frame, before any physics step.
  engine::Physics::SyncTransforms();
}

void MapMngr::LoadAll() {
  const SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr;
  if (!record) return;
  // A saved layout of another length, or a place that is no place, leaves the
  // blocks it does not cover where the scene put them.
  for (size_t i = 0; i < mapPositions.size() && i < record->mapPositions.size(); ++i)
    if (Finite(record->mapPositions[i])) mapPositions[i] = record->mapPositions[i];
  PlaceBlocks();
}

void MapMngr::SaveAll() {
  if (SaveData* record = GameMngr::instance ? GameMngr::instance->REFSaveData : nullptr)
    record->mapPositions = mapPositions;
}

void MapMngr::ChangeOriginalBGColor() {
  if (!InField()) return;
  ChangeBGColor(FullMoon() ? BGFullMoonColor : BGColor);
}

void MapMngr::ChangeBGColor(const engine::Color& color) {
  if (engine::Camera* camera = mainCamera.Get()) camera->backgroundColor = color;
}

void MapMngr::StopLightFade() {
  StopRoutine(kLightFade);
  fading = false;
}

void MapMngr::ChangeLightColor_FieldDay(bool fade) {
  if (!fade) {
    engine::RenderSettings::ambientLight = dayLightColor;
    return;
  }
  fading = true;
  const engine::Color night = FullMoon() ? GameMngr::instance->fullMoonLightColor : nightLightColor;
  StartRoutine(kLightFade, LightFade(night, dayLightColor, night.r));
}

void MapMngr::ChangeLightColor_FieldNight(bool fade) {
  const engine::Color night = FullMoon() ? GameMngr::instance->fullMoonLightColor : nightLightColor;
  if (!fade) {
    engine::RenderSettings::ambientLight = night;
    return;
  }
  fading = true;
  StartRoutine(kLightFade, LightFade(dayLightColor, night, night.r));
}

void MapMngr::ChangeLightColor_Fever() {
  StopLightFade();
  if (GameMngr::instance) engine::RenderSettings::ambientLight = GameMngr::instance->feverLightColor;
}

void MapMngr::ChangeLightColor_Cave() {
  StopLightFade();
  if (GameMngr::instance) engine::RenderSettings::ambientLight = GameMngr::instance->caveLightColor;
}

// Both fades run their factor from the night colour's red up to the day colour's
// red (not from 0 to 1), growing with the frame time after each wait: so the
// number of blended steps follows the frame rate. The end colour comes at once.
engine::Routine MapMngr::LightFade(engine::Color from, engine::Color to, float start) {
  for (float t = start; t < dayLightColor.r; t += engine::Time::deltaTime * fadeSpeed) {
    engine::RenderSettings::ambientLight = engine::Lerp(from, to, t);
    co_await delayTime;
  }
  engine::RenderSettings::ambientLight = to;
  fading = false;
}

}  // namespace dv
