// The inventory and the in-game windows as the scene keeps them: the action bar
// and the bag with their slots, the equipment window, the backup slot and its
// buttons, the pickup icons, the flying coin and ruby icons, the structure windows
// (the recipe, upgrade and anvil windows laid out in CraftingUi.cpp) and the
// managers' links to all of them.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/building/workshops/BankSystem.h"
#include "game/building/workshops/Laboratory.h"
#include "game/building/workshops/PurifierSystem.h"
#include "game/building/workshops/StorageSlot.h"
#include "game/building/workshops/StorageSystem.h"
#include "game/building/workshops/StorageWindow.h"
#include "game/core/GameMngr.h"
#include "game/interface/CoinIcon.h"
#include "game/interface/ScreenFit.h"
#include "game/interface/UIMngr.h"
#include "game/interface/WindowAnimation.h"
#include "game/interface/WindowOnOff.h"
#include "game/inventory/ArmorSystem.h"
#include "game/inventory/CharacterWindow.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/crafting/ConfirmCraft.h"
#include "game/scenes/PlayTexts.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kSlot = 64;
const Color kSlotColor{0.15f, 0.15f, 0.18f, 0.85f};
const Color kPanelColor{0.1f, 0.1f, 0.12f, 1.0f};

engine::Image* Quiet(engine::Image* image) {
  image->raycastTarget = false;
  return image;
}

// A slot's face with its three children: the icon, the count and the durability bar.
// An equipment slot (`outline`) has a base under them instead of the count, a faint
// picture of what it takes (`placeholder`), and starts empty: its base shows, not a
// blank icon and bar.
template <class SlotComponent>
SlotComponent* Slot(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 at, bool outline,
                    const char* placeholder = nullptr) {
  engine::Image* face = ui::Picture(name, parent, anchor, at, {kSlot, kSlot}, kSlotColor);
  face->raycastTarget = true;  // the slot takes the pointer, its parts none
  engine::Transform& slot = face->transform();
  if (outline) {
    engine::Image* base = Quiet(ui::Picture("BaseImage", slot, ui::kCenter, {0, 0}, {40, 40}, {0.4f, 0.4f, 0.45f, 0.6f}));
    if (placeholder) ui::Named(base, placeholder)->color = {1, 1, 1, 0.45f};
  }
  engine::Image* icon = Quiet(ui::Picture("Icon", slot, ui::kCenter, {0, 0}, {52, 52}, Color::white));
  if (!outline) ui::Words("Amount", slot, ui::kBottomRight, {-4, 2}, {40, 22}, "", 18, engine::TextAnchor::LowerRight)->raycastTarget = false;
  engine::Image* bar = Quiet(ui::Picture("DurBar", slot, ui::kBottom, {0, 3}, {56, 6}, Color::white));
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  if (outline) {
    icon->gameObject().SetActive(false);
    bar->gameObject().SetActive(false);
  }
  return face->gameObject().template AddComponent<SlotComponent>();
}

void Animated(engine::GameObject& window) {
  window.AddComponent<engine::Animator>()->SetController("ui/WindowOnOff");
  window.AddComponent<WindowOnOff>();
  window.AddComponent<ResetSize>();
}

// A window of the frame: a panel with its title, animated open and closed, hidden
// until the frame shows it.
engine::GameObject* Window(const std::string& name, engine::Transform& canvas, Vector2 anchor, Vector2 at, Vector2 size,
                           const std::string& title, bool hidden = true) {
  engine::Image* panel = ui::Picture(name, canvas, anchor, at, size, kPanelColor);
  if (!title.empty()) ui::Words("Title", panel->transform(), ui::kTop, {0, -8}, {size.x, 30}, title, 22)->raycastTarget = false;
  Animated(panel->gameObject());
  if (hidden) panel->gameObject().SetActive(false);
  return &panel->gameObject();
}

// A window's title showing a row of the language table.
engine::GameObject* Titled(engine::GameObject* window, int sheet, int row) {
  if (engine::Transform* title = window->transform().Find("Title"))
    play::SayRow(title->gameObject().GetComponent<engine::Text>(), sheet, row);
  return window;
}

engine::GameObject* Holder(const char* name, const char* tag, engine::Transform& parent) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->SetTag(tag);
  go->transform().SetParent(&parent, false);
  return go;
}

template <class Icon>
void IconRing(const char* name, engine::Transform& group, int count, bool coin, const Color& color) {
  for (int i = 0; i < count; ++i) {
    engine::Image* face = Quiet(ui::Picture(std::string(name) + std::to_string(i), group, ui::kCenter, {0, 0}, {36, 36}, color));
    if constexpr (std::is_same_v<Icon, CoinIcon>) {
      ui::Named(face, coin ? "Icon_Coin" : "Icon_Ruby");
      ui::Words("CoinText", face->transform(), ui::kRight, {40, 0}, {80, 30}, "", 20, engine::TextAnchor::MiddleLeft)->raycastTarget = false;
      face->gameObject().AddComponent<CoinIcon>()->coin = coin;
    } else {
      Quiet(ui::Picture("Icon", face->transform(), ui::kCenter, {0, 0}, {32, 32}, Color::white));
      face->gameObject().AddComponent<GetItemIcon>();
    }
  }
}

engine::MeshPtr ArmorMesh(int index) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = index < 4 ? "Chest" : "Shoes";
  mesh->shape = engine::PrimitiveShape::Box;
  mesh->size = index < 4 ? engine::Vector3(0.5f, 0.45f, 0.32f) : engine::Vector3(0.42f, 0.12f, 0.3f);
  static const Color tiers[] = {{0.6f, 0.6f, 0.62f}, {0.82f, 0.84f, 0.9f}, {0.95f, 0.78f, 0.2f}, {0.55f, 0.9f, 0.95f}};
  mesh->color = tiers[index % 4];
  return mesh;
}

// The chest window: 14 slots in rows of three under the title, the selection frame
// and the tooltip below them.
void LayStorageWindow(engine::GameObject& window, StorageSystem& chest) {
  constexpr int kColumns = 3;
  engine::RectTransform* grid = ui::Rect("SlotsObj", window.transform(), ui::kTopLeft, {14, -44},
                                         {kColumns * (kSlot + 4), 5 * (kSlot + 4)});
  for (int i = 0; i < Storage::kSlotCount; ++i)
    Slot<StorageSlot>("StorageSlot", *grid, ui::kTopLeft,
                      {static_cast<float>(i % kColumns) * (kSlot + 4), -static_cast<float>(i / kColumns) * (kSlot + 4)},
                      false);
  chest.slotsObj = &grid->gameObject();
  chest.storageWindow = &window;
  chest.selectSlotImg = Quiet(ui::Picture("SelectSlot", window.transform(), ui::kTopLeft, {14, -44}, {kSlot + 4, kSlot + 4}, {0.4f, 0.8f, 1, 0.45f}));
  chest.selectSlotImg->gameObject().SetActive(false);
  chest.tooltipText = ui::Words("Tooltip", window.transform(), ui::kBottomLeft, {14, 16}, {208, 30}, "", 18, engine::TextAnchor::MiddleLeft);
  window.AddComponent<StorageWindow>();
}

}  // namespace

void BuildArmorModels(engine::Transform& model, float height) {
  static const char* kNames[] = {"Chest_Iron", "Chest_Silver", "Chest_Gold", "Chest_Dia",
                                 "Shoes_Iron", "Shoes_Silver", "Shoes_Gold", "Shoes_Dia"};
  for (int i = 0; i < ArmorSystem::kModelCount; ++i) {
    engine::GameObject* piece = engine::GameObject::Create(kNames[i]);
    piece->SetTag("Armor");
    piece->transform().SetParent(&model, false);
    piece->transform().SetLocalPosition({0, i < 4 ? height * 0.05f : -height * 0.45f, 0});
    piece->AddComponent<engine::MeshFilter>()->mesh = ArmorMesh(i);
    piece->AddComponent<engine::MeshRenderer>();
  }
}

void BuildInventoryUi(engine::GameObject& ui, engine::Transform& canvas, UIMngr& frame, GameMngr& game) {
  // The armour is set up before the inventory, which puts a saved game's pieces on.
  Holder("ArmorSystem", "ArmorSystem", ui.transform())->AddComponent<ArmorSystem>();
  engine::GameObject* bagHolder = engine::GameObject::Create("Inventory");
  bagHolder->SetTag("Inventory");
  auto* inventory = bagHolder->AddComponent<Inventory>();
  bagHolder->AddComponent<StorageSystem>();
  bagHolder->AddComponent<ConfirmCraft>();

  // The action bar along the bottom, its selection frame, the arrows and the bag's button.
  engine::RectTransform* bar = ui::Rect("ActionSlotGroup", canvas, ui::kBottom, {0, 16}, {7 * (kSlot + 6), kSlot});
  for (int i = 0; i < Inventory::kActionSlots; ++i)
    Slot<SlotScript>("ActionSlot", *bar, ui::kLeft, {static_cast<float>(i) * (kSlot + 6), 0}, false);
  inventory->actionSlotGroup = &bar->gameObject();
  // The frame is placed as the slots are (by their left middle), over slot 0 to begin with.
  inventory->selectActSlotImg = Quiet(ui::Picture("SelectActSlot", *bar, ui::kLeft, {0, 0}, {kSlot, kSlot}, {1, 0.9f, 0.3f, 0.5f}));
  ui::Press("Btn_LeftArrow", canvas, ui::kBottom, {-260, 24}, {36, 48}, kSlotColor, "<", [inventory] { inventory->LeftArrowClick(); });
  ui::Press("Btn_RightArrow", canvas, ui::kBottom, {260, 24}, {36, 48}, kSlotColor, ">", [inventory] { inventory->RightArrowClick(); });
  engine::Button* bagButton = ui::Press("Btn_Inventory", canvas, ui::kBottomRight, {-20, 16}, {110, 56}, {0.35f, 0.3f, 0.2f}, "Bag", [&frame] { frame.ShowInventory(); });
  play::Say(bagButton, play::kBag);
  // The bag's picture at the left, its word beside it.
  ui::Named(Quiet(ui::Picture("Icon", bagButton->transform(), ui::kLeft, {6, 0}, {44, 44}, {0.6f, 0.45f, 0.3f})), "Btn_Bag");
  if (engine::Text* label = ui::Label(bagButton)) {
    // The word fills the button right of the picture, so a long one shrinks there.
    label->rectTransform()->SetSizeDelta({56, 56});
    label->rectTransform()->SetAnchoredPosition({26, 0});
  }

  // The bag: 21 slots, the tooltip, the selection frame, the split, delete and revive buttons and the backup slot.
  engine::GameObject* bag = Window("MainInventory", canvas, ui::kCenter, {120, 40}, {520, 420}, "");
  engine::RectTransform* grid = ui::Rect("MainSlotGroup", bag->transform(), ui::kTopLeft, {20, -50}, {7 * (kSlot + 4), 3 * (kSlot + 4)});
  for (int i = 0; i < Inventory::kSlotCount - Inventory::kActionSlots; ++i)
    Slot<SlotScript>("InvenSlot", *grid, ui::kTopLeft,
                     {static_cast<float>(i % 7) * (kSlot + 4), -static_cast<float>(i / 7) * (kSlot + 4)}, false);
  inventory->mainInventory = bag;
  inventory->mainSlotGroup = &grid->gameObject();
  inventory->selectInvenSlotImg = Quiet(ui::Picture("SelectInvenSlot", bag->transform(), ui::kTopLeft, {20, -50}, {kSlot + 4, kSlot + 4}, {0.4f, 0.8f, 1, 0.45f}));
  inventory->selectInvenSlotImg->gameObject().SetActive(false);
  inventory->tooltipText = ui::Words("Tooltip", bag->transform(), ui::kBottomLeft, {20, 90}, {300, 30}, "", 20, engine::TextAnchor::MiddleLeft);
  play::Say(ui::Press("Btn_Half", bag->transform(), ui::kBottomLeft, {20, 20}, {100, 50}, kSlotColor, "Split", [inventory] { inventory->CallHalfItem(); }),
            play::kSplit);
  play::Say(ui::Press("Btn_Delete", bag->transform(), ui::kBottomLeft, {130, 20}, {100, 50}, {0.5f, 0.2f, 0.2f}, "Delete", [inventory] { inventory->DeleteItem(); }),
            play::kDelete);
  engine::Image* backup = ui::Picture("BackupSlot", bag->transform(), ui::kBottomRight, {-130, 20}, {56, 56}, kSlotColor);
  inventory->backupItemImg = Quiet(ui::Picture("BackupIcon", backup->transform(), ui::kCenter, {0, 0}, {48, 48}, Color::white));
  inventory->backupItemAmount = ui::Words("BackupAmount", backup->transform(), ui::kBottomRight, {-2, 2}, {40, 22}, "", 18, engine::TextAnchor::LowerRight);
  play::Say(ui::Press("Btn_Revive", bag->transform(), ui::kBottomRight, {-20, 20}, {100, 50}, {0.2f, 0.45f, 0.25f}, "Revive", [inventory] { inventory->ReviveBackupSlot(); }),
            play::kRevive);
  inventory->RenewalBackupSlot();

  // The equipment window beside the bag; it hides itself once set up.
  engine::GameObject* character = Window("CharacterWindow", canvas, ui::kCenter, {-270, 40}, {170, 240}, "", false);
  character->SetTag("CharacterWindow");
  character->AddComponent<CharacterWindow>();
  Slot<CharacterSlot>("ChestSlot", character->transform(), ui::kTop, {0, -50}, true, "Slot_Chest");
  Slot<CharacterSlot>("ShoesSlot", character->transform(), ui::kTop, {0, -130}, true, "Slot_Shoes");
  // The hand-crafting panel under the equipment; it sets itself up shown, then hides.
  engine::GameObject* basicCraft = Window("BasicCraft", canvas, ui::kCenter, {-330, -175}, {300, 180}, "", false);

  // The pickup icons rise over the action bar; the drag icon follows the pointer.
  engine::RectTransform* itemIcons = ui::Rect("ItemIconGroup", canvas, ui::kBottom, {0, 140}, {40, 40});
  IconRing<GetItemIcon>("GetItemIcon", *itemIcons, Inventory::kPickupIcons, false, {0, 0, 0, 0});
  inventory->itemIconGroup = &itemIcons->gameObject();
  engine::Image* dragged = ui::Picture("DraggedItem", canvas, ui::kBottomLeft, {0, 0}, {56, 56}, Color::white);
  dragged->raycastTarget = false;
  inventory->draggedItemObj = &dragged->gameObject();
  inventory->draggedItemImg = dragged;
  inventory->dragImgTr = dynamic_cast<engine::RectTransform*>(&dragged->transform());
  inventory->canvasTr = dynamic_cast<engine::RectTransform*>(&canvas);
  dragged->gameObject().SetActive(false);

  // The structure windows; the recipe windows set themselves up shown, then hide.
  // They open with the bag, between it and the gauges.
  constexpr Vector2 kBesideBag{-300, 40};
  engine::GameObject* craft = Window("CraftWindow", canvas, ui::kCenter, kBesideBag, {300, 420}, "Worktable", false);
  Titled(craft, play::kItemSheet, 47);
  engine::GameObject* factory = Window("FactoryWindow", canvas, ui::kCenter, kBesideBag, {300, 420}, "Factory", false);
  Titled(factory, play::kItemSheet, 51);
  // The laboratory's and the purifier's windows start shown so that their slots
  // take their parts before the set-up fills them; the purifier's logic stays up
  // beside its window, which it hides.
  engine::GameObject* lab = Window("LaboratoryWindow", canvas, ui::kCenter, kBesideBag, {300, 420}, "Laboratory", false);
  Titled(lab, play::kItemSheet, 53);
  lab->SetTag("LaboratorySystem");
  lab->AddComponent<Laboratory>();
  engine::GameObject* purifier = Window("PurifierWindow", canvas, ui::kCenter, kBesideBag, {300, 420}, "Purifier", false);
  Titled(purifier, play::kItemSheet, 49);
  auto* purifierSystem = Holder("PurifierSystem", "BuildManager", ui.transform())->AddComponent<PurifierSystem>();
  engine::GameObject* storage = Window("StorageWindow", canvas, ui::kCenter, {-280, 40}, {236, 420}, "Storage");
  Titled(storage, play::kItemSheet, 48);
  LayStorageWindow(*storage, *bagHolder->GetComponent<StorageSystem>());
  engine::GameObject* bank = Window("BankWindow", canvas, ui::kCenter, {0, 40}, {520, 420}, "Bank");
  Titled(bank, play::kItemSheet, 52);
  engine::GameObject* upgrade = Window("UpgradeWindow", canvas, ui::kCenter, {0, 40}, {360, 300}, "Upgrade");
  Titled(upgrade, play::kPlaySheet, play::kUpgrade);
  engine::GameObject* anvil = Window("AnvilWindow", canvas, ui::kCenter, {0, 40}, {360, 300}, "Anvil");
  Titled(anvil, play::kItemSheet, 119);
  engine::GameObject* home = Window("SettingHomeWindow", canvas, ui::kCenter, {0, 40}, {360, 200}, "Home");
  Titled(home, play::kPlaySheet, play::kHome);
  engine::GameObject* key = Window("GetKeyWindow", canvas, ui::kCenter, {0, 60}, {360, 200}, "Key");
  Titled(key, play::kPlaySheet, play::kKey);
  frame.unlockLevelImage = Quiet(ui::Picture("UnlockLevelImage", key->transform(), ui::kCenter, {0, -15}, {200, 110}, Color::white));
  bank->SetTag("BankSystem");
  frame.bankSystem = bank->AddComponent<BankSystem>();
  frame.UIWindow = {bag, character, basicCraft, craft, factory, lab, bank, purifier, storage, upgrade, anvil, home, key};
  BuildCraftingWindows(frame);
  BuildWorkshopWindows(frame, *purifierSystem);
  frame.getKeyEffect = &ui::Picture("GetKeyEffect", canvas, ui::kCenter, {0, 60}, {420, 260}, {1, 0.9f, 0.4f, 0.25f})->gameObject();
  frame.getKeyEffect->SetActive(false);

  // The flying coin and ruby icons go to the counters; the armour warnings sit under
  // the gauges, where the windows beside the bag leave them in sight.
  engine::RectTransform* coins = ui::Rect("CoinIconGroup", canvas, ui::kCenter, {0, 0}, {40, 40});
  IconRing<CoinIcon>("CoinIcon", *coins, UIMngr::kCoinIcons, true, {1, 0.85f, 0.2f});
  engine::RectTransform* rubies = ui::Rect("RubyIconGroup", canvas, ui::kCenter, {0, 0}, {40, 40});
  IconRing<CoinIcon>("RubyIcon", *rubies, UIMngr::kRubyIcons, false, {0.9f, 0.15f, 0.3f});
  frame.coinIconGroup = &coins->gameObject();
  frame.rubyIconGroup = &rubies->gameObject();
  if (engine::Text* counter = game.scoreText.Get()) frame.coinDstn = &counter->transform();
  if (engine::Text* counter = game.rubyAmountText.Get()) frame.rubyDstn = &counter->transform();
  frame.durChestIcon = &ui::Named(Quiet(ui::Picture("DurChestIcon", canvas, ui::kTopLeft, {20, -292}, {28, 28}, {0.95f, 0.4f, 0.2f})), "Icon_WornArmour")->gameObject();
  frame.durShoesIcon = &ui::Named(Quiet(ui::Picture("DurShoesIcon", canvas, ui::kTopLeft, {56, -292}, {28, 28}, {0.95f, 0.4f, 0.2f})), "Icon_WornShoes")->gameObject();

  // The range sphere stands on the field.
  engine::GameObject* sphere = engine::GameObject::Create("RangeSphere");
  sphere->transform().SetParent(&ui.transform(), false);
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "RangeSphere";
  mesh->shape = engine::PrimitiveShape::Sphere;
  mesh->size = {1, 1, 1};
  mesh->color = {0.3f, 0.7f, 1, 0.25f};
  sphere->AddComponent<engine::MeshFilter>()->mesh = mesh;
  sphere->AddComponent<engine::MeshRenderer>();
  frame.rangeSphereObj = sphere;
  sphere->SetActive(false);
}

}  // namespace dv
