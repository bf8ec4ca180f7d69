// The recipe windows, the upgrade window and the anvil's window as the scene keeps
// them: the pages of product slots with their selection frame, tooltips, arrows
// and make buttons, the two sides of an upgrade, the anvil's item, durability and
// buttons, each action button beside its greyed twin, and the links to them.
#include <string>

#include "game/interface/UIMngr.h"
#include "game/inventory/crafting/AnvilWindow.h"
#include "game/inventory/crafting/BasicCraftSystem.h"
#include "game/inventory/crafting/CraftSystem.h"
#include "game/inventory/crafting/FactorySystem.h"
#include "game/inventory/crafting/UpgradeWindow.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using engine::Color;
using engine::Vector2;

constexpr float kSlot = 64, kStep = 68;
const Color kSlotColor{0.15f, 0.15f, 0.18f, 0.85f};
const Color kActColor{0.25f, 0.5f, 0.3f};
const Color kGreyColor{0.3f, 0.3f, 0.32f, 0.7f};

// A product slot: the icon, the count and the dark cover, in that order.
template <class SlotComponent>
void ProductSlot(engine::Transform& page, int index, int columns) {
  const Vector2 at{static_cast<float>(index % columns) * kStep, -static_cast<float>(index / columns) * kStep};
  engine::Image* face = ui::Picture("Slot" + std::to_string(index), page, ui::kTopLeft, at, {kSlot, kSlot}, kSlotColor);
  face->raycastTarget = true;  // the slot takes the presses, its parts none
  engine::Transform& slot = face->transform();
  ui::Picture("Icon", slot, ui::kCenter, {0, 0}, {52, 52}, Color::white);
  ui::Words("Amount", slot, ui::kBottomRight, {-4, 2}, {40, 22}, "", 18, engine::TextAnchor::LowerRight);
  ui::Picture("Black", slot, ui::kCenter, {0, 0}, {kSlot, kSlot}, {0, 0, 0, 0.6f});
  face->gameObject().AddComponent<SlotComponent>();
}

// An action button with its greyed twin in the same place, which answers with the error sound.
std::pair<engine::GameObject*, engine::GameObject*> ButtonPair(const std::string& name, engine::Transform& parent,
                                                               Vector2 anchor, Vector2 at, Vector2 size,
                                                               const std::string& label, std::function<void()> act,
                                                               UIMngr& frame, int fontSize = 22) {
  engine::Button* live = ui::Press(name, parent, anchor, at, size, kActColor, label, std::move(act), fontSize);
  engine::Button* grey = ui::Press("Not" + name, parent, anchor, at, size, kGreyColor, label,
                                   [&frame] { frame.CallNotMakingItem(); }, fontSize);
  return {&live->gameObject(), &grey->gameObject()};
}

// Pages of product slots over one another, the selection frame, the tooltips and
// the make button; `arrows` adds the page arrows and the page number.
template <class Page, class SlotComponent>
void LayRecipeWindow(RecipeWindow& controller, engine::GameObject& window, int pages, int slots, int columns,
                     Vector2 gridAt, float tooltipY, bool arrows, UIMngr& frame) {
  engine::Transform& panel = window.transform();
  const int rows = (slots + columns - 1) / columns;
  for (int p = 0; p < pages; ++p) {
    engine::RectTransform* page = ui::Rect("Page" + std::to_string(p), panel, ui::kTopLeft, gridAt,
                                           {columns * kStep, rows * kStep});
    page->gameObject().AddComponent<Page>()->slotCount = slots;
    for (int i = 0; i < slots; ++i) ProductSlot<SlotComponent>(*page, i, columns);
    controller.slotsPageObjs.emplace_back(&page->gameObject());
  }
  controller.selectSlotImg = ui::Picture("SelectSlot", panel, ui::kTopLeft, gridAt, {kSlot, kSlot}, {1, 0.9f, 0.3f, 0.45f});
  controller.selectSlotImg->gameObject().SetActive(false);
  controller.tooltipNameText = ui::Words("TooltipName", panel, ui::kTopLeft, {14, tooltipY}, {272, 24}, "", 20, engine::TextAnchor::MiddleLeft);
  controller.tooltipText = ui::Words("Tooltip", panel, ui::kTopLeft, {14, tooltipY - 24}, {272, 22}, "", 15, engine::TextAnchor::MiddleLeft);
  const auto [make, notMake] = ButtonPair("Btn_Make", panel, ui::kBottomRight, {-14, 10}, {110, 40}, "Make",
                                          [&frame] { frame.CallMakingItem(); }, frame);
  controller.makingButton = make;
  controller.notMakingButton = notMake;
  if (!arrows) return;
  ui::Press("Btn_PageLeft", panel, ui::kBottomLeft, {14, 10}, {44, 40}, kSlotColor, "<", [&controller] { controller.LeftPageClick(); });
  controller.pageNumber = ui::Words("PageNumber", panel, ui::kBottomLeft, {60, 10}, {40, 40}, "1", 22);
  ui::Press("Btn_PageRight", panel, ui::kBottomLeft, {102, 10}, {44, 40}, kSlotColor, ">", [&controller] { controller.RightPageClick(); });
}

}  // namespace

void BuildCraftingWindows(UIMngr& frame) {
  const auto& w = frame.UIWindow;
  if (engine::GameObject* basic = w.basicCraft.Get()) {
    basic->SetTag("BasicCraftSystem");
    auto* controller = basic->AddComponent<BasicCraftSystem>();
    LayRecipeWindow<BasicCraftChildPage, BasicCraftSlot>(*controller, *basic, 1, 4, 4, {14, -10}, -80, false, frame);
  }
  if (engine::GameObject* craft = w.craft.Get()) {
    craft->SetTag("CraftSystem");
    auto* controller = craft->AddComponent<CraftSystem>();
    LayRecipeWindow<CraftChildPage, CraftSlot>(*controller, *craft, 4, 12, 4, {14, -44}, -262, true, frame);
  }
  if (engine::GameObject* factory = w.factory.Get()) {
    factory->SetTag("FactorySystem");
    auto* controller = factory->AddComponent<FactorySystem>();
    LayRecipeWindow<FactoryChildPage, FactorySlot>(*controller, *factory, 1, 12, 4, {14, -44}, -262, true, frame);
  }

  if (engine::GameObject* upgrade = w.upgradeBuild.Get()) {
    auto* window = upgrade->AddComponent<UpgradeWindow>();
    frame.upgradeWindow = window;
    engine::Transform& panel = upgrade->transform();
    window->beforeImage = ui::Picture("BeforeImage", panel, ui::kTop, {-90, -50}, {80, 80}, Color::white);
    window->beforeText = ui::Words("BeforeText", panel, ui::kTop, {-90, -136}, {160, 26}, "", 18);
    ui::Words("Arrow", panel, ui::kTop, {0, -70}, {40, 40}, ">", 30);
    window->afterImage = ui::Picture("AfterImage", panel, ui::kTop, {90, -50}, {80, 80}, Color::white);
    window->afterText = ui::Words("AfterText", panel, ui::kTop, {90, -136}, {160, 26}, "", 18);
    window->blackImage = &ui::Picture("BlackImage", panel, ui::kTop, {90, -46}, {160, 120}, {0, 0, 0, 0.55f})->gameObject();
    window->lockImage = ui::Sprite("Lock", {0.55f, 0.5f, 0.4f});
    window->toolTip = ui::Words("Tooltip", panel, ui::kTop, {0, -176}, {330, 26}, "", 16);
    const auto [make, notMake] = ButtonPair("Btn_Upgrade", panel, ui::kBottom, {0, 16}, {150, 44}, "Upgrade",
                                            [window] { window->UpgradeObject(); }, frame);
    window->makingButton = make;
    window->notMakingButton = notMake;
  }

  if (engine::GameObject* anvil = w.anvil.Get()) {
    auto* window = anvil->AddComponent<AnvilWindow>();
    frame.anvilWindow = window;
    engine::Transform& panel = anvil->transform();
    window->itemImage = ui::Picture("ItemImage", panel, ui::kTop, {0, -44}, {64, 64}, Color::white);
    window->itemText = ui::Words("ItemText", panel, ui::kTop, {0, -112}, {300, 24}, "", 20);
    window->durBar = ui::Picture("DurBar", panel, ui::kTop, {0, -142}, {220, 12}, Color::white);
    window->durBar->type = engine::Image::Type::Filled;
    window->durBar->fillMethod = engine::Image::FillMethod::Horizontal;
    window->durPer = ui::Words("DurPer", panel, ui::kTop, {0, -158}, {200, 22}, "", 18);
    window->toolTip = ui::Words("Tooltip", panel, ui::kTop, {0, -182}, {330, 22}, "", 15);
    const auto [repair, notRepair] = ButtonPair("Btn_Repair", panel, ui::kBottom, {-80, 80}, {140, 40}, "Repair",
                                                [window] { window->RepairObject(); }, frame);
    const auto [free, notFree] = ButtonPair("Btn_Free", panel, ui::kBottom, {80, 80}, {140, 40}, "Free",
                                            [window] { window->ShowAd_Anvil(); }, frame);
    window->makingButton = repair;
    window->notMakingButton = notRepair;
    window->freeButton = free;
    window->notFreeButton = notFree;
    engine::Image* coolBar = ui::Picture("CoolTimeBar", panel, ui::kBottom, {0, 30}, {300, 16}, {0.9f, 0.6f, 0.2f});
    coolBar->type = engine::Image::Type::Filled;
    coolBar->fillMethod = engine::Image::FillMethod::Horizontal;
    ui::Words("CoolTimeText", coolBar->transform(), ui::kTop, {0, 20}, {200, 26}, "", 20);
    window->coolTimeBar = coolBar;
    window->coolTimeObj = &coolBar->gameObject();
    window->coolTimeText = coolBar->transform().children().front()->gameObject().GetComponent<engine::Text>();
    coolBar->gameObject().SetActive(false);
  }
}

}  // namespace dv
