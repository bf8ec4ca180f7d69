// The collection's rows of models: built once, placed when their page opens,
// dragged one to one and eased back so that the nearest entry stands at the
// centre, which grows; refreshed after a cloud merge.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/core/save/SecretPlayerPrefs.h"
#include "game/data/PetHatDatabase.h"
#include "game/frontend/JsonHelper.h"
#include "game/frontend/LobbyManager.h"
#include "game/frontend/ScrollModel.h"
#include "game/frontend/ScrollModelMngr.h"

namespace dv {
namespace {

// One entry of a row, made at the origin, parented, placed and scaled.
ScrollModel* AddEntry(const engine::ModelPtr& model, engine::GameObject* parent, const engine::Vector3& at,
                      const engine::Vector3& scale, const engine::Vector3* angles,
                      std::vector<engine::Ref<engine::GameObject>>& objs, std::vector<ScrollModel*>& scripts) {
  // A model that fails to load is replaced by an empty object, so both lists still gain one entry
  // and the indices after it keep matching the table.
  engine::GameObject* go = engine::Resources::Instantiate(model, {0, 0, 0}, engine::QuaternionIdentity());
  if (!go) go = engine::GameObject::Create("MissingModel");
  auto* script = go->AddComponent<ScrollModel>();
  go->transform().SetParent(parent ? &parent->transform() : nullptr, false);
  go->transform().SetLocalPosition(at);
  if (angles) go->transform().SetLocalEulerAngles(*angles);
  go->transform().SetLocalScale(scale);
  objs.push_back(go);
  scripts.push_back(script);
  return script;
}

bool IsZero(const engine::Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

// The row slides left from 0 until its last entry is at the centre. Five entries 2 apart give the
// range -8 to 0, so -9.5 becomes -8 and 1 becomes 0; an empty row or a single entry stays at 0.
float ScrollModelMngr::ClampRowX(float x, int entries, float spacing) {
  return std::clamp(x, -static_cast<float>(std::max(entries - 1, 0)) * spacing, 0.0f);
}

// A row shifted to -5.2 with a spacing of 2 has moved 2.6 entries, so entry 3 is nearest. The
// spacing must not be 0.
int ScrollModelMngr::CentreEntry(float worldX, float spacing, int entries) {
  const int centre = engine::RoundToInt(std::fabs(worldX / spacing));
  return std::clamp(centre, 0, std::max(entries - 1, 0));
}

// Entry 0 is the NonSelectBox, so hat i stands at entry i + 1, and indices into hatScripts carry
// that shift. hatIsOpen is read for each hat and must already be as long as the table.
void ScrollModelMngr::CreateHatList() {
  engine::GameObject* parent = hatObjParent.Get();
  AddEntry(engine::Resources::LoadModel("Hat/NonSelectBox"), parent, {0, 0, 0}, startScaleHat, nullptr, hatObjs,
           hatScripts);
  for (size_t i = 0; i < Hats().size(); ++i) {
    ScrollModel* entry = AddEntry(Hats()[i].hatModel, parent, {xOffsetHat * static_cast<float>(i + 1), 0, 0},
                                  startScaleHat, &modelAngle, hatObjs, hatScripts);
    if (hatIsOpen[i] == 0) Paint(entry, blackMaterial);
  }
  SetShown(hatObjParent, false);
}

void ScrollModelMngr::CreatePetList() {
  engine::GameObject* parent = petObjParent.Get();
  AddEntry(engine::Resources::LoadModel("Pet/NonSelectBox"), parent, {0, 0, 0}, startScalePet, nullptr, petObjs,
           petScripts);
  for (size_t i = 0; i < Pets().size(); ++i) {
    ScrollModel* entry = AddEntry(Pets()[i].petModel, parent, {xOffsetPet * static_cast<float>(i + 1), 0, 0},
                                  startScalePet, &modelAngle, petObjs, petScripts);
    if (petIsOpen[i] == 0) Paint(entry, blackMaterial);
    // These two rows have their body lowered by 0.8 inside the entry; the entry keeps its place in
    // the row, and a model without that child is left as it is.
    if (i == 43 || i == 44)
      if (engine::Transform* body = entry->transform().Find("Model")) body->SetLocalPosition({0, -0.8f, 0});
  }
  SetShown(petObjParent, false);
}

void ScrollModelMngr::PlaceRow(bool hat) {
  const float spacing = hat ? xOffsetHat : xOffsetPet;
  const float rowY = hat ? 0.0f : yAxisPet;
  pos.x = -(spacing * static_cast<float>(curIndex));
  // The mirror image of its rest place, from which it eases in.
  if (engine::GameObject* parent = (hat ? hatObjParent : petObjParent).Get())
    parent->transform().SetLocalPosition({spacing * static_cast<float>(curIndex), rowY, zAxis});
  bool& running = hat ? hatScrolling : petScrolling;
  if (!running) {
    // Set before the start, as Scroll tests the flag before its first frame of work. Placing a row
    // whose routine runs already just moves it.
    running = true;
    StartRoutine(hat ? "UpdateHatScroll" : "UpdatePetScroll", hat ? UpdateHatScroll() : UpdatePetScroll());
  }
}

// Clearing the flag lets the next PlaceRow start a new routine; the name has to match the one
// given there.
void ScrollModelMngr::StopScroll(bool hat) {
  bool& running = hat ? hatScrolling : petScrolling;
  if (!running) return;
  StopRoutine(hat ? "UpdateHatScroll" : "UpdatePetScroll");
  running = false;
}

engine::Routine ScrollModelMngr::UpdateHatScroll() { return Scroll(true); }
engine::Routine ScrollModelMngr::UpdatePetScroll() { return Scroll(false); }

bool ScrollModelMngr::OverSwipePanel(engine::Vector3 screen) const {
  const engine::Camera* camera = scrollCamera.Get();
  if (!camera) return false;
  // Through the scroll camera at depth 1 and back: the point the row is dragged by.
  screen.z = 1;
  const engine::Vector3 back = camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen));
  const std::vector<engine::RaycastResult> hits = engine::EventSystem::RaycastAll({back.x, back.y});
  if (hits.empty()) return false;
  // Just the topmost hit counts, so a window drawn over the panel blocks the drag.
  const engine::GameObject* top = hits.front().gameObject.Get();
  return top && top->CompareTag("SwipePanel");
}

bool ScrollModelMngr::OnSwipePanel() const { return OverSwipePanel(engine::Input::mousePosition()); }

bool ScrollModelMngr::OnTouchSwipePanel() const {
  const engine::Vector2 at = engine::Input::GetTouch(0).position;
  return OverSwipePanel({at.x, at.y, 0});
}

// One pass per frame, in a fixed order: press, ease, drag, release, zoom. pos.x holds the row's
// place at the press and mouseOriginX the pointer's; a zero mouseOriginX means that nothing is
// being dragged, so it has to be cleared at release.
engine::Routine ScrollModelMngr::Scroll(bool hat) {
  const float spacing = hat ? xOffsetHat : xOffsetPet;
  const float rowY = hat ? 0.0f : yAxisPet;
  const engine::Vector3 start = hat ? startScaleHat : startScalePet;
  const engine::Vector3 zoom = hat ? zoomScaleHat : zoomScalePet;
  // Press and drag are measured at the same depth, so their difference is a distance in world
  // units. Without a camera the result is zero, which reads as no drag.
  auto depthOne = [this](engine::Vector3 screen) {
    screen.z = 1;
    const engine::Camera* camera = scrollCamera.Get();
    return camera ? camera->ScreenToWorldPoint(screen) : engine::Vector3(0, 0, 0);
  };
  while (hat ? hatScrolling : petScrolling) {
    engine::GameObject* parentObject = (hat ? hatObjParent : petObjParent).Get();
    std::vector<ScrollModel*>& scripts = hat ? hatScripts : petScripts;
    if (!parentObject || scripts.empty()) co_return;
    engine::Transform& parent = parentObject->transform();
    const int entries = static_cast<int>(scripts.size());

    // Press.
    bool pressed = false;
    if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
      touching = true;
      if (OnTouchSwipePanel()) {
        const engine::Vector2 at = engine::Input::GetTouch(0).position;
        mouseOriginX = depthOne({at.x, at.y, 0});
        pos.x = parent.localPosition().x;
        pressed = true;
      }
    } else {
      touching = false;
      if (engine::Input::GetMouseButtonDown(0) && OnSwipePanel()) {
        mouseOriginX = depthOne(engine::Input::mousePosition());
        pos.x = parent.localPosition().x;
        pressed = true;
      }
    }
    // Ease toward the rest place of the current entry.
    if (!pressed) {
      // Skipped in the frame of a press, keeping the row where it was grabbed. During a drag it
      // still runs, but the drag below overwrites the position in the same frame.
      const engine::Vector3 rest(-spacing * static_cast<float>(curIndex), rowY, zAxis);
      parent.SetLocalPosition(engine::Lerp(parent.localPosition(), rest, returnSpeed * engine::Time::deltaTime));
    }
    // Drag.
    std::optional<engine::Vector3> pointer;
    if (touching && !IsZero(mouseOriginX)) {
      const engine::Vector2 at = engine::Input::GetTouch(0).position;
      pointer = engine::Vector3(at.x, at.y, 0);
    } else if (engine::Input::GetMouseButton(0) && !IsZero(mouseOriginX)) {
      pointer = engine::Input::mousePosition();
    }
    if (pointer) {
      const engine::Vector3 w = depthOne(*pointer);
      mouseOffsetX = {w.x - mouseOriginX.x, rowY, zAxis};
      // The row moves against the pointer's world x: grabbed at -4, with the pointer 1.5 further,
      // it goes to -5.5, and with a spacing of 2 entry 3 becomes the centre.
      const float x = ClampRowX(pos.x - mouseOffsetX.x, entries, spacing);
      parent.SetLocalPosition({x, rowY, zAxis});
      isScaling = true;
      // The world x is read here, while the clamp works on the local x, so the two agree as long
      // as the row's parent adds no shift.
      const int centre = CentreEntry(parent.position().x, spacing, entries);
      if (hat) {
        ChangeCurrentHatIndex(centre, false);
      } else {
        ChangeCurrentPetIndex(centre, false);
      }
    }
    // Release.
    if (engine::Input::GetMouseButtonUp(0)) {
      pos.x = parent.localPosition().x;
      // Ends the drag; the ease then carries the row to the current entry.
      mouseOriginX = {0, 0, 0};
    }
    if (touching && engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended) {
      touching = false;
      pos.x = parent.localPosition().x;
      mouseOriginX = {0, 0, 0};
    }
    // Zoom the centre, its neighbours back to their size.
    if (isScaling && curIndex >= 0 && curIndex < entries) {
      engine::Transform& centre = scripts[static_cast<size_t>(curIndex)]->transform();
      centre.SetLocalScale(engine::Lerp(centre.localScale(), zoom, 5.0f * engine::Time::deltaTime));
      if (curIndex > 0) scripts[static_cast<size_t>(curIndex - 1)]->transform().SetLocalScale(start);
      if (curIndex + 1 < entries) scripts[static_cast<size_t>(curIndex + 1)]->transform().SetLocalScale(start);
      const engine::Vector3 d = centre.localScale() - zoom;
      // The scale nears its goal by a share per frame, so it is called done within 0.00001 of it;
      // until the next drag the zoom is then skipped.
      if (glm::dot(d, d) < 1e-5f * 1e-5f) isScaling = false;
    }
    co_await engine::NextFrame{};
  }
}

// Takes over lists changed by a merge. A list that is missing or unreadable leaves the flags in
// memory as they are, where ReadOwnedList would give all zeros, and a shorter list changes just
// its own rows.
void ScrollModelMngr::RenewalAllList() {
  auto refresh = [](const char* key, std::vector<int>& isOpen) {
    const std::string stored = SecretPlayerPrefs::GetString(key, "null");
    if (stored == "null") return;
    const std::optional<std::vector<int>> items = JsonHelper::FromJson(stored);
    if (!items) return;
    for (size_t i = 0; i < std::min(items->size(), isOpen.size()); ++i) isOpen[i] = (*items)[i] != 0 ? 1 : 0;
  };
  refresh(SecretPrefsKey::HatIsOpenList, hatIsOpen);
  hatHaveAmount = 0;
  for (size_t i = 0; i < hatIsOpen.size(); ++i) {
    if (hatIsOpen[i] != 0) ++hatHaveAmount;
    if (i + 1 < hatScripts.size()) Paint(hatScripts[i + 1], hatIsOpen[i] != 0 ? hatOriMaterial : blackMaterial);
  }
  refresh(SecretPrefsKey::PetIsOpenList, petIsOpen);
  petHaveAmount = bossPetHaveAmount = 0;
  for (size_t i = 0; i < petIsOpen.size(); ++i) {
    const bool owned = petIsOpen[i] != 0;
    // Boss pets are counted apart, because the buy button compares petHaveAmount with the table
    // less the boss pets.
    const bool boss = i < Pets().size() && Pets()[i].petType == Pet::PetType::BossPet;
    if (owned) ++(boss ? bossPetHaveAmount : petHaveAmount);
    if (i + 1 >= petScripts.size()) continue;
    Paint(petScripts[i + 1], owned ? OwnedPetMaterial(i) : blackMaterial);
  }
}

}  // namespace dv
