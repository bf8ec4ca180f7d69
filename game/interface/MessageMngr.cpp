#include "game/interface/MessageMngr.h"

#include "engine/core/Log.h"

namespace dv {

void MessageMngr::Awake() { BindInstance(instance); }

void MessageMngr::ShowMessage(const std::string& message, float len) {
  lines.push_back({message, len});
  engine::Log::Info("message: " + message);
}

}  // namespace dv
