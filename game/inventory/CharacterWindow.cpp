#include "game/inventory/CharacterWindow.h"

namespace dv {

void CharacterWindow::DurabilityDown() {
  for (Item& piece : equipItems) {
    if (piece.itemType == Item::ItemType::None || piece.durability <= 0) continue;
    piece.curDur -= 1;
    if (piece.curDur <= 0) piece = Item();
  }
}

float CharacterWindow::GetShoesSpeed() const {
  const Item& boots = equipItems[1];
  return boots.itemType == Item::ItemType::None ? 0.0f : boots.hp;
}

}  // namespace dv
