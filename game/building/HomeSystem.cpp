#include "game/building/HomeSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace dv {

void HomeSystem::Start() {
  if (engine::GameObject* player = engine::FindWithTag("Player")) playerTr = &player->transform();
  if (!homeFlag)
    if (engine::Transform* flag = transform().Find("Home_Flag")) homeFlag = &flag->gameObject();
}

void HomeSystem::ForceSetHome(engine::GameObject* tent) {
  if (!tent) return;
  homeOBJ = tent;
  if (engine::GameObject* flag = homeFlag.Get()) {
    flag->transform().SetPosition(tent->transform().position());
    flag->SetActive(true);
  }
}

void HomeSystem::CancelHome() {
  homeOBJ.Reset();
  if (engine::GameObject* flag = homeFlag.Get()) flag->SetActive(false);
}

std::optional<engine::Vector3> HomeSystem::GetHomePosition() const {
  if (const engine::GameObject* home = homeOBJ.Get()) return home->transform().position();
  return std::nullopt;
}

}  // namespace dv
