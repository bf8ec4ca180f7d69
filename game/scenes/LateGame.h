#pragma once
// The heaviest night a long game reaches, set up at once on a freshly built
// field, for measuring and for a developer to watch (the desktop program's
// --late-game): the player safe inside a base of towers, traps and lights with a
// torch in hand, walls with gaps around it, the rest of the structures scattered
// over free tiles, and the zombies of a late night let loose near the player
// with the night fog on.
// Nothing in the game itself leads here.
namespace dv {

struct LateGameSize {
  int zombies = 200;
  int structures = 1000;  // towers, traps and walls together
  int towers = 30;
  int traps = 20;
  int lights = 12;  // and a campfire beside the player
};

// False (and nothing done) while the field is not built yet.
bool SetUpLateGame(const LateGameSize& size = {});

// Sets the late game up as soon as the next game's field is built.
void SetUpLateGameOnStart(const LateGameSize& size = {});

}  // namespace dv
