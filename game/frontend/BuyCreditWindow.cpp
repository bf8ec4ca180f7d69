#include "game/frontend/BuyCreditWindow.h"

#include "engine/math/Format.h"
#include "game/frontend/LobbyManager.h"

namespace dv {

void BuyCreditWindow::OnEnable() {
  const LobbyManager* lobby = LobbyManager::instance;
  if (!lobby) return;
  if (engine::Text* t = rubyText.Get()) t->text = "- " + engine::FormatInt(lobby->GetChangeRuby());
  // Grouped by thousands; a zero shows no digits, as the format does.
  const int credit = lobby->GetChangeCredit();
  if (engine::Text* t = creditText.Get()) t->text = "+ " + (credit == 0 ? std::string() : engine::FormatThousands(credit));
}

}  // namespace dv
