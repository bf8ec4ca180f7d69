#pragma once
// Item icons painted from the items' own models: the model "ItemOBJ/<itemName>"
// drawn on the CPU from above and in front, turned to show a side, as large as
// fits whole in a square with a transparent ground, with a thin dark outline so it
// stands off any slot colour. An item without a model file of its own has no
// picture: its icon stays the tinted shape, and one log line names it.
#include <chrono>
#include <memory>
#include <string_view>

#include "engine/resources/Resources.h"

namespace dvapp {

constexpr int kItemIconSize = 64;

// The item's icon, `size` pixels square; nullptr (and a log line) for an item
// without a model file.
engine::PicturePtr PaintItemIcon(std::string_view itemName, int size = kItemIconSize);

// From now on the "Item_Icon" answers carry pictures painted by PaintItemIcon,
// each painted once, the first time it is drawn.
void UseItemIconPictures();

// Painting an icon takes about 0.6 ms in an optimised build (12 ms with the
// sanitizers): the bag's thirty at once, when it opens, would cost a whole frame. The icons are painted ahead instead, a few each frame within a
// budget, from the level's start: first those the interface asked for and could not
// show yet (it shows the stand-in for that frame), then the items in the action bar
// and the bag, the held one first, then every item of the table.
namespace IconPainting {

// A picture the interface would have drawn: painted before the others.
void Want(std::shared_ptr<const engine::LazyPicture> picture);

// Paints what waits for at most `budget` (one picture at least when any waits);
// answers how many were painted.
int Step(std::chrono::microseconds budget);

// Forgets what waits and what was done, as when the sprites are handed out anew.
void Reset();

}  // namespace IconPainting

}  // namespace dvapp
