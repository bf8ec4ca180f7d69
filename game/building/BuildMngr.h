#pragma once
// The manager of everything the player puts down on the field: structures,
// saplings and placed consumables, and the power budget that limits building.
// One per game scene, reached as BuildMngr::instance. Rebuilt with every game
// scene; nothing happens until the world build calls FirstAllSetting.
//
// So far the power budget and the banks' open flag; placing, removing, saving and
// the pools come with the building work.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace dv {

class DVSystem;

class BuildMngr : public engine::Behaviour {
 public:
  static inline BuildMngr* instance = nullptr;

  DVSystem* DV = nullptr;
  // Every structure object made, shown or hidden, in the order made; never shrinks.
  std::vector<engine::Ref<engine::GameObject>> buildObjPool;
  float defaultElecPower = 20;  // the base of the power maximum
  float maxElec = 0, curElec = 0;
  int bankID = 52;
  bool bankOpen = false;

  void Awake() override;

  // The set-up at the start of the world build: the power budget (an ElecPower hat
  // raises its maximum) and whether the banks are open.
  void FirstAllSetting();
  // When snow stops falling: every shown campfire (46) and placed torch (90)
  // melts the ice round it again.
  void ReMeltWarmObject();

  // Takes structure `buildIndex` off the field; the entry stays in the pool, hidden.
  void OffBuildObject(int buildIndex, engine::GameObject& structure);
  // A sapling dug up: it leaves the field and its item falls at it.
  void OffPlantObject(engine::GameObject& sapling, int itemID);
  // A placed consumable picked up: one of its item falls at it and it leaves the field.
  void DropInstallConsumableObject(engine::GameObject& consumable, int itemID);
};

}  // namespace dv
