// The recipe windows, the upgrade window, the anvil's window and the workshops'
// windows as the scene keeps them: the pages of product slots with their selection
// frame, tooltips, arrows and make buttons, the two sides of an upgrade, the
// anvil's item, durability and buttons, the laboratory's prices, the purifier's
// water and drop area, the bank's tabs, offers and closed cover, each action button
// beside its greyed twin, and the links to them.
#include <string>

#include "game/building/workshops/BankChildPage.h"
#include "game/building/workshops/BankSlot.h"
#include "game/building/workshops/BankSystem.h"
#include "game/building/workshops/Laboratory.h"
#include "game/building/workshops/LaboratorySlot.h"
#include "game/building/workshops/PurifierDropEvent.h"
#include "game/building/workshops/PurifierSlot.h"
#include "game/building/workshops/PurifierSystem.h"
#include "game/interface/UIMngr.h"
#include "game/inventory/crafting/AnvilWindow.h"
#include "game/inventory/crafting/BasicCraftSystem.h"
#include "game/inventory/crafting/CraftSystem.h"
#include "game/inventory/crafting/FactorySystem.h"
#include "game/inventory/crafting/UpgradeWindow.h"
#include "game/scenes/PlayTexts.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

using engine::Color;
using engine::Vector2;

// Slots are 64 units square and start 68 apart, which leaves a gap of 4. Grid sizes are multiples
// of kStep while the selection frame is kSlot, so a change to one needs a look at the other.
constexpr float kSlot = 64, kStep = 68;
const Color kSlotColor{0.15f, 0.15f, 0.18f, 0.85f};
const Color kActColor{0.25f, 0.5f, 0.3f};
const Color kGreyColor{0.3f, 0.3f, 0.32f, 0.7f};

// A product slot: the icon, the count and the dark cover, in that order.
template <class SlotComponent>
void ProductSlot(engine::Transform& page, int index, int columns) {
  // Slots fill a row from the left, then go on below it; y is negative because the page hangs from
  // its top left corner. With 4 columns, index 5 gives column 1 and row 1, so the slot sits at
  // (68, -68).
  const Vector2 at{static_cast<float>(index % columns) * kStep, -static_cast<float>(index / columns) * kStep};
  engine::Image* face = ui::Picture("Slot" + std::to_string(index), page, ui::kTopLeft, at, {kSlot, kSlot}, kSlotColor);
  face->raycastTarget = true;  // the slot takes the presses, its parts none
  engine::Transform& slot = face->transform();
  ui::Picture("Icon", slot, ui::kCenter, {0, 0}, {52, 52}, Color::white);
  ui::Words("Amount", slot, ui::kBottomRight, {-4, 2}, {40, 22}, "", 18, engine::TextAnchor::LowerRight);
  ui::Picture("Black", slot, ui::kCenter, {0, 0}, {kSlot, kSlot}, {0, 0, 0, 0.6f});
  // The slot's component goes on last, when the icon, the count and the cover already stand under
  // it.
  face->gameObject().AddComponent<SlotComponent>();
}

// An action button with its greyed twin in the same place, which answers with the error sound.
std::pair<engine::GameObject*, engine::GameObject*> ButtonPair(const std::string& name, engine::Transform& parent,
                                                               Vector2 anchor, Vector2 at, Vector2 size,
                                                               const std::string& label, std::function<void()> act,
                                                               UIMngr& frame, int fontSize = 22) {
  // The name serves both twins: "Btn_Make" gives the live button that name and the grey one
  // "NotBtn_Make". Neither is hidden here, so the window that receives the pair has to show one
  // and hide the other.
  engine::Button* live = ui::Press(name, parent, anchor, at, size, kActColor, label, std::move(act), fontSize);
  // The handler holds the UIMngr by reference, so that object must live as long as the button can
  // be pressed.
  engine::Button* grey = ui::Press("Not" + name, parent, anchor, at, size, kGreyColor, label,
                                   [&frame] { frame.CallNotMakingItem(); }, fontSize);
  return {&live->gameObject(), &grey->gameObject()};
}
// Both buttons of a pair show the same row.
void SayPair(const std::pair<engine::GameObject*, engine::GameObject*>& pair, int sheet, int row) {
  for (engine::GameObject* button : {pair.first, pair.second})
    play::SayRow(button->GetComponent<engine::Button>(), sheet, row);
}

// Pages of product slots over one another, the selection frame, the tooltips and
// the make button; `arrows` adds the page arrows and the page number.
template <class Page, class SlotComponent>
void LayRecipeWindow(RecipeWindow& controller, engine::GameObject& window, int pages, int slots, int columns,
                     Vector2 gridAt, float tooltipY, bool arrows, UIMngr& frame) {
  // The controller gets its links from here: the pages in order, the frame, the texts and both
  // make buttons. The two template arguments choose which page and slot components go on, so one
  // layout serves three kinds of window.
  engine::Transform& panel = window.transform();
  // The division rounds up, so a part-filled last row still gets its height: 12 slots in 4 columns
  // give (12 + 3) / 4 = 3 rows, and 4 slots give 7 / 4 = 1.
  const int rows = (slots + columns - 1) / columns;
  for (int p = 0; p < pages; ++p) {
    engine::RectTransform* page = ui::Rect("Page" + std::to_string(p), panel, ui::kTopLeft, gridAt,
                                           {columns * kStep, rows * kStep});
    // The count is set once AddComponent has returned, so code that runs while the page is being
    // added can't rely on it yet.
    page->gameObject().AddComponent<Page>()->slotCount = slots;
    for (int i = 0; i < slots; ++i) ProductSlot<SlotComponent>(*page, i, columns);
    // The list follows the page numbers, so entry 0 is "Page0". All pages share one place and are
    // left as created; showing one at a time is up to the controller.
    controller.slotsPageObjs.emplace_back(&page->gameObject());
  }
  // The selection frame starts on the first slot, at the grid's own corner, and is made after the
  // pages so that it comes later among the panel's children. It stays hidden until something is
  // selected.
  controller.selectSlotImg = ui::Picture("SelectSlot", panel, ui::kTopLeft, gridAt, {kSlot, kSlot}, {1, 0.9f, 0.3f, 0.45f});
  controller.selectSlotImg->gameObject().SetActive(false);
  // tooltipY has to clear the grid. Three rows from -44 end at -44 - 3 * 68 = -248, and the
  // callers with 12 slots pass -262; the single row from -10 ends at -78, and its caller passes
  // -80. The second line follows 24 lower.
  controller.tooltipNameText = ui::Words("TooltipName", panel, ui::kTopLeft, {14, tooltipY}, {272, 24}, "", 20, engine::TextAnchor::MiddleLeft);
  controller.tooltipText = ui::Words("Tooltip", panel, ui::kTopLeft, {14, tooltipY - 24}, {272, 22}, "", 15, engine::TextAnchor::MiddleLeft);
  // The press goes to the UIMngr and not to this controller, so the make buttons of the different
  // windows share one entry point.
  const auto [make, notMake] = ButtonPair("Btn_Make", panel, ui::kBottomRight, {-14, 10}, {110, 40}, "Make",
                                          [&frame] { frame.CallMakingItem(); }, frame);
  SayPair({make, notMake}, play::kPlaySheet, play::kMake);
  controller.makingButton = make;
  controller.notMakingButton = notMake;
  // Without arrows the function ends here and pageNumber is not assigned, so a window laid out
  // this way has no page text to write to.
  if (!arrows) return;
  // The capture refers to the controller component itself, not to this function's parameter, so it
  // still holds after the function returns. The controller sits on the same window as the button.
  ui::Press("Btn_PageLeft", panel, ui::kBottomLeft, {14, 10}, {44, 40}, kSlotColor, "<", [&controller] { controller.LeftPageClick(); });
  controller.pageNumber = ui::Words("PageNumber", panel, ui::kBottomLeft, {60, 10}, {40, 40}, "1", 22);
  ui::Press("Btn_PageRight", panel, ui::kBottomLeft, {102, 10}, {44, 40}, kSlotColor, ">", [&controller] { controller.RightPageClick(); });
}

}  // namespace

// Fills the windows that the UIMngr already holds; one whose reference is empty is skipped.
// Controllers are added here without looking for an existing one, so a second call would put a
// second set of components and widgets on each window.
void BuildCraftingWindows(UIMngr& frame) {
  const auto& w = frame.UIWindow;
  if (engine::GameObject* basic = w.basicCraft.Get()) {
    basic->SetTag("BasicCraftSystem");
    auto* controller = basic->AddComponent<BasicCraftSystem>();
    // One page with a single row of 4 slots, and no arrows because there is nothing to turn to.
    LayRecipeWindow<BasicCraftChildPage, BasicCraftSlot>(*controller, *basic, 1, 4, 4, {14, -10}, -80, false, frame);
  }
  if (engine::GameObject* craft = w.craft.Get()) {
    craft->SetTag("CraftSystem");
    auto* controller = craft->AddComponent<CraftSystem>();
    // Four pages of 12 slots in 4 columns, so 48 slots lie over one another in a space of 3 rows.
    LayRecipeWindow<CraftChildPage, CraftSlot>(*controller, *craft, 4, 12, 4, {14, -44}, -262, true, frame);
  }
  if (engine::GameObject* factory = w.factory.Get()) {
    factory->SetTag("FactorySystem");
    auto* controller = factory->AddComponent<FactorySystem>();
    // Same grid as the window above but with one page; the arrows and the page number are laid out
    // all the same.
    LayRecipeWindow<FactoryChildPage, FactorySlot>(*controller, *factory, 1, 12, 4, {14, -44}, -262, true, frame);
  }

  // The window's component is linked both ways: the UIMngr keeps it in upgradeWindow, and the
  // component receives the widgets it has to fill in. The pictures and texts stay blank until it
  // does so.
  if (engine::GameObject* upgrade = w.upgradeBuild.Get()) {
    auto* window = upgrade->AddComponent<UpgradeWindow>();
    frame.upgradeWindow = window;
    engine::Transform& panel = upgrade->transform();
    window->beforeImage = ui::Picture("BeforeImage", panel, ui::kTop, {-90, -50}, {80, 80}, Color::white);
    window->beforeText = ui::Words("BeforeText", panel, ui::kTop, {-90, -136}, {160, 26}, "", 18);
    ui::Words("Arrow", panel, ui::kTop, {0, -70}, {40, 40}, ">", 30);
    window->afterImage = ui::Picture("AfterImage", panel, ui::kTop, {90, -50}, {80, 80}, Color::white);
    window->afterText = ui::Words("AfterText", panel, ui::kTop, {90, -136}, {160, 26}, "", 18);
    // The dark cover lies over the right-hand side only. It starts at -46 and is 120 high, so it
    // reaches -166 and takes in both the picture from -50 and the name that ends at -162. It is
    // made after them to lie on top.
    window->blackImage = &ui::Picture("BlackImage", panel, ui::kTop, {90, -46}, {160, 120}, {0, 0, 0, 0.55f})->gameObject();
    // This is a sprite kept ready for the window to use, not another picture on the panel.
    window->lockImage = ui::Sprite("Lock", {0.55f, 0.5f, 0.4f});
    window->toolTip = ui::Words("Tooltip", panel, ui::kTop, {0, -176}, {330, 26}, "", 16);
    const auto [make, notMake] = ButtonPair("Btn_Upgrade", panel, ui::kBottom, {0, 16}, {150, 44}, "Upgrade",
                                            [window] { window->UpgradeObject(); }, frame);
    SayPair({make, notMake}, play::kPlaySheet, play::kUpgrade);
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
    // A filled image draws just a share of its width, which lets one picture serve as a gauge. The
    // fill method makes it shrink sideways and not in height.
    window->durBar->type = engine::Image::Type::Filled;
    window->durBar->fillMethod = engine::Image::FillMethod::Horizontal;
    window->durPer = ui::Words("DurPer", panel, ui::kTop, {0, -158}, {200, 22}, "", 18);
    window->toolTip = ui::Words("Tooltip", panel, ui::kTop, {0, -182}, {330, 22}, "", 15);
    const auto [repair, notRepair] = ButtonPair("Btn_Repair", panel, ui::kBottom, {-80, 80}, {140, 40}, "Repair",
                                                [window] { window->RepairObject(); }, frame);
    SayPair({repair, notRepair}, play::kPlaySheet, play::kRepair);
    const auto [free, notFree] = ButtonPair("Btn_Free", panel, ui::kBottom, {80, 80}, {140, 40}, "Free",
                                            [window] { window->ShowAd_Anvil(); }, frame);
    SayPair({free, notFree}, play::kGeneralSheet, play::kFreeRow);
    // Only the live button's label is handed to the shared text list; the grey twin has its words
    // from SayPair alone.
    frame.textList.free = ui::Label(free->GetComponent<engine::Button>());
    window->makingButton = repair;
    window->notMakingButton = notRepair;
    window->freeButton = free;
    window->notFreeButton = notFree;
    engine::Image* coolBar = ui::Picture("CoolTimeBar", panel, ui::kBottom, {0, 30}, {300, 16}, {0.9f, 0.6f, 0.2f});
    coolBar->type = engine::Image::Type::Filled;
    coolBar->fillMethod = engine::Image::FillMethod::Horizontal;
    // The text is a child of the bar, so hiding the bar's object hides both together.
    ui::Words("CoolTimeText", coolBar->transform(), ui::kTop, {0, 20}, {200, 26}, "", 20);
    window->coolTimeBar = coolBar;
    window->coolTimeObj = &coolBar->gameObject();
    // The text is fetched as the bar's first child, which works because it is the only one. A
    // child added to the bar before it would make this pick up the wrong object.
    window->coolTimeText = coolBar->transform().children().front()->gameObject().GetComponent<engine::Text>();
    coolBar->gameObject().SetActive(false);
  }
}

namespace {

// Takes an image out of the press test, so that a press on it reaches what lies beneath. It
// returns the same pointer and can therefore wrap the call that creates the image; the pointer
// must not be null.
engine::Image* Quiet(engine::Image* image) {
  image->raycastTarget = false;
  return image;
}
// The same for texts, which would otherwise catch presses meant for the slot, button or drop area
// under them.
engine::Text* Quiet(engine::Text* text) {
  text->raycastTarget = false;
  return text;
}

// A water bar: its label, the filled bar and its count, `y` below the title.
engine::Image* WaterBar(engine::Transform& panel, const char* name, float y, const Color& color,
                        engine::Ref<engine::Text>& count, int labelSheet, int labelRow) {
  // `name` is both the prefix of the four objects, as in "DirtyWaterLabel" and "DirtyWaterBar",
  // and the label's first text. The bar is returned and the count goes out through the reference.
  play::SayRow(Quiet(ui::Words(std::string(name) + "Label", panel, ui::kTopLeft, {14, y}, {100, 24}, name, 18,
                               engine::TextAnchor::MiddleLeft)),
               labelSheet, labelRow);
  Quiet(ui::Picture(std::string(name) + "Back", panel, ui::kTopLeft, {14, y - 26}, {200, 14}, {0.2f, 0.2f, 0.22f}));
  // Back and bar share one rectangle, so the back has to be made first; as the bar empties, the
  // back shows through.
  engine::Image* bar = Quiet(ui::Picture(std::string(name) + "Bar", panel, ui::kTopLeft, {14, y - 26}, {200, 14}, color));
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  // With y at -44 the bar lies at -70 and the count runs from -64 to -88. The next bar's label at
  // -94 therefore just clears it.
  count = Quiet(ui::Words(std::string(name) + "Text", panel, ui::kTopLeft, {222, y - 20}, {36, 24}, "0", 18));
  return bar;
}

// Unlike the recipe windows, this one must already carry its Laboratory component; without it the
// window is left untouched.
void LayLaboratory(engine::GameObject& window, UIMngr& frame) {
  auto* lab = window.GetComponent<Laboratory>();
  if (!lab) return;
  engine::Transform& panel = window.transform();
  constexpr Vector2 kGrid{14, -44};
  // Room for 3 columns and 2 rows, while the number of slots comes from kSlotList. The rows end at
  // -44 - 136 = -180, so a seventh slot would start a third row there and run into the tooltip at
  // -190.
  engine::RectTransform* slots = ui::Rect("SlotsObjs", panel, ui::kTopLeft, kGrid, {3 * kStep, 2 * kStep});
  for (int i = 0; i < static_cast<int>(Laboratory::kSlotList.size()); ++i) ProductSlot<LaboratorySlot>(*slots, i, 3);
  lab->slotsObjs = &slots->gameObject();
  // Placed by the same kGrid as the slots, so that it begins exactly on slot 0. It is quiet
  // because it covers a slot that must still take presses.
  lab->selectSlotImg = Quiet(ui::Picture("SelectSlot", panel, ui::kTopLeft, kGrid, {kSlot, kSlot}, {1, 0.9f, 0.3f, 0.45f}));
  lab->selectSlotImg->gameObject().SetActive(false);
  lab->tooltipNameText = ui::Words("TooltipName", panel, ui::kTopLeft, {14, -190}, {272, 24}, "", 20, engine::TextAnchor::MiddleLeft);
  lab->tooltipText = ui::Words("Tooltip", panel, ui::kTopLeft, {14, -216}, {272, 70}, "", 15, engine::TextAnchor::UpperLeft);
  lab->coinImg = &ui::Named(Quiet(ui::Picture("CoinImg", panel, ui::kTopLeft, {14, -292}, {24, 24}, {1, 0.85f, 0.2f})), "Icon_Coin")->gameObject();
  lab->tooltipMoneyText = ui::Words("TooltipMoney", panel, ui::kTopLeft, {44, -292}, {120, 24}, "", 20, engine::TextAnchor::MiddleLeft);
  const auto [make, notMake] = ButtonPair("Btn_Make", panel, ui::kBottomRight, {-14, 10}, {110, 40}, "Make",
                                          [&frame] { frame.CallMakingItem(); }, frame);
  SayPair({make, notMake}, play::kPlaySheet, play::kMake);
  lab->makingButton = make;
  lab->notMakingButton = notMake;
}

// The purifier's system comes as an argument and is not looked up on the window, so it may sit on
// another object. That is why it also needs PurifierUIObj, its link to the window.
void LayPurifier(engine::GameObject& window, PurifierSystem& purifier, UIMngr& frame) {
  engine::Transform& panel = window.transform();
  purifier.PurifierUIObj = &window;
  purifier.dirtyWaterBar = WaterBar(panel, "DirtyWater", -44, {0.55f, 0.45f, 0.3f}, purifier.dirtyWaterText,
                                    play::kPlaySheet, play::kDirtyWater);
  purifier.cleanWaterBar = WaterBar(panel, "CleanWater", -94, {0.35f, 0.7f, 1}, purifier.cleanWaterText,
                                    play::kGeneralSheet, play::kCleanWaterRow);
  // This stands beside the clean water count, so its y follows from that bar: -94 - 20 = -114.
  // Moving the bar means moving this text too.
  purifier.cleanMaxText = Quiet(ui::Words("CleanMax", panel, ui::kTopLeft, {254, -114}, {40, 24}, "/10", 18));
  engine::Image* area = ui::Picture("DropArea", panel, ui::kTopLeft, {14, -150}, {272, 60}, {0.3f, 0.4f, 0.5f, 0.6f});
  // The area has to be hit by the pointer for its PurifierDropEvent to receive a drop; the words
  // on it are quiet so that they don't take the hit instead.
  area->raycastTarget = true;
  play::Say(Quiet(ui::Words("DropText", area->transform(), ui::kCenter, {0, 0}, {260, 50}, "Pour dirty water here", 18)),
            play::kPourDirtyWaterHere);
  area->gameObject().AddComponent<PurifierDropEvent>();
  constexpr Vector2 kGrid{14, -222};
  engine::RectTransform* slots = ui::Rect("SlotsObj", panel, ui::kTopLeft, kGrid, {2 * kStep, kStep});
  // The area holds a single row of 2. A third product would wrap to -222 - 68 = -290 and lie over
  // the tooltip at -296.
  for (int i = 0; i < static_cast<int>(PurifierSystem::kProducts.size()); ++i) ProductSlot<PurifierSlot>(*slots, i, 2);
  purifier.slotsObj = &slots->gameObject();
  purifier.selectSlotImg = Quiet(ui::Picture("SelectSlot", panel, ui::kTopLeft, kGrid, {kSlot, kSlot}, {1, 0.9f, 0.3f, 0.45f}));
  purifier.selectSlotImg->gameObject().SetActive(false);
  purifier.tooltipNameText = ui::Words("TooltipName", panel, ui::kTopLeft, {14, -296}, {272, 24}, "", 20, engine::TextAnchor::MiddleLeft);
  purifier.tooltipText = ui::Words("Tooltip", panel, ui::kTopLeft, {14, -320}, {272, 40}, "", 15, engine::TextAnchor::UpperLeft);
  const auto [make, notMake] = ButtonPair("Btn_Make", panel, ui::kBottomRight, {-14, 10}, {110, 40}, "Make",
                                          [&frame] { frame.CallMakingItem(); }, frame);
  SayPair({make, notMake}, play::kPlaySheet, play::kMake);
  purifier.makingButton = make;
  purifier.notMakingButton = notMake;
}

// An offer: the item's icon with the units, the price under it, the dark cover.
void BankOffer(engine::Transform& page, int index, int columns) {
  constexpr float kWidth = 92, kHeight = 104;
  // Offers are 92 by 104 with gaps of 4, so they step by 96 and 108. In 5 columns, index 7 is
  // column 2 of row 1, at (192, -108).
  const Vector2 at{static_cast<float>(index % columns) * (kWidth + 4), -static_cast<float>(index / columns) * (kHeight + 4)};
  engine::Image* face = ui::Picture("Slot" + std::to_string(index), page, ui::kTopLeft, at, {kWidth, kHeight}, kSlotColor);
  // The face alone takes presses; the pictures and texts on it are quiet, so the whole offer acts
  // as one target.
  face->raycastTarget = true;
  engine::Transform& slot = face->transform();
  engine::Image* icon = Quiet(ui::Picture("Item_Icon", slot, ui::kTop, {0, -6}, {56, 56}, Color::white));
  // The units hang under the icon and not under the slot, so they move and hide with it.
  Quiet(ui::Words("Item_Amount", icon->transform(), ui::kBottomRight, {4, -2}, {40, 22}, "", 18, engine::TextAnchor::LowerRight));
  engine::RectTransform* money = ui::Rect("Money", slot, ui::kBottom, {0, 6}, {kWidth, 28});
  ui::Named(Quiet(ui::Picture("Coin", *money, ui::kLeft, {8, 0}, {18, 18}, {1, 0.85f, 0.2f})), "Icon_Coin");
  Quiet(ui::Words("Coin_Amount", *money, ui::kRight, {-6, 0}, {60, 26}, "", 18, engine::TextAnchor::MiddleRight));
  Quiet(ui::Picture("BlackIcon", slot, ui::kCenter, {0, 0}, {kWidth, kHeight}, {0, 0, 0, 0.6f}));
  face->gameObject().AddComponent<BankSlot>();
}

// The window must already carry its BankSystem, or nothing is laid out. The texts are shared
// between the bank, which gets the amounts, and the UIMngr's text list, which gets the tab labels
// and the lines of the closed cover.
void LayBank(engine::GameObject& window, UIMngr& frame) {
  auto* bank = window.GetComponent<BankSystem>();
  if (!bank) return;
  engine::Transform& panel = window.transform();
  auto* textList = &frame.textList;
  engine::Button* sell = ui::Press("Tab_Sell", panel, ui::kTopLeft, {14, -44}, {120, 40}, {}, "Sell", [bank] { bank->SellTabClick(); }, 22);
  bank->sellTab = ui::Coloured(sell, "Tab", {0.35f, 0.3f, 0.2f});
  textList->sell = ui::Label(sell);
  engine::Button* buy = ui::Press("Tab_Buy", panel, ui::kTopLeft, {140, -44}, {120, 40}, {}, "Buy", [bank] { bank->BuyTabClick(); }, 22);
  bank->buyTab = ui::Coloured(buy, "Tab", {0.35f, 0.3f, 0.2f});
  textList->buy = ui::Label(buy);
  bank->limitAmountText = Quiet(ui::Words("LimitAmount", panel, ui::kTopRight, {-14, -44}, {160, 40}, "", 24, engine::TextAnchor::MiddleRight));
  // Each pair is a number of offers and a page index: 0 for selling, 1 for buying. Keep the order,
  // because the pages are appended to slotsPageObjs as the loop meets them, and a page's place
  // there has to match its thisPageIndex.
  const std::pair<int, int> pages[] = {{static_cast<int>(BankSystem::kSellList.size()), 0},
                                       {static_cast<int>(BankSystem::kBuyList.size()), 1}};
  for (const auto& [count, index] : pages) {
    // The page is 5 * 96 = 480 wide and 2 * 108 = 216 high, which is room for ten offers.
    engine::RectTransform* page = ui::Rect("Page" + std::to_string(index), panel, ui::kTopLeft, {20, -96}, {480, 216});
    page->gameObject().AddComponent<BankChildPage>()->thisPageIndex = index;
    for (int i = 0; i < count; ++i) BankOffer(*page, i, 5);
    bank->slotsPageObjs.emplace_back(&page->gameObject());
  }
  engine::Button* ruby = ui::Press("Btn_ChangeRuby", panel, ui::kBottom, {0, 20}, {260, 56}, kActColor, "", [bank] { bank->ChangeRuby(); });
  ui::Named(Quiet(ui::Picture("Ruby", ruby->transform(), ui::kLeft, {16, 0}, {28, 28}, {0.9f, 0.15f, 0.3f})), "Icon_Ruby");
  bank->changeRuby_CoinAmount = Quiet(ui::Words("Coin_Amount", ruby->transform(), ui::kCenter, {20, 0}, {180, 40}, "", 22));
  // As large as the button, to darken all of it, but quiet: a press still lands on the button and
  // calls ChangeRuby while the cover shows.
  bank->changeRuby_BlackImg = &Quiet(ui::Picture("BlackIcon", ruby->transform(), ui::kCenter, {0, 0}, {260, 56}, {0, 0, 0, 0.6f}))->gameObject();
  bank->changeRubyButton = &ruby->gameObject();
  // Over the offers while the day's trades are used up; the tabs stay above it.
  engine::Image* closed = ui::Picture("ClosedUI", panel, ui::kTopLeft, {0, -90}, {520, 330}, {0.05f, 0.05f, 0.06f, 0.92f});
  // The cover takes presses itself, so they stop here and don't reach the offers behind it. It
  // starts at -90, just below the tabs, which end at -84.
  closed->raycastTarget = true;
  engine::Transform& cover = closed->transform();
  textList->bankClosed = Quiet(ui::Words("BankClosed", cover, ui::kTop, {0, -30}, {480, 40}, "Closed", 30));
  // This line and the next fill the same rectangle, so they are readable only if no more than one
  // of them has words or is shown.
  textList->bankAgain = Quiet(ui::Words("BankAgain", cover, ui::kTop, {0, -90}, {480, 60}, "", 20));
  textList->bankTomorrow = Quiet(ui::Words("BankTomorrow", cover, ui::kTop, {0, -90}, {480, 60}, "", 20));
  // The button is a child of the cover and disappears with it. Its own object is linked as well,
  // so the bank can hide the button and leave the cover up.
  engine::Button* again = ui::Press("Btn_CF", cover, ui::kBottom, {0, 40}, {220, 56}, kActColor, "Reopen", [bank] { bank->ShowAd_Bank(); });
  play::Say(again, play::kReopen);
  bank->cfButton = &again->gameObject();
  bank->closedUIObj = &closed->gameObject();
}

}  // namespace

// Call this once the UIMngr's windows exist and the laboratory and bank carry their systems. An
// empty window reference is skipped, and the three layouts don't depend on one another's order.
void BuildWorkshopWindows(UIMngr& frame, PurifierSystem& purifier) {
  const auto& w = frame.UIWindow;
  if (engine::GameObject* lab = w.laboratory.Get()) LayLaboratory(*lab, frame);
  if (engine::GameObject* window = w.purifier.Get()) LayPurifier(*window, purifier, frame);
  if (engine::GameObject* bank = w.bank.Get()) LayBank(*bank, frame);
}

}  // namespace dv
