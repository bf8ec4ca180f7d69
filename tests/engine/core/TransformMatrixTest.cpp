#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "support/Headless.h"

using namespace engine;

namespace {

using TransformMatrixTest = dvtest::Headless;

// The world matrix made afresh from the local values up the chain.
glm::mat4 Fresh(const Transform& t) {
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  return t.parent() ? Fresh(*t.parent()) * local : local;
}

// A world matrix that was asked for before must follow every change made since
// to the transform or to anything above it, bit for bit.
TEST_F(TransformMatrixTest, FollowsEveryChangeAboveAfterBeingAskedFor) {
  auto* top = GameObject::Create("Top");
  auto* middle = GameObject::Create("Middle");
  auto* leaf = GameObject::Create("Leaf");
  auto* other = GameObject::Create("Other");
  middle->transform().SetParent(&top->transform(), false);
  leaf->transform().SetParent(&middle->transform(), false);
  top->transform().SetLocalPosition(Vector3(1, 2, 3));
  middle->transform().SetLocalEulerAngles(Vector3(0, 30, 0));
  leaf->transform().SetLocalPosition(Vector3(0, 0, 2));
  other->transform().SetLocalPosition(Vector3(-5, 0, 4));
  Transform& t = top->transform();
  Transform& m = middle->transform();
  Transform& l = leaf->transform();
  Transform& o = other->transform();

  const std::vector<std::pair<std::string, std::function<void()>>> steps = {
      {"nothing changed", [] {}},
      {"the top moves", [&] { t.SetLocalPosition(Vector3(4, 0, -1)); }},
      {"the top turns", [&] { t.Rotate(Vector3(0, 45, 10)); }},
      {"the top is scaled", [&] { t.SetLocalScale(Vector3(2, 0.5f, 3)); }},
      {"the middle moves in the world", [&] { m.SetPosition(Vector3(7, 1, 1)); }},
      {"the leaf turns in the world", [&] { l.SetRotation(EulerDegrees(Vector3(10, 20, 30))); }},
      {"the middle goes under another, keeping its place", [&] { m.SetParent(&o, true); }},
      {"the old top moves (no longer above)", [&] { t.SetLocalPosition(Vector3(100, 0, 0)); }},
      {"the new top moves", [&] { o.Translate(Vector3(0, 3, 0), Transform::Space::World); }},
      {"the middle goes back, keeping its local values", [&] { m.SetParent(&t, false); }},
      {"the leaf becomes a root", [&] { l.SetParent(nullptr, true); }},
      {"the leaf goes under the top itself", [&] { l.SetParent(&t, false); }},
      {"the top looks at a point", [&] { t.LookAt(Vector3(0, 0, 50)); }},
      {"a sibling order changes", [&] { m.SetAsLastSibling(); }},
  };
  for (const auto& [name, change] : steps) {
    for (Transform* x : {&t, &m, &l, &o}) x->localToWorldMatrix();  // asked for before the change
    change();
    for (Transform* x : {&l, &m, &o, &t}) {  // the leaf first: it asks its parents for theirs
      const std::string who = name + ": " + x->gameObject().name();
      EXPECT_EQ(x->localToWorldMatrix(), Fresh(*x)) << who;
      EXPECT_EQ(x->worldToLocalMatrix(), glm::inverse(Fresh(*x))) << who;
      EXPECT_EQ(x->TransformPoint(Vector3(1, 2, 3)), Vector3(Fresh(*x) * glm::vec4(1, 2, 3, 1))) << who;
    }
  }
}

// An object made where a destroyed parent stood is a new parent: a child put
// under it takes its matrix, not the one the destroyed parent had.
TEST_F(TransformMatrixTest, ANewParentInADestroyedOnesPlaceIsNoMatchForTheOld) {
  auto* child = GameObject::Create("Child");
  child->transform().SetLocalPosition(Vector3(1, 0, 0));
  for (int round = 0; round < 4; ++round) {
    auto* parent = GameObject::Create("Parent " + std::to_string(round));
    parent->transform().SetLocalPosition(Vector3(10.0f * static_cast<float>(round + 1), 0, 0));
    parent->transform().SetLocalScale(Vector3(static_cast<float>(round + 1)));
    child->transform().SetParent(&parent->transform(), false);
    EXPECT_EQ(child->transform().localToWorldMatrix(), Fresh(child->transform())) << round;
    EXPECT_EQ(child->transform().position(), Vector3(10.0f * static_cast<float>(round + 1) + (round + 1), 0, 0));
    child->transform().SetParent(nullptr, false);
    EXPECT_EQ(child->transform().position(), Vector3(1, 0, 0)) << round;
    Destroy(parent);
    Frames(1);
  }
}

// A child destroyed with its parent still answers for where it stood until it
// goes, and a parent's matrix asked for through a child is the parent's own.
TEST_F(TransformMatrixTest, ObjectsQueuedForDestructionKeepTheirMatrices) {
  auto* parent = GameObject::Create("Parent");
  auto* child = GameObject::Create("Child");
  child->transform().SetParent(&parent->transform(), false);
  parent->transform().SetLocalPosition(Vector3(0, 5, 0));
  child->transform().SetLocalPosition(Vector3(0, 0, 1));
  const glm::mat4 before = child->transform().localToWorldMatrix();
  Destroy(parent);
  EXPECT_EQ(child->transform().localToWorldMatrix(), before);
  parent->transform().SetLocalPosition(Vector3(0, 6, 0));
  EXPECT_EQ(child->transform().localToWorldMatrix(), Fresh(child->transform()));
  EXPECT_EQ(parent->transform().localToWorldMatrix(), Fresh(parent->transform()));
  Frames(1);
}

}  // namespace
