#pragma once
// Item icons painted from the items' own models: the model "ItemOBJ/<itemName>"
// drawn on the CPU from above and in front, turned to show a side, as large as
// fits whole in a square with a transparent ground, with a thin dark outline so it
// stands off any slot colour. An item without a model file of its own has no
// picture: its icon stays the tinted shape, and one log line names it.
#include <string>
#include <string_view>

#include "engine/resources/Resources.h"

namespace dvapp {

constexpr int kItemIconSize = 64;

// The item's icon, `size` pixels square; nullptr (and a log line) for an item
// without a model file.
engine::PicturePtr PaintItemIcon(std::string_view itemName, int size = kItemIconSize);

// Any model by its resource path ("Pet/...", "Hat/..."), painted the same way;
// nullptr when there is no such model or it shows nothing.
engine::PicturePtr PaintModelIcon(const std::string& path, int size = kItemIconSize);

// From now on the "Item_Icon" answers carry pictures painted by PaintItemIcon,
// each painted once, the first time it is drawn.
void UseItemIconPictures();

}  // namespace dvapp
