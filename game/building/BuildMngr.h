#pragma once
// The manager of everything the player puts down on the field: structures,
// saplings and placed consumables in pools that never shrink (a hidden entry is
// reused before a new one is made), the tile map kept in step with every
// placement, and the power budget that limits building, shown as "cur / max".
// One per game scene, reached as BuildMngr::instance. Rebuilt with every game
// scene; nothing happens until the world build calls FirstAllSetting.
//
// Its work is split: BuildMngr.cpp the pools, the budget and the removals;
// BuildSave.cpp its share of the save.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "game/data/Item.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace dv {

class DVSystem;
class BuildItem;
class InstallConsumable;

class BuildMngr : public engine::Behaviour {
 public:
  static inline BuildMngr* instance = nullptr;

  DVSystem* DV = nullptr;
  engine::Transform* buildParentObj = nullptr;
  engine::Transform* plantParentObj = nullptr;
  engine::Transform* torchParentObj = nullptr;
  // Every structure object made, shown or hidden, in the order made; an entry's
  // index is its structure's buildIndex. buildScriptPool runs beside it.
  std::vector<engine::Ref<engine::GameObject>> buildObjPool;
  std::vector<engine::Ref<BuildItem>> buildScriptPool;
  std::vector<engine::Ref<engine::GameObject>> plantObjPool;
  std::vector<engine::Ref<InstallConsumable>> installConsumablePool;
  engine::Animator* elecTextAni = nullptr;  // bounces on "Boing"
  engine::Text* elecPowerText = nullptr;
  std::string strBuilder;
  std::string slash = " / ";
  float defaultElecPower = 20;  // the base of the power maximum
  float maxElec = 0, curElec = 0;
  int bankID = 52;
  bool bankOpen = false;

  void Awake() override;

  // The set-up at the start of the world build: the power budget (an ElecPower hat
  // raises its maximum), a continued game's base, the banks' flag and an Easy
  // game's wood traps.
  void FirstAllSetting();

  // ---- structures ----
  // Places `item` (the budget was asked first): a hidden entry of its id is reused.
  void OnBuildObject(const Item& item, const engine::Vector3& position);
  BuildItem* CreateBuildObjPool(const Item& item, const engine::Vector3& position);
  // A structure at full hit points from the table's row `id`, counted in the
  // budget; none for an id the table lacks.
  BuildItem* CreateBuildObjPool(int id, const engine::Vector3& position);
  // The next stage of an upgraded structure at `point`, turned by `yAxis` when a door.
  engine::GameObject* ReturnOnBuildObject(const Item& item, const engine::Vector3& point, float yAxis);
  engine::GameObject* ReturnCreateBuildObjPool(const Item& item, const engine::Vector3& position, float yAxis);
  // Takes structure `index` off the field with what its kind needs; false for an
  // index the pool lacks, which changes nothing.
  bool OffBuildObject(int index);

  // ---- the power budget ----
  bool ConfirmElecPower(float amount) const;
  void AddCurElecPower(float amount);
  void AddMaxElecPower(float amount);
  // The power text as it stands now, coloured, without the bounce.
  void WritePowerText();

  // ---- saplings ----
  void OnPlantObject(int id, const engine::Vector3& position, int step);
  void CreatePlantObject(int id, const engine::Vector3& position, int step);
  // A sapling dug up: its tile is freed, its seed falls at the drop point and it leaves the field.
  void OffPlantObject(engine::GameObject& sapling);

  // ---- placed consumables ----
  void OnInstallConsumableObject(int id, const engine::Vector3& position);
  void CreateInstallConsumableObject(int id, const engine::Vector3& position);
  // One of its item falls where it lay and it leaves the field; false for an
  // index the pool lacks.
  bool DropInstallConsumableObject(int index);

  // A structure for a monster to go for, or none: one draw, no second chance.
  engine::GameObject* ChoiceBuild() const;
  // Leaving the cave: what was built east of the side-zone limit goes, nothing dropped.
  void AllOffCaveBuildObject();
  // When snow stops falling: every shown campfire (46) and placed torch (90)
  // melts the ice round it again.
  void ReMeltWarmObject();
  // A free tile drawn within `dis` of the origin; none once the attempt limit
  // finds no free tile in the square.
  std::optional<engine::Vector3> SearchEmptyPos(float dis) const;

  // Every shown bank's sign goes on (or out), with the bank's open or close clip.
  void CallAllOpenBank(bool open);

  // ---- the save (BuildSave.cpp) ----
  void SaveAll();
  void LoadAll();

  BuildItem* ScriptAt(int index) const;
  bool ShownAt(int index) const;

 private:
  const Item* Row(int id) const;
  void Budget(const Item& item, float sign);
  void MarkTile(const engine::Vector3& position, bool fill) const;
  void Adopt(BuildItem& structure, const Item& item, bool split);
  BuildItem* Make(const Item& item, const engine::Vector3& position, bool split);
  void TurnDoor(BuildItem& structure, float yAxis) const;
};

}  // namespace dv
