#pragma once
// The player's home: at most one tent chosen as home, marked on the field by a
// flag and on the screen by the home button, whose touch shows a compass arrow
// towards it for a while. The home is where going home leads and where the world
// keeps free space. On the interface's object tagged "UIManager", reached as
// DV.homeSystem. Rebuilt with every game scene; its set-up hides the home button,
// so it starts before the world build restores a continued game's home.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Mathf.h"
#include "engine/time/Routine.h"

namespace dv {

class HomeSystem : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> homeOBJ;     // the tent that is the home, or none
  engine::Ref<engine::GameObject> homeFlag;    // set in the scene, else the child "Home_Flag"
  engine::Ref<engine::GameObject> homeButton;  // shown while there is a home
  engine::Ref<engine::GameObject> guideArrow;  // set in the scene, else the child "Guide_Arrow"
  engine::Transform* guideArrowTr = nullptr;
  engine::Transform* playerTr = nullptr;
  bool showArrow = false;
  float showArrowTime = 10;
  float arrowTimeCount = 0;

  void Start() override;

  // The home window's button: the tent in front of the player becomes the home.
  void FixHome();
  void FixHome(engine::GameObject* tent);
  // The tent becomes the home silently, as a continued game restores it.
  void ForceSetHome(engine::GameObject* tent);
  void CancelHome();
  // The home button: the compass, where the zone allows it.
  void TouchHomeButton();
  // The home tent's position; none without a home.
  std::optional<engine::Vector3> GetHomePosition() const;

 private:
  void MarkHome(engine::GameObject& tent);
  void ShowButton(bool show);
  engine::Routine ShowCompass();
};

}  // namespace dv
