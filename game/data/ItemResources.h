#pragma once
// Stand-ins for the item assets, which are not ours: a simple shaped model for
// every item's "ItemOBJ/" name, an icon of the sprite sheet "Item_Icon" for every
// item's name, and the fallback model "DroppedItem". Names that are no item's
// answer nothing, so callers take their own fallbacks.
namespace dv {

// Safe to call any number of times; the providers are added once per run.
void RegisterItemResources();

}  // namespace dv
