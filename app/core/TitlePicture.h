#pragma once
// The game's title as a picture: the name in heavy lettering, filled from gold at
// the top to orange at the foot, in a dark outline, standing out of the picture by
// a darker copy stepped down and right; a band of grass at its foot with a tree
// and a rock of the game's own models. Painted once, at the size it is shown.
#include <string>
#include <string_view>

#include "engine/resources/Resources.h"

namespace dvapp {

// `utf8` set in the outline font at `fontPath`, in a `width` x `height` picture;
// nullptr, with one log line, when the font is missing or lacks a letter.
engine::PicturePtr PaintTitle(std::string_view utf8, const std::string& fontPath, int width, int height);

}  // namespace dvapp
