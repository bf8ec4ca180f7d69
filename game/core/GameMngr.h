#pragma once
// The game state read everywhere: mode, zone, day count, balances, pets, saving,
// game over. Rebuilt with every game scene.
#include "engine/core/Component.h"

namespace dv {

class GameMngr : public engine::Behaviour {
 public:
  static inline GameMngr* instance = nullptr;

  // The language of this game: an index into the language table's columns (0 English).
  int languageIndex = 0;

  void Awake() override;
};

}  // namespace dv
