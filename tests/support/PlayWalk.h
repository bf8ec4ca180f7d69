#pragma once
// A walk through the game scene as a player sees it: a new Forest game in one of
// the eleven languages, its play interface, the bag, every structure's window, a
// chest, the home window, the pause and game-over windows, the cave and the fever
// zone. Call it from a Headless test; at each stop the named windows are open.
#include <functional>
#include <string>

namespace dvtest {

void WalkPlay(int language, const std::function<void(const std::string& stop)>& atEachStop);

}  // namespace dvtest
