#pragma once
// The player's home: at most one tent chosen as home, marked on the field by a
// flag that shows exactly while there is a home. On the interface's object
// tagged "UIManager", reached as DV.homeSystem. Rebuilt with every game scene.
//
// So far the home and its flag; the home window, the home button, the compass
// and the messages come with the building work.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"

namespace dv {

class HomeSystem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> homeOBJ;   // the tent that is the home, or none
  engine::Ref<engine::GameObject> homeFlag;  // set in the scene, else the child "Home_Flag"
  engine::Transform* playerTr = nullptr;

  void Start() override;

  // The tent becomes the home silently, as a continued game restores it.
  void ForceSetHome(engine::GameObject* tent);
  void CancelHome();
  // The home tent's position; none without a home.
  std::optional<engine::Vector3> GetHomePosition() const;
};

}  // namespace dv
