#pragma once
// Stand-ins for the item assets, which are not ours: a simple shaped model for
// every item's "ItemOBJ/" name, an icon of the sprite sheet "Item_Icon" for every
// item's name, and the fallback model "DroppedItem". Names that are no item's
// answer nothing, so callers take their own fallbacks.
#include <functional>
#include <string_view>

#include "engine/resources/Resources.h"

namespace dv {

// Paints an item's icon from its name, or answers nothing (the icon then shows as
// its tinted shape). Set by the program that draws pictures; the "Item_Icon" answers
// carry a picture painted by it the first time the picture is drawn. An empty
// painter (the default) leaves the icons as their shapes.
using ItemIconPainter = std::function<engine::PicturePtr(std::string_view itemName)>;
void SetItemIconPainter(ItemIconPainter painter);

// Safe to call any number of times; the providers are added once per run.
void RegisterItemResources();

}  // namespace dv
