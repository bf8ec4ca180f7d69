#pragma once
// The holder of the language table, kept for the whole run.
#include <memory>

#include "engine/core/Component.h"
#include "game/localisation/GlobalLanguage.h"

namespace dv {

class Language : public engine::Behaviour {
 public:
  static inline Language* instance = nullptr;
  std::shared_ptr<const GlobalLanguage> GL;

  void Awake() override;
};

}  // namespace dv
