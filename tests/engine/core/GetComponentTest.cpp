#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/Headless.h"

using namespace engine;

namespace {

class Base : public Behaviour {
 public:
  virtual std::string Who() const { return "base"; }
};
class Derived : public Base {
 public:
  std::string Who() const override { return "derived"; }
};
class Other : public Behaviour {};

// A class that is no component, mixed in second, so that the component's
// address and its Marker part differ.
class Marker {
 public:
  virtual ~Marker() = default;
  virtual int Mark() const = 0;
  int padding[3] = {};
};
class Marked : public Behaviour, public Marker {
 public:
  int value = 0;
  int Mark() const override { return value; }
};

using GetComponentTest = dvtest::Headless;

// Finding a component by a class remembers the answer for each class of
// component: whatever was asked first, every later answer is the cast's.
TEST_F(GetComponentTest, FindsByEveryClassAComponentIsWhateverWasAskedBefore) {
  for (int round = 0; round < 2; ++round) {
    auto* plain = GameObject::Create("Plain");
    plain->AddComponent<Other>();
    auto* base = plain->AddComponent<Base>();
    auto* mixed = GameObject::Create("Mixed");
    mixed->AddComponent<Other>();
    auto* derived = mixed->AddComponent<Derived>();
    auto* marked = mixed->AddComponent<Marked>();
    marked->value = 7 + round;

    // The first round asks of the plain object first, the second of the mixed one.
    GameObject* order[2] = {round == 0 ? plain : mixed, round == 0 ? mixed : plain};
    for (GameObject* go : order) {
      const bool isMixed = go == mixed;
      EXPECT_EQ(go->GetComponent<Base>(), isMixed ? static_cast<Base*>(derived) : base) << round;
      EXPECT_EQ(go->GetComponent<Derived>(), isMixed ? derived : nullptr) << round;
      EXPECT_EQ(go->GetComponent<Base>()->Who(), isMixed ? "derived" : "base") << round;
      EXPECT_NE(go->GetComponent<Other>(), nullptr) << round;
      EXPECT_EQ(go->GetComponent<Transform>(), &go->transform()) << round;
      EXPECT_EQ(go->GetComponent<Component>(), &go->transform()) << "the transform comes first";
      Marker* mark = go->GetComponent<Marker>();
      EXPECT_EQ(mark, isMixed ? static_cast<Marker*>(marked) : nullptr) << round;
      if (mark) {
        EXPECT_EQ(mark->Mark(), 7 + round);
      }
      EXPECT_EQ(go->GetComponents<Behaviour>().size(), isMixed ? 3u : 2u) << round;
    }
    const std::vector<Base*> bases = mixed->GetComponents<Base>();
    EXPECT_EQ(bases, std::vector<Base*>{derived});
    Destroy(derived);
    EXPECT_EQ(mixed->GetComponent<Base>(), nullptr) << "a destroyed component is found no more";
    EXPECT_EQ(mixed->GetComponent<Marker>(), static_cast<Marker*>(marked));
    Frames(1);
  }
}

// Parents and children are searched the same way.
TEST_F(GetComponentTest, InParentAndChildrenFindDerivedClasses) {
  auto* top = GameObject::Create("Top");
  auto* derived = top->AddComponent<Derived>();
  auto* child = GameObject::Create("Child");
  child->transform().SetParent(&top->transform());
  auto* marked = child->AddComponent<Marked>();
  EXPECT_EQ(child->GetComponentInParent<Base>(), derived);
  EXPECT_EQ(top->GetComponentInChildren<Marker>(), static_cast<Marker*>(marked));
  EXPECT_EQ(top->GetComponentsInChildren<Behaviour>(), (std::vector<Behaviour*>{derived, marked}));
  EXPECT_EQ(child->GetComponentInParent<Other>(), nullptr);
}

}  // namespace
