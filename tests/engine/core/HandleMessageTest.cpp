/*
 * Covers how objects are referred to and reached: weak Ref handles, a static instance pointer,
 * messages sent by name, and world placement across a change of parent. Destroy takes effect when
 * a frame ends, so the tests step one frame before they expect a handle or the instance to be
 * empty.
 */
#include <gtest/gtest.h>

#include <any>

#include "engine/core/World.h"
#include "support/Headless.h"

using namespace engine;

namespace {

class Manager : public Behaviour {
 public:
  // Shared by the whole program, so it outlives any one manager and has to be cleared when the
  // bound one dies.
  static inline Manager* instance = nullptr;
  void Awake() override { BindInstance(instance); }
};

class Listener : public Behaviour {
 public:
  int eaten = 0;
  int lastArg = 0;
  void Awake() override {
    OnMessage("CallMovingEatItem", [this] { ++eaten; });
    // The cast throws std::bad_any_cast unless the sender passes exactly an int.
    OnMessage("Hit", [this](const std::any& a) { lastArg = std::any_cast<int>(a); });
  }
};

using HandleTest = dvtest::Headless;

TEST_F(HandleTest, RefsReadEmptyAfterDestroyAndTellShownFromHidden) {
  auto* go = GameObject::Create("Zombie");
  auto* l = go->AddComponent<Listener>();
  Ref<GameObject> object(go);
  Ref<Listener> component(l);
  Ref<Behaviour> asBase(component);
  EXPECT_TRUE(object.IsShown());
  go->SetActive(false);
  EXPECT_TRUE(object);
  EXPECT_FALSE(object.IsShown());
  EXPECT_FALSE(component.IsShown());
  go->SetActive(true);
  // A component counts as shown when it is enabled and its object is active, so this hides the
  // component but not the object.
  l->SetEnabled(false);
  EXPECT_TRUE(object.IsShown());
  EXPECT_FALSE(component.IsShown());
  Destroy(go);
  Frames(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_FALSE(asBase);
  EXPECT_FALSE(object.IsShown());
  // A new object may reuse the slot; the old handle must not see it.
  auto* other = GameObject::Create("Other");
  EXPECT_EQ(object.Get(), nullptr);
  EXPECT_EQ(Ref<GameObject>(other).Get(), other);
}

TEST_F(HandleTest, StaticInstanceIsClearedWhenItsObjectIsDestroyed) {
  auto* go = GameObject::Create("GameManager");
  auto* m = go->AddComponent<Manager>();
  EXPECT_EQ(Manager::instance, m);
  Destroy(go);
  Frames(1);
  EXPECT_EQ(Manager::instance, nullptr);
  // A later manager that registered itself is not cleared by an older one's death.
  auto* first = GameObject::Create("A")->AddComponent<Manager>();
  // The newest manager takes over the pointer, so destroying the first must compare before
  // clearing.
  auto* second = GameObject::Create("B")->AddComponent<Manager>();
  EXPECT_EQ(Manager::instance, second);
  Destroy(&first->gameObject());
  Frames(1);
  EXPECT_EQ(Manager::instance, second);
}

TEST_F(HandleTest, MessagesReachNamedHandlersOnShownObjectsOnly) {
  auto* go = GameObject::Create("Drop");
  auto* l = go->AddComponent<Listener>();
  go->SendMessage("CallMovingEatItem");
  go->SendMessage("NoSuchHandler");  // nothing happens
  go->SendMessage("Hit", 7);
  EXPECT_EQ(l->eaten, 1);
  EXPECT_EQ(l->lastArg, 7);
  go->SetActive(false);
  // Hidden objects get no messages, so the count stays at 1.
  go->SendMessage("CallMovingEatItem");
  EXPECT_EQ(l->eaten, 1);

  auto* parent = GameObject::Create("Parent");
  go->SetActive(true);
  go->transform().SetParent(&parent->transform());
  // Sent to the parent, which has no handler of its own; the child's count rises.
  parent->BroadcastMessage("CallMovingEatItem");
  EXPECT_EQ(l->eaten, 2);
}

TEST_F(HandleTest, TransformKeepsWorldPlacementWhenReparented) {
  auto* parent = GameObject::Create("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 90, 0});
  auto* child = GameObject::Create("C");
  child->transform().SetPosition({10, 0, 5});
  // SetParent keeps the world position and recomputes the local one. The parent is turned a
  // quarter about y, so the child's world offset (0, 0, 5) becomes (-5, 0, 0) locally. Without a
  // parent the local position is the world position again, hence z is 5 at the end.
  child->transform().SetParent(&parent->transform());
  const Vector3 p = child->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  // Facing +x after a quarter turn about y.
  const Vector3 f = parent->transform().forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.z, 0, 1e-5);
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(child->transform().localPosition().z, 5, 1e-4);

  auto* looker = GameObject::Create("L");
  looker->transform().LookAt(Vector3(0, 0, -3));
  EXPECT_NEAR(looker->transform().forward().z, -1, 1e-5);
}

}  // namespace
