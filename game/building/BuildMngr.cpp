/*
 * Puts structures, saplings and consumables on the field and takes them off again, keeping the
 * pools, the tile map and the power budget in step. A placement looks for a hidden pool entry it
 * can use and only then makes a new object, which joins the end of its pool so that earlier
 * indexes stay valid. Removal hides the object and leaves its entry in place. Structures pass
 * through Budget when placed and again with the opposite sign when removed; saplings and
 * consumables do not touch it here. FirstAllSetting has to come before any placement, because it
 * sets the budget back to its base.
 */
#include "game/building/BuildMngr.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Format.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/building/BuildItem.h"
#include "game/building/InstallConsumable.h"
#include "game/building/Tent.h"
#include "game/building/WarmObject.h"
#include "game/building/workshops/Bank.h"
#include "game/building/workshops/Storage.h"
#include "game/core/DVSystem.h"
#include "game/core/GameMngr.h"
#include "game/data/ItemDatabase.h"
#include "game/data/PetHatDatabase.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/drops/DropItemMngr.h"
#include "game/player/PlayerFeedback.h"
#include "game/world/NaturalMngr.h"
#include "game/world/PlantScript.h"

namespace dv {
namespace {

using engine::Vector3;

constexpr int kWoodTrap = 81;
constexpr int kEasyLevel = 4;
constexpr int kTent = 45, kBulbTent = 172, kWorktable = 47, kStorage = 48, kFactory = 51, kBank = 52,
              kLaboratory = 53, kAnvil = 119;
// Past this many draws the free-tile search scans the square in a fixed order.
constexpr int kAttemptLimit = 10000;

bool IsTent(int id) { return id == kTent || id == kBulbTent; }
// A durability of -2 marks an item that raises the power maximum by itemPower instead of using up
// elecPower; Budget chooses by this test.
bool IsStage(const Item& item) { return item.durability == -2; }

bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }

// Without a game manager the limit falls back to 200.
float SideZoneLimit() { return GameMngr::instance ? GameMngr::instance->eventZonelimitX : 200.0f; }

// Closes window `state` when it is open for this very structure.
void CloseWindowOf(UIMngr::WindowState state, const engine::GameObject& structure) {
  UIMngr* ui = UIMngr::instance;
  // The Show calls below serve to close the window, so they are reached only while that window is
  // open for this structure; a window open for another structure of the same kind stays as it is.
  if (!ui || !ui->openedWindow || ui->windowState != state || ui->nearStructureGO.Get() != &structure) return;
  using W = UIMngr::WindowState;
  switch (state) {
    case W::Craft: ui->ShowCrafting(); break;
    case W::Factory: ui->ShowFactory(); break;
    case W::Bank: ui->ShowBank(); break;
    case W::Laboratory: ui->ShowLaboratory(); break;
    default: break;
  }
}

// An object of the item's model at `position`, unturned, with its component T.
template <class T>
T* Spawn(const Item& item, const Vector3& position, engine::Transform* parent) {
  // Null when the model cannot be instantiated, which the callers test before they touch a pool. A
  // component already on the model is used as it is, and one is added only when the model has
  // none.
  engine::GameObject* go = engine::Resources::Instantiate(item.itemModel, position, engine::QuaternionIdentity(), parent);
  if (!go) return nullptr;
  go->transform().SetPosition(position);
  T* part = go->GetComponent<T>();
  return part ? part : go->AddComponent<T>();
}

// A whole number is written without decimals, so 20.0 goes through FormatInt and 2.5 through
// FormatFloat.
std::string Number(float value) {
  return value == std::floor(value) ? engine::FormatInt(static_cast<int64_t>(value)) : engine::FormatFloat(value);
}

}  // namespace

// The first manager to wake takes the instance; a later one leaves a set instance alone.
void BuildMngr::Awake() {
  if (!instance) BindInstance(instance);
}

void BuildMngr::FirstAllSetting() {
  if (engine::GameObject* holder = engine::FindWithTag("GameManager")) DV = holder->GetComponent<DVSystem>();
  // The budget is reset before LoadAll, because every structure rebuilt there adds its own share.
  // With the base of 20 and an ElecPower hat of power 5, the maximum starts at 25 and the stages
  // of a loaded base come on top.
  curElec = 0;
  maxElec = defaultElecPower;
  GameMngr* game = GameMngr::instance;
  const Hat* hat = game && PetHatDatabase::instance ? PetHatDatabase::instance->HatAt(game->hatIndex) : nullptr;
  if (hat && hat->hatType == Hat::HatType::ElecPower) maxElec += hat->power;
  WritePowerText();
  if (elecPowerText) elecPowerText->color = engine::Color::white;
  if (game && game->loadLevel && game->REFSaveData) {
    LoadAll();
    WritePowerText();
    // The banks stay closed in a continued game whose day's bank limit was used up.
    bankOpen = game->REFSaveData->bankLimitType < 2;
    // A continued game gets its structures from the record, so no new traps are scattered.
    return;
  }
  bankOpen = true;
  if (game && game->levelIndex == kEasyLevel) {
    // The bound is drawn again at every test: 2 traps 1 in 3, 3 traps 4 in 9, 4 traps 2 in 9.
    for (int i = 0; i < engine::Random::Range(2, 5); ++i)
      if (std::optional<Vector3> spot = SearchEmptyPos(3)) CreateBuildObjPool(kWoodTrap, *spot);
  }
}

// ---- structures ----

const Item* BuildMngr::Row(int id) const {
  // The table comes from DVSystem, or from the tagged holder when DVSystem or its table is not
  // there.
  const ItemDatabase* table = DV ? DV->database : nullptr;
  if (!table)
    if (engine::GameObject* holder = engine::FindWithTag("ItemDatabase")) table = holder->GetComponent<ItemDatabase>();
  if (!table || id < 0 || static_cast<size_t>(id) >= table->items.size()) return nullptr;
  const Item& row = table->items[static_cast<size_t>(id)];
  // Rows are found by position, and the row must also carry that id. If position 81 held an item
  // with id 80, Row(81) would give null and not the wrong item.
  return row.itemID == id ? &row : nullptr;
}

BuildItem* BuildMngr::ScriptAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= buildScriptPool.size()) return nullptr;
  return buildScriptPool[static_cast<size_t>(index)].Get();
}

bool BuildMngr::ShownAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= buildObjPool.size()) return false;
  return Shown(buildObjPool[static_cast<size_t>(index)].Get());
}

// Only x and z matter to the map; true takes the tile and false frees it.
void BuildMngr::MarkTile(const Vector3& position, bool fill) const {
  if (NaturalMngr::instance) NaturalMngr::instance->SetEmptyTilePosition(position.x, position.z, fill);
}

// Sign is 1 when a structure comes and -1 when it goes, so the same item must be passed both
// times. A stage with itemPower 10 moves the maximum from 20 to 30 and back to 20; any other
// structure with elecPower 3 moves the current use by 3.
void BuildMngr::Budget(const Item& item, float sign) {
  if (IsStage(item))
    AddMaxElecPower(sign * item.itemPower);
  else
    AddCurElecPower(sign * item.elecPower);
}

void BuildMngr::Adopt(BuildItem& structure, const Item& item, bool split) {
  structure.item = item;
  // One unit of a stack stands on the field; the slot keeps the rest.
  if (split && item.plural && item.itemValue > 1) structure.item.itemValue = 1;
}

void BuildMngr::OnBuildObject(const Item& item, const Vector3& position) {
  // Counted once here for both paths, since neither the reuse below nor CreateBuildObjPool with an
  // item adds to the budget.
  Budget(item, 1);
  for (size_t i = 0; i < buildScriptPool.size(); ++i) {
    BuildItem* entry = buildScriptPool[i].Get();
    engine::GameObject* go = i < buildObjPool.size() ? buildObjPool[i].Get() : nullptr;
    // Only a hidden entry of the same id will do, because the object keeps the model it was made
    // with.
    if (!entry || !go || go->activeSelf() || entry->item.itemID != item.itemID) continue;
    // The item has to be in place before ReOnEnable and SetActive, as both start the hit points
    // from it.
    Adopt(*entry, item, true);
    go->transform().SetPosition(position);
    MarkTile(position, true);
    entry->ReOnEnable();
    go->SetActive(true);
    return;
  }
  CreateBuildObjPool(item, position);
}

BuildItem* BuildMngr::Make(const Item& item, const Vector3& position, bool split) {
  BuildItem* structure = Spawn<BuildItem>(item, position, buildParentObj);
  if (!structure) return nullptr;
  // The index is read before the entry is added, so the first structure gets 0. Both pools grow
  // together here, which keeps one index good for both; adding to only one would pair objects with
  // the wrong scripts.
  structure->buildIndex = static_cast<int>(buildObjPool.size());
  buildObjPool.emplace_back(&structure->gameObject());
  buildScriptPool.emplace_back(structure);
  // Adopt comes before the reset, which reads the hit points from the item. The tile is left to
  // the callers.
  Adopt(*structure, item, split);
  structure->ReOnEnable();
  return structure;
}

BuildItem* BuildMngr::CreateBuildObjPool(const Item& item, const Vector3& position) {
  BuildItem* structure = Make(item, position, true);
  if (structure) MarkTile(position, true);
  return structure;
}

// The row is checked before the budget is touched, so an unknown id changes nothing. The item is a
// copy, which keeps the full curHp out of the table.
BuildItem* BuildMngr::CreateBuildObjPool(int id, const Vector3& position) {
  const Item* row = Row(id);
  if (!row) return nullptr;
  Item item = *row;
  item.curHp = item.hp;
  Budget(item, 1);
  return CreateBuildObjPool(item, position);
}

void BuildMngr::TurnDoor(BuildItem& structure, float yAxis) const {
  if (structure.buildType != BuildItem::BuildType::Door) return;
  structure.transform().SetEulerAngles({0, yAxis, 0});
  // The bar is a child and turns with the door, so it is set back to no rotation to stay readable.
  if (engine::GameObject* bar = structure.hpBarObj.Get()) bar->transform().SetRotation(engine::QuaternionIdentity());
}

engine::GameObject* BuildMngr::ReturnOnBuildObject(const Item& item, const Vector3& point, float yAxis) {
  Budget(item, 1);
  for (size_t i = 0; i < buildScriptPool.size(); ++i) {
    BuildItem* entry = buildScriptPool[i].Get();
    engine::GameObject* go = i < buildObjPool.size() ? buildObjPool[i].Get() : nullptr;
    if (!entry || !go || go->activeSelf() || entry->item.itemID != item.itemID) continue;
    // The item is taken whole, without the split to a single unit that OnBuildObject makes, and
    // before SetActive, whose OnEnable starts the hit points from it.
    entry->item = item;
    go->transform().SetPosition(point);
    go->SetActive(true);
    MarkTile(point, true);
    // A reused door may still have the angle of its last use, so it is turned on every return.
    TurnDoor(*entry, yAxis);
    return go;
  }
  return ReturnCreateBuildObjPool(item, point, yAxis);
}

// The budget is left to the caller: ReturnOnBuildObject has already counted the item when it comes
// here.
engine::GameObject* BuildMngr::ReturnCreateBuildObjPool(const Item& item, const Vector3& position, float yAxis) {
  MarkTile(position, true);
  BuildItem* structure = Make(item, position, false);
  if (!structure) return nullptr;
  TurnDoor(*structure, yAxis);
  return &structure->gameObject();
}

bool BuildMngr::OffBuildObject(int index) {
  BuildItem* structure = ScriptAt(index);
  engine::GameObject* go = index >= 0 && static_cast<size_t>(index) < buildObjPool.size()
                               ? buildObjPool[static_cast<size_t>(index)].Get()
                               : nullptr;
  if (!structure || !go) return false;
  // Removal runs once: a structure already off the field stays out of the budget.
  if (!go->activeSelf()) return true;
  // The share goes back before the kinds are told apart, because the tent and storage cases return
  // early.
  Budget(structure->item, -1);
  using W = UIMngr::WindowState;
  switch (structure->item.itemID) {
    case kTent:
    case kBulbTent:
      // A tent ends its removal through OffTent, so the plain hiding below is skipped. Without the
      // component the case breaks out and the object is simply hidden.
      if (Tent* tent = go->GetComponent<Tent>()) {
        tent->OffTent();
        return true;
      }
      break;
    case kStorage:
      // OffStorage takes the chest off; AllOffCaveBuildObject uses the other call, which drops no
      // contents.
      if (Storage* chest = go->GetComponent<Storage>()) {
        chest->OffStorage();
        return true;
      }
      break;
    // A workshop's window is closed while its structure is still shown, and only then is the
    // object hidden.
    case kWorktable: CloseWindowOf(W::Craft, *go); break;
    case kFactory: CloseWindowOf(W::Factory, *go); break;
    case kBank: CloseWindowOf(W::Bank, *go); break;
    case kLaboratory: CloseWindowOf(W::Laboratory, *go); break;
    case kAnvil:
      // The anvil's window has no state of its own: it is open while the frame follows the held tool.
      if (UIMngr* ui = UIMngr::instance; ui && ui->openedWindow && ui->renewOpenedWindow && ui->ReturnSameNearOBJ(go))
        ui->ShowAnvilWindow();
      break;
    default: break;
  }
  // Hiding also frees the tile, through the structure's OnDisable.
  go->SetActive(false);
  return true;
}

// ---- the power budget ----

bool BuildMngr::ConfirmElecPower(float amount) const { return amount == 0 || curElec + amount <= maxElec; }

void BuildMngr::AddCurElecPower(float amount) {
  // A zero change leaves the text alone and gives no bounce, so structures without power go
  // unnoticed.
  if (amount == 0) return;
  curElec += amount;
  WritePowerText();
  if (elecTextAni) elecTextAni->SetTrigger("Boing");
}

void BuildMngr::AddMaxElecPower(float amount) {
  if (amount == 0) return;
  maxElec += amount;
  WritePowerText();
  if (elecTextAni) elecTextAni->SetTrigger("Boing");
}

void BuildMngr::WritePowerText() {
  if (!elecPowerText) return;
  strBuilder.clear();
  strBuilder += Number(curElec);
  strBuilder += slash;
  strBuilder += Number(maxElec);
  elecPowerText->text = strBuilder;
  // Red starts as soon as nothing is left, so "20 / 20" is red although ConfirmElecPower allowed
  // it.
  elecPowerText->color = maxElec > curElec ? engine::Color::white : engine::Color::red;
}

// ---- saplings ----

void BuildMngr::OnPlantObject(int id, const Vector3& position, int step) {
  for (const engine::Ref<engine::GameObject>& entry : plantObjPool) {
    engine::GameObject* go = entry.Get();
    if (!go || go->activeSelf()) continue;
    // Any hidden sapling serves any seed; it keeps the model it was made with.
    go->transform().SetPosition(position);
    MarkTile(position, true);
    go->SetActive(true);
    // CallChangeToTree runs on every reuse, because the pooled sapling may have last stood for
    // another seed or step.
    if (PlantScript* plant = go->GetComponent<PlantScript>()) plant->CallChangeToTree(id, step);
    return;
  }
  CreatePlantObject(id, position, step);
}

void BuildMngr::CreatePlantObject(int id, const Vector3& position, int step) {
  const Item* row = Row(id);
  // An unknown id ends here, before the tile is marked.
  if (!row) return;
  MarkTile(position, true);
  PlantScript* plant = Spawn<PlantScript>(*row, position, plantParentObj);
  if (!plant) return;
  plantObjPool.emplace_back(&plant->gameObject());
  plant->CallChangeToTree(id, step);
}

void BuildMngr::OffPlantObject(engine::GameObject& sapling) {
  // A sapling already hidden returns at once, so its seed cannot fall twice.
  if (!sapling.activeSelf()) return;
  const Vector3 at = sapling.transform().position();
  MarkTile(at, false);
  if (const PlantScript* plant = sapling.GetComponent<PlantScript>())
    if (DropItemMngr::instance) DropItemMngr::instance->DropItem(plant->outputTreeID);
  sapling.SetActive(false);
}

// ---- placed consumables ----

void BuildMngr::OnInstallConsumableObject(int id, const Vector3& position) {
  for (const engine::Ref<InstallConsumable>& entry : installConsumablePool) {
    InstallConsumable* placed = entry.Get();
    // Unlike saplings, a hidden consumable is reused only for its own id, since its model belongs
    // to that item.
    if (!placed || placed->gameObject().activeSelf() || placed->itemID != id) continue;
    placed->transform().SetPosition(position);
    MarkTile(position, true);
    placed->itemID = id;
    placed->gameObject().SetActive(true);
    return;
  }
  CreateInstallConsumableObject(id, position);
}

void BuildMngr::CreateInstallConsumableObject(int id, const Vector3& position) {
  const Item* row = Row(id);
  if (!row) return;
  MarkTile(position, true);
  InstallConsumable* placed = Spawn<InstallConsumable>(*row, position, torchParentObj);
  if (!placed) return;
  // The index is the entry's place in the pool and the number DropInstallConsumableObject expects;
  // it holds because entries are not removed.
  placed->index = static_cast<int>(installConsumablePool.size());
  placed->itemID = id;
  installConsumablePool.emplace_back(placed);
}

bool BuildMngr::DropInstallConsumableObject(int index) {
  if (index < 0 || static_cast<size_t>(index) >= installConsumablePool.size()) return false;
  InstallConsumable* placed = installConsumablePool[static_cast<size_t>(index)].Get();
  if (!placed) return false;
  // Already off the field counts as done: true, and no second drop.
  if (!placed->gameObject().activeSelf()) return true;
  if (DropItemMngr::instance) DropItemMngr::instance->DropItem(placed->itemID, placed->transform().position());
  placed->gameObject().SetActive(false);
  return true;
}

// ---- the monsters, the cave, the free tile ----

engine::GameObject* BuildMngr::ChoiceBuild() const {
  if (buildObjPool.empty()) return nullptr;
  // The draw covers hidden entries too, so with 4 of 10 structures shown at most 4 draws in 10
  // find one; the rest give null.
  engine::GameObject* go =
      buildObjPool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(buildObjPool.size())))].Get();
  if (!Shown(go)) return nullptr;
  // A shown structure counts only on layer 15 or 23.
  return go->layer() == 15 || go->layer() == 23 ? go : nullptr;
}

void BuildMngr::AllOffCaveBuildObject() {
  const float limit = SideZoneLimit();
  for (size_t i = 0; i < buildObjPool.size(); ++i) {
    engine::GameObject* go = buildObjPool[i].Get();
    BuildItem* structure = ScriptAt(static_cast<int>(i));
    // Hidden entries are passed over, so a structure removed earlier does not give its power back
    // twice.
    if (!Shown(go) || !structure || !(go->transform().position().x > limit)) continue;
    Budget(structure->item, -1);
    const int id = structure->item.itemID;
    // Chests use the call without drops, and the component is looked up only for a matching id; a
    // chest or tent without it falls through to plain hiding.
    if (Storage* chest = id == kStorage ? go->GetComponent<Storage>() : nullptr)
      chest->NoDropItemsOffStorage();
    else if (Tent* tent = IsTent(id) ? go->GetComponent<Tent>() : nullptr)
      tent->OffTent();
    else
      go->SetActive(false);
  }
  // Their tiles are the side zone's, which has no tile map.
  for (const engine::Ref<InstallConsumable>& entry : installConsumablePool)
    if (InstallConsumable* placed = entry.Get(); placed && placed->gameObject().activeSelf() &&
                                                 placed->transform().position().x > limit)
      placed->gameObject().SetActive(false);
  // Saplings are hidden directly, because OffPlantObject would drop their seeds.
  for (const engine::Ref<engine::GameObject>& entry : plantObjPool)
    if (engine::GameObject* go = entry.Get(); Shown(go) && go->transform().position().x > limit) go->SetActive(false);
}

void BuildMngr::CallAllOpenBank(bool open) {
  for (size_t i = 0; i < buildObjPool.size(); ++i) {
    engine::GameObject* go = buildObjPool[i].Get();
    const BuildItem* structure = ScriptAt(static_cast<int>(i));
    if (!Shown(go) || !structure || structure->item.itemID != bankID) continue;
    if (Bank* bank = go->GetComponent<Bank>()) bank->OpenBank(open);
  }
  // The flag is set even when no bank stands, and the clip plays once per call however many banks
  // changed.
  bankOpen = open;
  feedback::Sound(open ? "PlayForceSound bankOpen" : "PlayForceSound bankClose");
}

void BuildMngr::ReMeltWarmObject() {
  // Campfires are structures and torches are consumables, so both pools have to be searched.
  for (size_t i = 0; i < buildObjPool.size(); ++i) {
    engine::GameObject* go = buildObjPool[i].Get();
    const BuildItem* structure = ScriptAt(static_cast<int>(i));
    if (!Shown(go) || !structure || structure->item.itemID != WarmObject::kCampfireID) continue;
    if (WarmObject* warm = go->GetComponent<WarmObject>()) warm->StartMelt();
  }
  for (const engine::Ref<InstallConsumable>& entry : installConsumablePool)
    if (InstallConsumable* placed = entry.Get();
        placed && placed->gameObject().activeSelf() && placed->itemID == WarmObject::kTorchID)
      if (WarmObject* warm = placed->GetComponent<WarmObject>()) warm->StartMelt();
}

std::optional<Vector3> BuildMngr::SearchEmptyPos(float dis) const {
  const NaturalMngr* map = NaturalMngr::instance;
  if (!map) return std::nullopt;
  for (int attempt = 0; attempt < kAttemptLimit; ++attempt) {
    // Draws are rounded to whole tiles. With dis 3 the results run from -3 to 3, and the two ends
    // come up half as often as the values between, since only half a unit rounds to each.
    const float x = static_cast<float>(engine::RoundToInt(engine::Random::Range(-dis, dis)));
    const float z = static_cast<float>(engine::RoundToInt(engine::Random::Range(-dis, dis)));
    if (map->CheckEmptyTilePosition(x, z)) return Vector3(x, 0, z);
  }
  // The scan settles what the draws could not: for dis 3 it tests all 49 tiles from (-3, -3) on,
  // so no value means that none of them is free.
  const int reach = static_cast<int>(std::floor(dis));
  for (int x = -reach; x <= reach; ++x)
    for (int z = -reach; z <= reach; ++z)
      if (map->CheckEmptyTilePosition(static_cast<float>(x), static_cast<float>(z)))
        return Vector3(static_cast<float>(x), 0, static_cast<float>(z));
  return std::nullopt;
}

}  // namespace dv
