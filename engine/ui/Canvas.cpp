/*
 * Keeps a list of shown canvases and fits each root screen-space one to the screen. OnEnable adds
 * a canvas and lays it out, OnDisable takes it out, and RefreshAll repeats the layout for those in
 * the list. A layout sets the rectangle's position, rotation, scale, pivot and size, then applies
 * the safe areas below it if the screen's version has changed. Separate queries sort the root
 * canvases and collect the graphics inside one.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
// Shown canvases; each takes itself out when hidden or destroyed.
std::vector<Canvas*>& Shown() {
  static std::vector<Canvas*> canvases;
  return canvases;
}

// An inactive object ends the walk for its whole branch, while a disabled graphic is only left out
// itself and its children are still visited.
void CollectGraphics(const GameObject& go, std::vector<Graphic*>& out) {
  if (!go.activeInHierarchy()) return;
  for (Graphic* g : go.GetComponents<Graphic>())
    if (g->enabled()) out.push_back(g);
  for (Transform* child : go.transform().children()) CollectGraphics(child->gameObject(), out);
}
}  // namespace

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

bool Canvas::isRootCanvas() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::Awake() {
  if (!rectTransform()) Log::Error("canvas '" + name() + "' needs an object made with a RectTransform");
  // The first call creates the event system and puts it in the frame loop, which is what gets
  // canvases refreshed at each frame start.
  EventSystem::current();
}

void Canvas::OnEnable() {
  auto& shown = Shown();
  if (std::find(shown.begin(), shown.end(), this) == shown.end()) shown.push_back(this);
  laidOutFor_ = 0;
  Refresh();
}

void Canvas::OnDisable() { std::erase(Shown(), this); }

void Canvas::Refresh() {
  RectTransform* rt = rectTransform();
  // Nested and world-space canvases keep the rectangle they have; only their factor goes back to
  // 1.
  if (!rt || !isRootCanvas() || renderMode != RenderMode::ScreenSpaceOverlay) {
    scaleFactor_ = 1.0f;
    return;
  }
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->enabled() ? scaler->ScaleFor(w, h) : 1.0f;
  scaleFactor_ = scale;
  // The canvas covers the screen wherever it hangs in the hierarchy.
  const Vector3 centre(w * 0.5f, h * 0.5f, 0);
  const Quaternion upright(1, 0, 0, 0);
  if (rt->position() != centre) rt->SetPosition(centre);
  if (rt->rotation() != upright) rt->SetRotation(upright);
  // Divides out the parent's scale so that the canvas ends up at `scale` on screen: under a parent
  // scaled by 2, a scale of 1.5 becomes a local 0.75. An axis scaled by 0 can't be divided out and
  // takes `scale` as it is.
  const Vector3 above = rt->parent() ? rt->parent()->lossyScale() : Vector3(1, 1, 1);
  auto over = [&](float k) { return k != 0 ? scale / k : scale; };
  const Vector3 local(over(above.x), over(above.y), over(above.z));
  if (rt->localScale() != local) rt->SetLocalScale(local);
  if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot(Vector2(0.5f, 0.5f));
  // The size is in canvas units, before scaling: 1920 by 1080 pixels at scale 1.5 give 1280 by
  // 720.
  const Vector2 size(w / scale, h / scale);
  if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
  if (laidOutFor_ != Screen::version()) {
    laidOutFor_ = Screen::version();
    for (SafeArea* area : gameObject().GetComponentsInChildren<SafeArea>(true))
      if (area->enabled()) area->Apply();
  }
}

void Canvas::RefreshAll() {
  // Walks a copy, so a canvas shown or hidden during a refresh can't upset the loop.
  for (Canvas* c : std::vector<Canvas*>(Shown())) c->Refresh();
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c : Shown())
    if (c->isRootCanvas() && c->isActiveAndEnabled()) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    // The world's canvases go with the world, under every screen canvas.
    const bool aWorld = a->renderMode == RenderMode::WorldSpace, bWorld = b->renderMode == RenderMode::WorldSpace;
    if (aWorld != bWorld) return aWorld;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject().serial() < b->gameObject().serial();
  });
  return roots;
}

std::vector<Graphic*> Canvas::GraphicsInDrawOrder() const {
  std::vector<Graphic*> graphics;
  CollectGraphics(gameObject(), graphics);
  return graphics;
}

}  // namespace engine
