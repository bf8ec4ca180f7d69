#pragma once
// The interface's own pictures in the sheet "Item_Icon" (the originals are not
// ours): the message lines' state icons and the camera-angle button.
namespace dv {

// Safe to call any number of times.
void RegisterInterfaceSprites();

}  // namespace dv
