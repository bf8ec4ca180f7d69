// The timed events of the field as the scene leaves them: the offer button with
// its picture and bar, the visiting pet's icon, the cave's fireflies, the supply
// box with its drop clip, and the boss's cast bar, dark sky and countdown.
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/core/DVSystem.h"
#include "game/scenes/SceneUi.h"
#include "game/scenes/Scenes.h"
#include "game/interface/UIMngr.h"
#include "game/interface/WindowOnOff.h"
#include "game/world/BossSystem.h"
#include "game/world/BossTimer.h"
#include "game/world/PopupEventMngr.h"
#include "game/world/SupplyBox.h"

namespace dv {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The offers' pictures: random boxes, fireflies, an hourglass and a crate.
const Color kOfferColors[4] = {{0.85f, 0.3f, 0.6f}, {0.95f, 0.95f, 0.4f}, {0.45f, 0.75f, 0.95f}, {0.7f, 0.5f, 0.25f}};
// Runs in step with kOfferColors: BuildFieldEvents joins the two by index, so entry 3 becomes a
// sprite named Popup_SupplyBox in the crate's brown. A new offer needs an entry at the same place
// in both arrays and a higher loop bound there.
const char* const kOfferNames[4] = {"Popup_CustomStart", "Popup_CaveLight", "Popup_CaveTime", "Popup_SupplyBox"};

// Makes a bar that shows progress by how much of its width is filled, not by resizing. It hangs
// from the bottom edge of its parent, so it moves and hides with it; the caller keeps the returned
// image to drive the fill.
engine::Image* Bar(const std::string& name, engine::Transform& parent, Vector2 size, const Color& color) {
  engine::Image* bar = ui::Picture(name, parent, ui::kBottom, {0, -12}, size, color);
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  bar->raycastTarget = false;
  return bar;
}

// Gives an object a single-shape body. The centre goes into the mesh's offset rather than the
// transform, which leaves the object's position free to mean the spot on the ground where it is
// placed.
void Show(engine::GameObject& go, const char* name, engine::PrimitiveShape shape, const Vector3& size,
          const Color& color, const Vector3& centre) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = name;
  mesh->shape = shape;
  mesh->size = size;
  mesh->color = color;
  mesh->offset = centre;
  go.AddComponent<engine::MeshFilter>()->mesh = mesh;
  auto material = std::make_shared<engine::Material>();
  material->name = name;
  material->color = color;
  go.AddComponent<engine::MeshRenderer>()->sharedMaterial = material;
}

void BuildBoss(engine::Transform& canvas, UIMngr& uiMngr) {
  const auto bosses = engine::World::Get().FindObjectsOfType<BossSystem>(true);
  // With no boss in the scene nothing here is made and uiMngr.bossTimer keeps its earlier value,
  // so the boss has to exist before this runs.
  if (bosses.empty()) return;
  // Only the first boss found is wired to the screen, bar and countdown.
  BossSystem& boss = *bosses.front();
  engine::Image* dark = ui::Picture("DarkScreen", canvas, ui::kCenter, {0, 0}, {1280, 720}, {0.05f, 0.0f, 0.1f, 0.35f});
  dark->raycastTarget = false;
  dark->gameObject().SetActive(false);
  boss.darkScreen = &dark->gameObject();
  engine::Image* frame = ui::Picture("CastBar", canvas, ui::kCenter, {0, -120}, {240, 24}, {0.1f, 0.1f, 0.1f, 0.8f});
  frame->raycastTarget = false;
  // Leaves a border of 4 units on every side of the frame: (240 - 232) / 2 across and (24 - 16) /
  // 2 down.
  engine::Image* fill = ui::Picture("Fill", frame->transform(), ui::kCenter, {0, 0}, {232, 16}, {0.75f, 0.45f, 0.95f});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  // The fill is the frame's child, so this one switch hides both; the boss gets the frame to show
  // and the fill to drive.
  frame->gameObject().SetActive(false);
  boss.loadingParentObj = &frame->gameObject();
  boss.loadingBarImage = fill;

  engine::RectTransform* window = ui::Rect("BossTimer", canvas, ui::kTop, {0, -70}, {220, 48});
  ui::Words("TimeText", *window, ui::kCenter, {0, 0}, {220, 48}, "", 30)->raycastTarget = false;
  window->gameObject().AddComponent<engine::Animator>()->SetController("ui/WindowOnOff");
  window->gameObject().AddComponent<WindowOnOff>();
  auto* timer = window->gameObject().AddComponent<BossTimer>();
  window->gameObject().SetActive(false);
  uiMngr.bossTimer = timer;
}

}  // namespace

void BuildFieldEvents(engine::Transform& canvas, DVSystem& dv, UIMngr& uiMngr) {
  BuildBoss(canvas, uiMngr);

  // The manager sits on its own object, outside the canvas, so hiding the button, icon or box
  // never switches it off.
  engine::GameObject* holder = engine::GameObject::Create("PopupEventMngr");
  auto* popup = holder->AddComponent<PopupEventMngr>();
  dv.PopupMngr = popup;

  // The press handler holds a plain pointer to the manager, which is why the manager is made first
  // and must last as long as the button.
  engine::Button* button = ui::Press("EventButton", canvas, ui::kRight, {-30, 60}, {96, 96}, {0.95f, 0.95f, 0.95f}, "",
                                     [popup] { popup->EventButtonClick(); });
  engine::Transform& face = button->transform();
  popup->eventBtnObj = &button->gameObject();
  button->gameObject().AddComponent<engine::Animator>()->SetController("ui/WindowOnOff");
  button->gameObject().AddComponent<WindowOnOff>();
  popup->btnIcon = ui::Picture("Icon", face, ui::kCenter, {0, 0}, {72, 72}, Color::white);
  // The picture covers the middle 72 of the button's 96 units, so it must let presses through to
  // the button.
  popup->btnIcon->raycastTarget = false;
  for (size_t i = 0; i < 4; ++i)
    popup->btnSprites[i] =
        std::make_shared<const engine::Sprite>(engine::Sprite{kOfferNames[i], kOfferColors[i], engine::PrimitiveShape::Quad});
  popup->btnLoadingBar = Bar("LoadingBar", face, {96, 12}, {0.3f, 0.85f, 0.35f});

  engine::Image* icon = ui::Picture("EventingIcon", canvas, ui::kRight, {-30, -60}, {64, 64}, {0.95f, 0.6f, 0.7f});
  icon->raycastTarget = false;
  popup->eventingIconObj = &icon->gameObject();
  popup->eventingLoadingBar = Bar("EventingBar", icon->transform(), {64, 8}, {0.95f, 0.3f, 0.45f});

  engine::GameObject* flies = engine::GameObject::Create("Fireflys");
  Show(*flies, "Fireflys", engine::PrimitiveShape::Sphere, Vector3(0.5f), {1.0f, 0.95f, 0.45f}, {0, 1.5f, 0});
  flies->SetActive(false);
  popup->fireflysObj = flies;

  engine::GameObject* box = engine::GameObject::Create("SupplyBox");
  // The offset is half the height, 0.45 of 0.9, so the box's base rests at the object's own
  // position.
  Show(*box, "SupplyBox", engine::PrimitiveShape::Box, Vector3(0.9f), {0.7f, 0.5f, 0.25f}, {0, 0.45f, 0});
  // Every showing plays the drop from its start.
  auto* drop = box->AddComponent<engine::Animation>();
  // Takes only the first clip. If loading gives null or an empty list, the box is still built and
  // handed over, just without a drop to play.
  if (const auto clips = engine::AnimationAssets::LoadClips("world/SupplyBox"); clips && !clips->empty()) {
    drop->clip = clips->front();
    drop->AddClip(drop->clip);
  }
  // Added after the Animation, so the clip is already in place when this component is made.
  box->AddComponent<SupplyBox>();
  box->SetActive(false);
  popup->supplyBoxObj = box;
}

}  // namespace dv
