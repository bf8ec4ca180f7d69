#include "game/localisation/Language.h"

namespace dv {

void Language::Awake() { BindInstance(instance); }

}  // namespace dv
