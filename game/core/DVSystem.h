#pragma once
// The registry of the game scene: where every client finds the scene's managers.
// It sits on the object tagged "GameManager"; clients keep it in a field named DV.
// Rebuilt with every game scene. A manager that this build does not have yet
// stays null, and its readers leave out what they would have asked of it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace dv {

class BalanceMngr;
class OptimizeTileMngr;
class TimeMngr;
class MapMngr;
class WeatherMngr;
class FogMaskMngr;
class HomeSystem;
class ItemDatabase;
class ArmorSystem;
class CharacterWindow;
class StorageSystem;
class FeverMngr;
class CaveMngr;
class PopupEventMngr;
class CameraShake;
class FadeInOut;
class PlayerCtrl;

class DVSystem : public engine::Behaviour {
 public:
  // Managers of this scene; they live exactly as long as the registry.
  BalanceMngr* balanceMngr = nullptr;
  OptimizeTileMngr* optiTileMngr = nullptr;
  TimeMngr* timeMngr = nullptr;
  MapMngr* mapMngr = nullptr;
  WeatherMngr* weatherMngr = nullptr;
  FogMaskMngr* fogMaskMngr = nullptr;
  HomeSystem* homeSystem = nullptr;
  ItemDatabase* database = nullptr;  // the item table
  ArmorSystem* armorSystem = nullptr;
  CharacterWindow* characterWindow = nullptr;
  StorageSystem* storageSystem = nullptr;
  FeverMngr* feverMngr = nullptr;     // set in the scene
  CaveMngr* caveMngr = nullptr;       // set in the scene
  PopupEventMngr* PopupMngr = nullptr;  // set in the scene
  CameraShake* cameraShake = nullptr;
  FadeInOut* fadeInOut = nullptr;  // set in the scene
  // The player, made by the game state when it is created; it lives with the scene.
  engine::GameObject* player = nullptr;
  PlayerCtrl* playerCtrl = nullptr;
  engine::Transform* playerTr = nullptr;
  // The worn hat's hidden model and the current pet; a pet change hides the old one.
  engine::Ref<engine::GameObject> hat;
  engine::Ref<engine::GameObject> pet;

  // Finds the managers by the tags of their objects.
  void Awake() override;
};

}  // namespace dv
