#pragma once
// A walk through the game scene as a player sees it: a new Forest game in one of
// the eleven languages, its play interface, the bag with hand crafting, every
// structure's window (worktable, chest, purifier, factory, laboratory, bank open
// and closed, upgrade, anvil, home), the door button, the boss pet's and the key's
// windows, the pause window, the cave, the fever zone and the field after it, and
// the game-over window. Call it from a Headless test; at each stop what it names is
// shown (a stop not reached is reported as a failure of the running test).
#include <functional>
#include <string>

namespace dvtest {

void WalkPlay(int language, const std::function<void(const std::string& stop)>& atEachStop);

}  // namespace dvtest
