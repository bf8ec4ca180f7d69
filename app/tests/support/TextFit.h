#pragma once
// Whether the texts shown now fit the screen as the program draws them: laid out
// with the program's own fonts (Noto Sans, Noto Sans Thai and Noto Sans CJK, baked
// on the CPU for the characters the game can show, Thai shaped) and fitted to their
// boxes as the interface drawing fits them.
#include <string>
#include <vector>

#include "app/core/UiFonts.h"

namespace dvtest {

// The fonts the program bakes, built once; nullptr when the Noto fonts are missing.
const dvapp::UiFonts* ProgramFonts();

// The shown texts (dvtest::ShownTexts) on a screen of `width` x `height` (set, and
// laid out with one frame, when the screen has another size) that
// - run out of their box: letters outside it even at the smallest size a text fits to,
// - lie under another element: an image or a text drawn after them over their
//   letters (their glyphs' ink) within the text's own group of its canvas (not a
//   faint tint, nor a cover over the text's whole box; another window opened over
//   the interface is over it as a whole), or
// - have a character the baked fonts do not draw;
// one line each, naming the text, where it is, and why.
std::vector<std::string> TextsThatDoNotFit(int width, int height);

}  // namespace dvtest
