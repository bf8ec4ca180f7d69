#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameLoop.h"
#include "PhysicsTestScene.h"
#include "support/Headless.h"

using namespace engine;
using dvtest::AddBox;
using dvtest::AddGround;
using dvtest::AddSphere;

namespace {

std::vector<std::string> events;

// Writes "Self enter Other", "Self stay Other", "Self exit Other".
class ContactRecorder : public Behaviour {
 public:
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    Note("enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Note("stay", other); }
  void OnTriggerExit(Collider& other) override { Note("exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    events.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
};

class PhysicsTriggerTest : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    events.clear();
  }
  // One physics step per frame.
  static void Steps(int n) { Frames(n, Time::fixedDeltaTime); }
  static std::vector<std::string> Take() {
    auto e = events;
    events.clear();
    return e;
  }
  static int Count(const std::vector<std::string>& list, const std::string& line) {
    return static_cast<int>(std::count(list.begin(), list.end(), line));
  }
  // A trigger box of 2 x 2 x 2 at the origin that records its contacts.
  BoxCollider* Zone() {
    auto* zone = AddBox("Zone", Vector3(0, 1, 0), Vector3(2), 0, true);
    zone->gameObject().AddComponent<ContactRecorder>();
    return zone;
  }
};

using Lines = std::vector<std::string>;

// Whatever moves the visitor, the zone and the visitor both hear enter, a stay at
// every step inside, and exit.
TEST_F(PhysicsTriggerTest, EnterStayExitWhateverMovesTheVisitor) {
  enum class Mover { Hand, Parent, Body, CharacterMover };
  for (Mover how : {Mover::Hand, Mover::Parent, Mover::Body, Mover::CharacterMover}) {
    FrameLoop::ResetAll();
    events.clear();
    AddGround();
    Zone();
    GameObject* visitor = nullptr;
    Transform* handle = nullptr;  // what the test moves
    switch (how) {
      case Mover::Hand:
      case Mover::Body:
        visitor = dvtest::Place("Visitor", Vector3(5, 1, 0));
        visitor->AddComponent<SphereCollider>()->SetRadius(0.4f);
        handle = &visitor->transform();
        break;
      case Mover::Parent: {
        auto* holder = dvtest::Place("Holder", Vector3(5, 0, 0));
        visitor = dvtest::Place("Visitor", Vector3(5, 1, 0));
        visitor->transform().SetParent(&holder->transform());
        visitor->AddComponent<SphereCollider>()->SetRadius(0.4f);
        handle = &holder->transform();
        break;
      }
      case Mover::CharacterMover:
        visitor = dvtest::Place("Visitor", Vector3(5, 0, 0));
        visitor->AddComponent<CharacterMover>();
        handle = &visitor->transform();
        break;
    }
    visitor->AddComponent<ContactRecorder>();
    auto moveTo = [&](float x) {
      switch (how) {
        case Mover::Body: {
          // Carried in and out by the body's own velocity, in one physics step.
          auto* body = visitor->GetComponent<Rigidbody>();
          if (!body) body = visitor->AddComponent<Rigidbody>();
          body->SetUseGravity(false);
          const float from = handle->position().x;
          body->SetVelocity(Vector3((x - from) / Time::fixedDeltaTime, 0, 0));
          Steps(1);
          body->SetVelocity(Vector3(0));
          return;
        }
        case Mover::CharacterMover: {
          auto* mover = visitor->GetComponent<CharacterMover>();
          mover->Move(Vector3(x - handle->position().x, 0, 0));
          break;
        }
        default:
          handle->SetPosition(Vector3(x, handle->position().y, handle->position().z));
      }
      Steps(1);
    };
    const char* label[] = {"hand", "parent", "body", "mover"};
    const char* name = label[static_cast<int>(how)];

    Steps(2);
    EXPECT_EQ(Take(), Lines{}) << name;
    moveTo(0.5f);
    EXPECT_EQ(Take(), (Lines{"Zone enter Visitor", "Visitor enter Zone"})) << name;
    Steps(3);
    const Lines stays = Take();
    EXPECT_EQ(Count(stays, "Zone stay Visitor"), 3) << name;
    EXPECT_EQ(Count(stays, "Visitor stay Zone"), 3) << name;
    EXPECT_EQ(stays.size(), 6u) << name;
    moveTo(6.0f);
    const Lines last = Take();
    EXPECT_EQ(Count(last, "Zone exit Visitor"), 1) << name;
    EXPECT_EQ(Count(last, "Visitor exit Zone"), 1) << name;
    Steps(2);
    EXPECT_EQ(Take(), Lines{}) << name;
  }
}

TEST_F(PhysicsTriggerTest, TriggerSwitchedOnOverSomethingReportsEnterAtTheNextStep) {
  auto* zone = Zone();
  zone->SetEnabled(false);
  AddSphere("Rock", Vector3(0, 1, 0), 0.5f);
  Steps(2);
  EXPECT_EQ(Take(), Lines{});
  zone->SetEnabled(true);
  EXPECT_EQ(Take(), Lines{}) << "nothing before the step";
  Steps(1);
  EXPECT_EQ(Take(), Lines{"Zone enter Rock"});
  // The same for an object shown inside the zone.
  auto* late = AddSphere("Late", Vector3(0.5f, 1, 0), 0.3f);
  late->gameObject().SetActive(false);
  Steps(1);
  Take();
  late->gameObject().SetActive(true);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone stay Rock", "Zone enter Late"}));
}

// A pooled object hidden inside a trigger leaves without an exit call to anyone;
// the same for a collider switched off. Shown again, it enters again.
TEST_F(PhysicsTriggerTest, HidingOrSwitchingOffEndsContactsQuietly) {
  Zone();
  auto* rock = AddSphere("Rock", Vector3(0, 1, 0), 0.5f);
  rock->gameObject().AddComponent<ContactRecorder>();
  Steps(2);
  Take();

  rock->gameObject().SetActive(false);
  Steps(2);
  EXPECT_EQ(Take(), Lines{});
  rock->gameObject().SetActive(true);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone enter Rock", "Rock enter Zone"}));

  rock->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(Take(), Lines{}) << "the recorder is shown, yet hears no exit";
  rock->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone enter Rock", "Rock enter Zone"}));

  // Destroyed inside: no exit either, and nothing dangles. Destruction waits for
  // the end of the frame, so that frame's step still sees the rock.
  Destroy(&rock->gameObject());
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone stay Rock", "Rock stay Zone"}));
  Steps(1);
  EXPECT_EQ(Take(), Lines{});
}

TEST_F(PhysicsTriggerTest, CallbacksGoToShownBehavioursOnly) {
  auto* zone = Zone();
  auto* second = zone->gameObject().AddComponent<ContactRecorder>();
  second->SetEnabled(false);
  AddSphere("Rock", Vector3(0, 1, 0), 0.5f);
  Steps(1);
  EXPECT_EQ(Take(), Lines{"Zone enter Rock"});
  second->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone stay Rock", "Zone stay Rock"}));
}

// Handlers are found whichever class of a behaviour's line declares them; a
// behaviour without any is passed over, and a receiver that is destroyed leaves
// the others of its object still hearing.
class InheritedRecorder : public ContactRecorder {
 public:
  void Update() override {}
};
class Bystander : public Behaviour {};

TEST_F(PhysicsTriggerTest, ReceiversAreTheBehavioursThatHandleContacts) {
  auto* zone = Zone();
  zone->gameObject().AddComponent<Bystander>();
  auto* inherited = zone->gameObject().AddComponent<InheritedRecorder>();
  auto* rock = AddSphere("Rock", Vector3(0, 1, 0), 0.5f);
  rock->gameObject().AddComponent<Bystander>();
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone enter Rock", "Zone enter Rock"}));
  // Destruction waits for the frame's end; the step after it tells.
  Destroy(inherited);
  Steps(2);
  Take();
  Steps(1);
  EXPECT_EQ(Take(), Lines{"Zone stay Rock"});
  Destroy(zone->gameObject().GetComponent<ContactRecorder>());
  Steps(2);
  Take();
  Steps(1);
  EXPECT_EQ(Take(), Lines{});
  rock->gameObject().AddComponent<ContactRecorder>();
  Steps(1);
  EXPECT_EQ(Take(), Lines{"Rock stay Zone"}) << "a receiver added later hears the contact going on";
}

TEST_F(PhysicsTriggerTest, WhoMeetsWhom) {
  struct Case {
    const char* name;
    std::function<void(BoxCollider& zone)> build;
    Lines expected;
  };
  const Case cases[] = {
      {"two triggers meet once, each hears the other",
       [](BoxCollider&) {
         AddSphere("Drop", Vector3(0, 1, 0), 0.3f, 21, true)->gameObject().AddComponent<ContactRecorder>();
       },
       {"Zone enter Drop", "Drop enter Zone"}},
      {"touching is not overlapping", [](BoxCollider&) { AddBox("Next", Vector3(2, 1, 0), Vector3(2)); }, {}},
      {"a collider of the zone's own object",
       [](BoxCollider& zone) { zone.gameObject().AddComponent<SphereCollider>()->SetRadius(0.2f); }, {}},
      {"a child of the zone",
       [](BoxCollider& zone) {
         AddSphere("Child", Vector3(0, 1, 0), 0.3f)->transform().SetParent(&zone.transform());
       },
       {}},
      {"a parent of the zone",
       [](BoxCollider& zone) {
         auto* parent = AddSphere("Parent", Vector3(0, 1, 0), 0.3f);
         zone.transform().SetParent(&parent->transform());
       },
       {}},
      {"layers told not to meet",
       [](BoxCollider&) {
         Physics::IgnoreLayerCollision(0, 9);
         AddSphere("Other layer", Vector3(0, 1, 0), 0.3f, 9);
       },
       {}},
      {"the ground under the zone", [](BoxCollider&) { AddGround(); }, {}},
  };
  for (const Case& c : cases) {
    FrameLoop::ResetAll();
    events.clear();
    c.build(*Zone());
    Steps(1);
    EXPECT_EQ(Take(), c.expected) << c.name;
  }
}

TEST_F(PhysicsTriggerTest, ASolidTurningTriggerInsideStaysInContact) {
  // A dropped item settles in a campfire: its collider becomes a trigger there.
  Zone();
  auto* drop = AddSphere("Drop", Vector3(0, 1, 0), 0.3f);
  Steps(1);
  EXPECT_EQ(Take(), Lines{"Zone enter Drop"});
  drop->SetIsTrigger(true);
  Steps(2);
  EXPECT_EQ(Take(), (Lines{"Zone stay Drop", "Zone stay Drop"}));
}

TEST_F(PhysicsTriggerTest, HandlersMayHideAndCreate) {
  auto* zone = Zone();
  AddSphere("A", Vector3(0, 1, 0), 0.3f);
  AddSphere("B", Vector3(0.5f, 1, 0), 0.3f);
  // Taking a pooled object away from within its own enter call.
  zone->GetComponent<ContactRecorder>()->onEnter = [](Collider& other) {
    other.gameObject().SetActive(false);
    AddSphere("New", Vector3(-0.5f, 1, 0), 0.3f);
  };
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone enter A", "Zone enter B"}));
  zone->GetComponent<ContactRecorder>()->onEnter = nullptr;
  Steps(1);
  EXPECT_EQ(Take(), (Lines{"Zone enter New", "Zone enter New"}));
}

TEST_F(PhysicsTriggerTest, BuildSpotCaseOneOfTwoLeaves) {
  Zone();
  auto* a = AddSphere("A", Vector3(-0.5f, 1, 0), 0.3f);
  AddSphere("B", Vector3(0.5f, 1, 0), 0.3f);
  Steps(1);
  Take();
  a->transform().SetPosition(Vector3(5, 1, 0));
  Steps(1);
  // Stays come before exits within a step, so the leave is the step's last word.
  EXPECT_EQ(Take(), (Lines{"Zone stay B", "Zone exit A"}));
}

}  // namespace

// A trigger that lies still keeps what it touched only while nothing around it
// changes: each change of the other side is heard at the next step, while
// something moving elsewhere changes nothing.
TEST_F(PhysicsTriggerTest, AStillTriggerHearsEveryChangeOfWhatItTouches) {
  struct Case {
    const char* name;
    std::function<void(SphereCollider& rock, BoxCollider& zone)> change;
    Lines next;   // the step after the change
    Lines later;  // the step after that
  };
  const Lines stay{"Zone stay Rock"};
  const Case cases[] = {
      {"nothing near changes", [](SphereCollider&, BoxCollider&) {}, stay, stay},
      {"moves out", [](SphereCollider& r, BoxCollider&) { r.transform().SetPosition(Vector3(6, 1, 0)); },
       {"Zone exit Rock"}, {}},
      {"moves within", [](SphereCollider& r, BoxCollider&) { r.transform().SetPosition(Vector3(0, 1, 0)); }, stay,
       stay},
      {"shrinks out of reach", [](SphereCollider& r, BoxCollider&) { r.SetRadius(0.3f); }, {"Zone exit Rock"}, {}},
      {"switched off", [](SphereCollider& r, BoxCollider&) { r.SetEnabled(false); }, {}, {}},
      {"hidden", [](SphereCollider& r, BoxCollider&) { r.gameObject().SetActive(false); }, {}, {}},
      // Destruction waits for the end of the frame, so that frame's step still sees it.
      {"destroyed", [](SphereCollider& r, BoxCollider&) { Destroy(&r.gameObject()); }, stay, {}},
      {"moves to a layer that does not meet the zone's",
       [](SphereCollider& r, BoxCollider&) { r.gameObject().SetLayer(5); }, {"Zone exit Rock"}, {}},
      {"its layer stops meeting the zone's", [](SphereCollider&, BoxCollider&) { Physics::IgnoreLayerCollision(0, 0); },
       {"Zone exit Rock"}, {}},
      {"put under the zone", [](SphereCollider& r, BoxCollider& z) { r.transform().SetParent(&z.transform()); },
       {"Zone exit Rock"}, {}},
      {"a newcomer inside",
       [](SphereCollider&, BoxCollider&) { AddSphere("New", Vector3(-0.5f, 1, 0), 0.3f); },
       {"Zone stay Rock", "Zone enter New"}, {"Zone stay Rock", "Zone stay New"}},
  };
  for (const Case& c : cases) {
    FrameLoop::ResetAll();
    events.clear();
    Physics::IgnoreLayerCollision(0, 5);
    BoxCollider* zone = Zone();
    // Reaching 0.1 into the zone's side at x = 1.
    SphereCollider* rock = AddSphere("Rock", Vector3(1.4f, 1, 0), 0.5f);
    SphereCollider* walker = AddSphere("Walker", Vector3(20, 1, 0), 0.5f);
    Steps(3);
    EXPECT_EQ(Take(), (Lines{"Zone enter Rock", "Zone stay Rock", "Zone stay Rock"})) << c.name;
    c.change(*rock, *zone);
    walker->transform().SetPosition(Vector3(20, 1, 1));
    Steps(1);
    EXPECT_EQ(Take(), c.next) << c.name;
    walker->transform().SetPosition(Vector3(20, 1, 2));
    Steps(1);
    EXPECT_EQ(Take(), c.later) << c.name;
  }
}

// The same when the zone itself moves, grows or turns solid while the rock lies still.
TEST_F(PhysicsTriggerTest, ATriggerThatChangesLooksAgain) {
  struct Case {
    const char* name;
    std::function<void(BoxCollider& zone)> change;
    Lines next;
  };
  const Case cases[] = {
      {"moves away", [](BoxCollider& z) { z.transform().SetPosition(Vector3(-5, 1, 0)); }, {"Zone exit Rock"}},
      {"grows over more", [](BoxCollider& z) { z.SetSize(Vector3(8)); }, {"Zone stay Rock", "Zone enter Far"}},
      {"turns solid", [](BoxCollider& z) { z.SetIsTrigger(false); }, {"Zone exit Rock"}},
  };
  for (const Case& c : cases) {
    FrameLoop::ResetAll();
    events.clear();
    BoxCollider* zone = Zone();
    AddSphere("Rock", Vector3(0, 1, 0), 0.5f);
    AddSphere("Far", Vector3(3, 1, 0), 0.5f);
    Steps(2);
    EXPECT_EQ(Take(), (Lines{"Zone enter Rock", "Zone stay Rock"})) << c.name;
    c.change(*zone);
    Steps(1);
    EXPECT_EQ(Take(), c.next) << c.name;
  }
}

// Pooled drops left lying pile up over a long game: resting bodies and the
// contacts that nobody handles (drop on drop, drop on ground) must not make every
// step walk them, so a step costs the same beside ten of them or a thousand.
TEST_F(PhysicsTriggerTest, AStillCrowdCostsAStepNothing) {
  for (int crowd : {10, 1000}) {
    FrameLoop::ResetAll();
    events.clear();
    AddGround(200.0f);
    Zone();
    auto* visitor = AddSphere("Visitor", Vector3(0.5f, 1, 0), 0.3f);
    // Touching the ground and their neighbours, as drops settle round a fort.
    for (int i = 0; i < crowd; ++i) {
      auto* drop = AddSphere("Drop", Vector3(10 + 0.5f * (i % 40), 0.25f, 0.5f * (i / 40)), 0.3f, 21, true);
      drop->gameObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    }
    auto* falling = dvtest::Place("Falling", Vector3(-50, 20, 0));
    falling->AddComponent<SphereCollider>()->SetRadius(0.3f);
    falling->AddComponent<Rigidbody>();
    Steps(2);
    Take();

    auto& scene = detail::PhysicsScene::Get();
    Steps(1);
    EXPECT_EQ(Take(), Lines{"Zone stay Visitor"}) << crowd;
    EXPECT_EQ(scene.lastStep().bodies, 1u) << crowd;
    EXPECT_EQ(scene.lastStep().triggers, 0u) << crowd;
    EXPECT_EQ(scene.lastStep().calls, 1u) << crowd;

    // Only the trigger round what moved looks again.
    visitor->transform().SetPosition(Vector3(-0.5f, 1, 0));
    Steps(1);
    EXPECT_EQ(Take(), Lines{"Zone stay Visitor"}) << crowd;
    EXPECT_EQ(scene.lastStep().triggers, 1u) << crowd;
    EXPECT_EQ(scene.lastStep().calls, 1u) << crowd;

    // A drop of the pile that starts to fall again is stepped again; the contacts
    // of one taken away end quietly, and only its neighbours look again.
    auto drops = FindGameObjectsWithTag("Untagged");
    std::erase_if(drops, [](GameObject* go) { return go->name() != "Drop"; });
    ASSERT_EQ(static_cast<int>(drops.size()), crowd);
    drops[0]->GetComponent<Rigidbody>()->SetIsKinematic(false);
    drops[5]->SetActive(false);
    Steps(1);
    EXPECT_EQ(Take(), Lines{"Zone stay Visitor"}) << crowd;
    EXPECT_EQ(scene.lastStep().bodies, 2u) << crowd;
    EXPECT_LE(scene.lastStep().triggers, 12u) << crowd;
    EXPECT_EQ(scene.lastStep().calls, 1u) << crowd;
  }
}
