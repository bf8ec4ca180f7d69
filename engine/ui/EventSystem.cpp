/*
 * Finds what lies under each pointer and turns its moves, presses and releases into calls on the
 * handlers there. OnFrameStart refreshes the canvases first, so that hits are tested against the
 * current layout, then handles either the touches or the mouse. Each pointer's record stays in
 * pointers_ between frames: ProcessPress notes the pressed and draggable elements, which
 * ProcessDrag and ProcessRelease rely on later. HandleEnterExit keeps the list of hovered objects
 * in the same record.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/Screen.h"

namespace engine {
namespace {
// Walks one canvas in draw order, numbering every drawn graphic and keeping the
// raycast targets under the point that no canvas group above lets through.
void CollectHits(GameObject& go, Vector2 point, bool blocks, int sortingOrder, int& depth,
                 std::vector<RaycastResult>& hits) {
  if (!go.activeInHierarchy()) return;
  // Every element of every canvas is visited for every pointer each frame: its
  // components are read in place rather than listed.
  const auto& components = go.components();
  // Groups are read before graphics because a group also covers the graphics on its own object.
  // `blocks` is passed by value, so a change here reaches the children but not the siblings.
  for (size_t i = 0; i < components.size(); ++i) {
    const CanvasGroup* g = components[i]->As<CanvasGroup>();
    if (g && !g->IsDestroyQueued() && g->enabled())
      blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
  }
  for (size_t i = 0; i < components.size(); ++i) {
    Graphic* g = components[i]->As<Graphic>();
    if (!g || g->IsDestroyQueued() || !g->enabled()) continue;
    // Graphics that are not hit count too, and the counter is shared by reference across canvases,
    // so a higher depth means drawn later over the whole screen.
    ++depth;
    if (blocks && g->HitBy(point)) {
      RaycastResult hit;
      hit.gameObject = &go;
      hit.graphic = g;
      hit.sortingOrder = sortingOrder;
      hit.depth = depth;
      hit.screenPosition = point;
      hits.push_back(hit);
    }
  }
  for (Transform* child : go.transform().children())
    CollectHits(child->gameObject(), point, blocks, sortingOrder, depth, hits);
}

RaycastResult TopHit(Vector2 point) {
  auto hits = EventSystem::RaycastAll(point);
  return hits.empty() ? RaycastResult{} : hits.front();
}

// The deepest object that is `a` or above it and also above (or is) `b`.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  // Two buttons in one panel give the panel; objects under separate roots give null.
  if (!a || !b) return nullptr;
  for (Transform* t = &a->transform(); t; t = t->parent())
    if (b->transform().IsChildOf(*t)) return &t->gameObject();
  return nullptr;
}

InputButton ButtonOf(int mouseButton) {
  return mouseButton == 1 ? InputButton::Right : mouseButton == 2 ? InputButton::Middle : InputButton::Left;
}
}  // namespace

EventSystem::EventSystem() = default;

EventSystem& EventSystem::current() {
  static EventSystem* system = [] {
    InputSource::Get();  // input is applied before events are sent
    return FrameLoop::AddSystemForTheRun(new EventSystem());
  }();
  return *system;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<RaycastResult> hits;
  int depth = 0;
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
    if (canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
    CollectHits(canvas->gameObject(), screenPoint, true, canvas->sortingOrder, depth, hits);
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  return hits;
}

void EventSystem::OnReset() {
  // Pointers are dropped without exit, up or end-drag calls.
  pointers_.clear();
  pixelDragThreshold = 10;
  Screen::Reset();
  Overlay::Clear();
}

void EventSystem::OnFrameStart() {
  Overlay::Clear();
  Canvas::RefreshAll();
  if (Input::touchCount() > 0 && !Input::touchIsMouse())
    ProcessTouches();
  else if (Input::mousePresent())
    ProcessMouse();
}

void EventSystem::ProcessTouches() {
  std::vector<int> present;
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    present.push_back(touch.fingerId);
    // A finger's first touch creates its record; later frames find the same one, with its press
    // and hover state.
    PointerEventData& data = pointers_[touch.fingerId];
    data.pointerId = touch.fingerId;
    data.button = InputButton::Left;
    data.position = touch.position;
    data.delta = touch.deltaPosition;
    data.pointerCurrentRaycast = TopHit(touch.position);
    GameObject* over = data.pointerCurrentRaycast.gameObject.Get();
    const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (touch.phase == TouchPhase::Began) {
      // With no delta, ProcessDrag below does nothing in the frame of the press. The enter is sent
      // before the press, so an element is hovered by the time it gets the down call.
      data.delta = Vector2(0, 0);
      HandleEnterExit(data, over);
      ProcessPress(data, over);
    }
    if (released) {
      // Up and click come before the exit. Movement in this last frame sends no drag, and `data`
      // must not be used once its entry is erased.
      ProcessRelease(data, over);
      HandleEnterExit(data, nullptr);
      pointers_.erase(touch.fingerId);
    } else {
      HandleEnterExit(data, over);
      ProcessDrag(data);
    }
  }
  // Fingers that went without an end (the world was reset under them) are forgotten.
  std::erase_if(pointers_, [&](const auto& entry) {
    // Negative keys belong to the mouse buttons and stay.
    return entry.first >= 0 && std::find(present.begin(), present.end(), entry.first) == present.end();
  });
}

void EventSystem::ProcessMouse() {
  const Vector3 at = Input::mousePosition();
  const Vector2 position(at.x, at.y);
  const RaycastResult hit = TopHit(position);
  for (int b = 0; b < 3; ++b) {
    // Buttons 0, 1 and 2 use keys -1, -2 and -3, so each has its own press and drag state, apart
    // from the fingers' keys.
    PointerEventData& data = pointers_[-1 - b];
    data.pointerId = -1 - b;
    data.button = ButtonOf(b);
    data.position = position;
    data.delta = Input::mouseDelta();
    data.pointerCurrentRaycast = hit;
    GameObject* over = hit.gameObject.Get();
    // Down is handled before up, so a press and release within one frame still make a click.
    if (Input::GetMouseButtonDown(b)) ProcessPress(data, over);
    if (Input::GetMouseButtonUp(b)) ProcessRelease(data, over);
    // One pointer hovers, whichever buttons are held.
    if (b == 0) HandleEnterExit(data, over);
    ProcessDrag(data);
  }
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* over) {
  data.eligibleForClick = true;
  data.dragging = false;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // An element that only takes clicks still takes the press that may become one.
  if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  data.pointerPress = pressed;
  data.rawPointerPress = over;
  // The drag target is fixed at the press. For a plain button inside a scroll view, pointerPress
  // is the button and pointerDrag the scroll view, and the drag stays with that view wherever the
  // pointer goes.
  data.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
  ExecuteEvents::Execute<IInitializePotentialDragHandler>(
      data.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data, GameObject* over) {
  ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // The handler is looked up from the release point, so pressing a button's label and releasing
  // over its icon still clicks the button if neither child takes the press or click itself.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
  GameObject* pressed = data.pointerPress.Get();
  const bool dragged = data.dragging && data.pointerDrag.Get();
  // An element that takes both drags and clicks keeps its click after being dragged, if released
  // over itself; a drop is sent only when no click is.
  if (pressed && pressed == clickHandler && data.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  else if (dragged)
    ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](IDropHandler& h) { h.OnDrop(data); });
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  if (dragged)
    ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  data.dragging = false;
  data.pointerDrag = nullptr;
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  GameObject* dragged = data.pointerDrag.Get();
  // A pointer that rests sends no drag calls, even in the middle of a drag.
  if (!dragged || (data.delta.x == 0 && data.delta.y == 0)) return;
  if (!data.dragging) {
    const Vector2 moved = data.position - data.pressPosition;
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squares, which needs no root: with a threshold of 10, a move of (6, 8) gives 100
    // against 100 and starts the drag.
    if (glm::dot(moved, moved) < threshold * threshold) return;
    ExecuteEvents::Execute<IBeginDragHandler>(dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    // Set after the call, so OnBeginDrag still sees dragging as false. The first OnDrag follows in
    // the same frame.
    data.dragging = true;
  }
  // The drag takes the press away from a different element that was pressed.
  if (data.pointerPress.Get() != data.pointerDrag.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.Get(),
                                              [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* target) {
  GameObject* entered = data.pointerEnter.Get();
  auto exit = [&](GameObject* go) {
    ExecuteEvents::Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  };
  // Either nothing is under the pointer now, or nothing was entered before or that object is gone.
  // Whatever is still listed as hovered gets its exit, from a copy of the list.
  if (!target || !entered) {
    const auto hovered = data.hovered;
    for (const auto& h : hovered) exit(h.Get());
    data.hovered.clear();
    if (!target) {
      data.pointerEnter = nullptr;
      return;
    }
  }
  if (entered == target) return;
  // Moving between two buttons in one panel exits the first and enters the second; the panel, as
  // common root, gets neither call. Moving from a child to its parent only exits the child.
  GameObject* common = CommonRoot(entered, target);
  if (entered) {
    for (Transform* t = &entered->transform(); t; t = t->parent()) {
      if (common && &common->transform() == t) break;
      GameObject* go = &t->gameObject();
      exit(go);
      std::erase_if(data.hovered, [&](const Ref<GameObject>& h) { return h.Get() == go || !h; });
    }
  }
  // Set between the two rounds: exit handlers still see the old element in pointerEnter, enter
  // handlers the new one. Enters go from the target upward, stopping below the common root.
  data.pointerEnter = target;
  for (Transform* t = &target->transform(); t && &t->gameObject() != common; t = t->parent()) {
    GameObject* go = &t->gameObject();
    ExecuteEvents::Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    data.hovered.emplace_back(go);
  }
}

}  // namespace engine
