#pragma once
// A new Forest game whose player has got up, with the player's calls to the
// interface's managers recorded, and helpers to hold items, place targets and
// press the on-screen controls.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/InputSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/RectTransform.h"
#include "game/data/ItemDatabase.h"
#include "game/inventory/Inventory.h"
#include "game/player/PlayerFeedback.h"
#include "game/player/controls/Btn_Action.h"
#include "game/player/controls/JoyStick.h"
#include "game/scenes/Scenes.h"
#include "support/GameFixture.h"

namespace dvtest {

class PlayerFixture : public GameFixture {
 protected:
  static constexpr float kStep = 1.0f / 30.0f;

  void SetUp() override {
    GameFixture::SetUp();
    dv::feedback::Record(true);
  }
  void TearDown() override {
    dv::feedback::Record(false);
    GameFixture::TearDown();
  }

  // A new game, played until the player stands and walks, on a clearing: the
  // field's trees and rocks near the player are taken away, so each test places
  // only what it means to.
  static void NewGameStanding() {
    Handover(0, 0);
    Play(0);
    Seconds(5, kStep);
    ClearAround(12);
    dv::feedback::ClearRecord();
  }
  static void ClearAround(float radius) {
    const engine::Vector3 at = Player().transform().position();
    for (const char* tag : {"Vegetation", "Rock", "Creature"})
      for (engine::GameObject* natural : engine::FindGameObjectsWithTag(tag))
        if (glm::distance(natural->transform().position(), at) < radius) natural->SetActive(false);
    engine::Physics::SyncTransforms();
  }

  // Every gauge full, the toilet empty, 100 hit points.
  static void Full() {
    dv::PlayerCtrl& p = Player();
    p.hp = p.hp_Max = 100;
    p.hunger = p.hunger_Max;
    p.water = p.water_Max;
    p.heat = p.heat_Max;
    p.poo = 0;
  }

  static void Step(int frames = 1) { Frames(frames, kStep); }

  static int Count(const std::string& call) {
    const auto& record = dv::feedback::Recorded();
    return static_cast<int>(std::count(record.begin(), record.end(), call));
  }

  static dv::Inventory& Bag() { return *dv::Inventory::instance; }
  static dv::Btn_Action& Button() { return *Bag().btn_Action; }
  // Item `id` (-1: nothing) in the held slot, and the button redrawn for it.
  static dv::Item& Hold(int id, int count = 1) {
    dv::Item item;
    if (id >= 0) {
      item = DV().database->items.at(static_cast<size_t>(id));
      item.itemValue = count;
    }
    Bag().HeldItem() = item;
    Button().SetActButton();
    return Bag().HeldItem();
  }

  // An object with a collider at `offset` from the player, on `layer` with `tag`.
  static engine::GameObject* Thing(const char* tag, int layer, engine::Vector3 offset) {
    engine::GameObject* go = engine::GameObject::Create(tag);
    go->SetTag(tag);
    go->SetLayer(layer);
    go->transform().SetPosition(Player().transform().position() + offset);
    go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    return go;
  }
  template <class T>
  static T* ThingWith(const char* tag, int layer, engine::Vector3 offset) {
    return Thing(tag, layer, offset)->AddComponent<T>();
  }

  // Turns the player so that its front looks along `direction`.
  static void Face(engine::Vector3 direction) { Player().transform().SetForward(-direction); }

  // The centre of an interface element on the screen.
  static engine::Vector2 CentreOf(engine::Component& element) {
    auto* rect = dynamic_cast<engine::RectTransform*>(&element.transform());
    const engine::Rect r = rect->worldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  // A finger down on the action button (one frame) and up again later.
  static void PressButton() {
    engine::InputSource::FeedTouch(1, engine::TouchPhase::Began, CentreOf(Button()));
    Step();
  }
  static void ReleaseButton() {
    engine::InputSource::FeedTouch(1, engine::TouchPhase::Ended, CentreOf(Button()));
    Step(2);
  }
};

}  // namespace dvtest
