#pragma once
// A new game with the real windows, pressed with the mouse: the recipe windows,
// the upgrade window and the anvil's window, and structures placed in front of
// the player so that its target finding offers them to the add-action button.
#include <string>

#include "engine/input/InputScript.h"
#include "engine/input/InputSource.h"
#include "engine/ui/RectTransform.h"
#include "game/building/BuildItem.h"
#include "game/building/BuildMngr.h"
#include "game/inventory/crafting/RecipeWindow.h"
#include "game/player/PlayerFeedback.h"
#include "game/world/NaturalMngr.h"
#include "game/inventory/InventoryFixture.h"

namespace dvtest {

class CraftingFixture : public InventoryFixture {
 protected:
  static constexpr int kCoal = 8, kIron = 9, kSilver = 10, kLeather = 105, kBone = 106, kTorch = 90,
                       kWoodSword = 24, kIronSword = 26, kSilverChest = 17;

  void SetUp() override {
    InventoryFixture::SetUp();
    dv::feedback::Record(true);
  }
  void TearDown() override {
    dv::feedback::Record(false);
    InventoryFixture::TearDown();
  }

  // A mouse click on the middle of a shown element, then the frames it takes.
  static void Click(const engine::GameObject& element) {
    ASSERT_TRUE(element.activeInHierarchy()) << element.name() << " is not on screen";
    auto* rect = dynamic_cast<const engine::RectTransform*>(&element.transform());
    ASSERT_NE(rect, nullptr) << element.name();
    const engine::Rect r = rect->worldRect();
    engine::InputScript script;
    script.Click({r.x + r.width / 2, r.y + r.height / 2}).Wait(1);
    engine::InputSource::Play(script);
    Frames(script.frameCount());
  }
  static void Click(const engine::Ref<engine::GameObject>& element) {
    ASSERT_NE(element.Get(), nullptr);
    Click(*element);
  }
  // The element `path` under `root`, e.g. "Btn_Make".
  static engine::GameObject& Part(const engine::GameObject& root, const std::string& path) {
    engine::Transform* found = root.transform().Find(path);
    if (!found) throw std::runtime_error("no " + path + " under " + root.name());
    return found->gameObject();
  }
  static void ClickNamed(const std::string& name) {
    engine::GameObject* element = engine::Find(name);
    ASSERT_NE(element, nullptr) << name;
    Click(*element);
  }

  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& part) {
    return part && part->gameObject().activeInHierarchy();
  }
  static bool Shown(const engine::Component* part) { return part && part->gameObject().activeInHierarchy(); }

  static bool Noted(const std::string& line) {
    const auto& lines = dv::feedback::Recorded();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  static int Times(const std::string& line) {
    const auto& lines = dv::feedback::Recorded();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  // How many units of `id` the 28 slots hold.
  static int Carried(int id) {
    int total = 0;
    for (int i = 0; i < dv::Inventory::kSlotCount; ++i)
      if (Id(i) == id) total += Count(i);
    return total;
  }

  // A product's slot on the shown page of a recipe window.
  static dv::RecipeSlot& ProductSlot(const dv::RecipeWindow& window, int id) {
    const dv::RecipePage* page = window.CurrentPage();
    if (page)
      for (dv::RecipeSlot* slot : page->outputSlots)
        if (slot->item.itemID == id) return *slot;
    throw std::runtime_error("product " + std::to_string(id) + " is not on the shown page");
  }

  static dv::BuildMngr& Builder() { return *dv::BuildMngr::instance; }
  // A structure of `id` on the tile in front of the player, then the moment the
  // player's target finding takes to offer it; the structure or none.
  static dv::BuildItem* PlaceInFront(int id) {
    const engine::Vector3 at = Player().transform().position();
    const engine::Vector3 facing = -Player().transform().forward();
    const engine::Vector3 tile(std::round(at.x + facing.x * 1.5f), 0, std::round(at.z + facing.z * 1.5f));
    dv::NaturalMngr::instance->SetEmptyTilePosition(tile.x, tile.z, false);
    Builder().OnBuildObject(Row(id), tile);
    dv::BuildItem* placed = nullptr;
    for (const auto& entry : Builder().buildScriptPool)
      if (dv::BuildItem* built = entry.Get();
          built && built->gameObject().activeSelf() && built->transform().position() == tile)
        placed = built;
    Seconds(0.5f);
    return placed;
  }
  // The add-action button, as the player presses it at a structure.
  static void PressAddAct() { ClickNamed("Btn_AddAct"); }
};

}  // namespace dvtest
