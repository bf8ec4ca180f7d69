#pragma once
// The laboratory's window (tag "LaboratorySystem").
// So far an empty panel that the window frame opens; its offers come with the
// structures' work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace dv {

class Laboratory : public engine::Behaviour {
 public:
  // Clears the selection and recounts what the shown page can make.
  void ResetShowPage() {}
  // Makes the selected recipe.
  void MakingItem() {}
};

}  // namespace dv
