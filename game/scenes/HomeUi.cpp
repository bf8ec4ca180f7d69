// The home as the scene keeps it: the flag that stands at the home tent, the
// compass arrow that points to it from the player, the home button on the screen
// and the home window's button that makes the tent in front the home.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/building/HomeSystem.h"
#include "game/interface/UIMngr.h"
#include "game/scenes/PlayTexts.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"

namespace dv {
namespace {

void Shape(engine::GameObject& go, engine::PrimitiveShape shape, const engine::Vector3& size,
           const engine::Vector3& offset, const engine::Color& color) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = go.name();
  mesh->shape = shape;
  mesh->size = size;
  mesh->offset = offset;
  mesh->color = color;
  go.AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto material = std::make_shared<engine::Material>();
  material->name = go.name();
  material->color = color;
  go.AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
}

}  // namespace

void BuildHomeUi(engine::GameObject& ui, engine::Transform& canvas, UIMngr& frame) {
  auto* home = ui.GetComponent<HomeSystem>();
  if (!home) return;
  const engine::Color red{0.9f, 0.2f, 0.2f};
  if (engine::Transform* flag = ui.transform().Find("Home_Flag")) {
    // A pole with its cloth, tall enough to be seen over the tent.
    Shape(flag->gameObject(), engine::PrimitiveShape::Cylinder, {0.06f, 2.4f, 0.06f}, {0, 1.2f, 0},
          {0.85f, 0.85f, 0.85f});
    engine::GameObject* cloth = engine::GameObject::Create("Cloth");
    cloth->transform().SetParent(flag, false);
    Shape(*cloth, engine::PrimitiveShape::Box, {0.6f, 0.4f, 0.04f}, {0.3f, 2.15f, 0}, red);
  }
  engine::GameObject* arrow = engine::GameObject::Create("Guide_Arrow");
  arrow->transform().SetParent(&ui.transform(), false);
  // Pointing along its forward axis, a little above the ground round the player.
  Shape(*arrow, engine::PrimitiveShape::Cone, {0.3f, 0.05f, 0.9f}, {0, 0.15f, 1.1f}, {1.0f, 0.85f, 0.2f});
  arrow->SetActive(false);

  // Beside the cave's mark under the gauges, clear of the gauges and the movement stick.
  engine::Button* button = ui::Press("Btn_Home", canvas, ui::kTopLeft, {94, -330}, {90, 60}, {0.6f, 0.25f, 0.2f},
                                     "", [home] { home->TouchHomeButton(); }, 22);
  ui::Named(ui::Picture("Icon", button->transform(), ui::kCenter, {0, 0}, {50, 50}, {0.95f, 0.85f, 0.7f}), "Btn_Home");
  home->homeButton = &button->gameObject();

  if (engine::GameObject* window = frame.UIWindow.settingHome.Get()) {
    play::Say(ui::Words("Question", window->transform(), ui::kCenter, {0, 20}, {320, 40}, "Make this tent your home?", 22),
              play::kMakeThisTentYourHome)
        ->raycastTarget = false;
    engine::Button* fix = ui::Press("Btn_FixHome", window->transform(), ui::kBottom, {0, 20}, {200, 56},
                                    {0.25f, 0.5f, 0.3f}, "Set as Home", [home] { home->FixHome(); });
    frame.textList.registerHome = play::SayRow(fix, play::kGeneralSheet, play::kSetAsHomeRow);
  }
}

}  // namespace dv
