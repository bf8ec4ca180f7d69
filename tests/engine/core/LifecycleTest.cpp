/*
 * Pins down the order in which the engine calls Awake, OnEnable, Start, Update, OnDisable and
 * OnDestroy, and how lookups treat hidden and destroyed objects. Recording behaviours append each
 * call, with their object's name, to one shared list, and a test compares that list with the
 * sequence it expects. Outside a ConstructionBatch a component wakes as soon as it is added, while
 * Start waits for a frame. Destruction is carried out at the end of a frame, so tests step one
 * before checking the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/Headless.h"

using namespace engine;

namespace {
// Global because the behaviours have no link to the fixture; SetUp empties it so that calls from
// one test don't reach the next.
std::vector<std::string> calls;

// Records every life-cycle call with its object's name.
class Recorder : public Behaviour {
 public:
  // Awake logs it, which shows whether the builder's assignment came before waking.
  std::string field;  // set by the builder after AddComponent
  void Awake() override { calls.push_back(name() + ":Awake" + (field.empty() ? "" : "(" + field + ")")); }
  void OnEnable() override { calls.push_back(name() + ":OnEnable"); }
  void Start() override { calls.push_back(name() + ":Start"); }
  void OnDisable() override { calls.push_back(name() + ":OnDisable"); }
  void OnDestroy() override { calls.push_back(name() + ":OnDestroy"); }
};

// Kept apart from Recorder because overriding Update is what puts a behaviour on the world's
// update list.
class UpdatingRecorder : public Recorder {
 public:
  void Update() override { calls.push_back(name() + ":Update"); }
};

class LifecycleTest : public dvtest::Headless {
 protected:
  void SetUp() override {
    Headless::SetUp();
    calls.clear();
  }
  // Empties the log as it returns it, so each comparison covers just the calls since the last
  // Take. Tests also call it to drop setup calls they don't care about.
  std::vector<std::string> Take() {
    auto c = calls;
    calls.clear();
    return c;
  }
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, BatchWakesInCreationOrderWithFieldsInPlaceThenStartsBeforeFirstUpdate) {
  {
    ConstructionBatch batch;
    auto* a = GameObject::Create("A")->AddComponent<UpdatingRecorder>();
    a->field = "set";
    GameObject::Create("B")->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty()) << "nothing wakes while the batch is open";
  }
  EXPECT_EQ(Take(), (Calls{"A:Awake(set)", "A:OnEnable", "B:Awake", "B:OnEnable"}));
  Frames(2);
  // Both Starts come before the first Update, and the second frame adds an Update but no Start.
  EXPECT_EQ(Take(), (Calls{"A:Start", "B:Start", "A:Update", "A:Update"}));
}

TEST_F(LifecycleTest, HiddenObjectWakesWhenFirstShownAndStartsOnce) {
  GameObject* go = nullptr;
  {
    ConstructionBatch batch;
    go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // Hidden before the batch closes, so there is nothing to wake when it does.
    go->SetActive(false);
  }
  Frames(1);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"A:Awake", "A:OnEnable"}));
  Frames(1);
  go->SetActive(false);
  go->SetActive(true);
  Frames(1);
  EXPECT_EQ(Take(), (Calls{"A:Start", "A:OnDisable", "A:OnEnable"}));
}

TEST_F(LifecycleTest, ParentVisibilityGovernsChildren) {
  auto* parent = GameObject::Create("P");
  auto* child = GameObject::Create("C");
  child->AddComponent<Recorder>();
  child->transform().SetParent(&parent->transform());
  Take();
  parent->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(Take(), (Calls{"C:OnDisable"}));
  // The child is already hidden through its parent, so this causes no call, yet it is remembered
  // when the parent comes back.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_TRUE(Take().empty()) << "a child hidden on its own stays hidden";
  child->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"C:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  auto* child = GameObject::Create("Child");
  child->AddComponent<Recorder>();
  child->transform().SetParent(&go->transform());
  Ref<GameObject> ref(go);
  Ref<Recorder> childRef(child->GetComponent<Recorder>());
  Frames(1);
  Take();
  Destroy(go);
  EXPECT_EQ(ref.Get(), go) << "still there until the frame ends";
  EXPECT_EQ(r->name(), "A");
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  // All OnDisable calls come before the first OnDestroy, with the parent ahead of the child in
  // both rounds.
  EXPECT_EQ(Take(), (Calls{"A:OnDisable", "Child:OnDisable", "A:OnDestroy", "Child:OnDestroy"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndResumes) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<UpdatingRecorder>();
  Frames(1);
  Take();
  r->SetEnabled(false);
  Frames(1);
  r->SetEnabled(true);
  Frames(1);
  // No Update in the disabled frame, and no second Start on resuming.
  EXPECT_EQ(Take(), (Calls{"A:OnDisable", "A:OnEnable", "A:Update"}));
}

TEST_F(LifecycleTest, OnlyBehavioursThatOverrideUpdateAreVisited) {
  for (int i = 0; i < 10; ++i) GameObject::Create("R")->AddComponent<Recorder>();
  for (int i = 0; i < 3; ++i) GameObject::Create("U")->AddComponent<UpdatingRecorder>();
  EXPECT_EQ(World::Get().updateCount(), 3u);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObject) {
  auto* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  Frames(1);
  Take();
  Destroy(r);
  Frames(1);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(Take(), (Calls{"A:OnDisable", "A:OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiatePlacesTheTemplateBeforeItWakes) {
  struct Probe : Behaviour {
    // A starting value unlike the expected position, so an Awake that never ran would show.
    Vector3 seenAt{-1};
    void Awake() override { seenAt = transform().position(); }
  };
  auto parent = GameObject::Create("Holder");
  parent->transform().SetPosition({10, 0, 0});
  Template t = [] {
    auto* go = GameObject::Create("Made");
    go->AddComponent<Probe>();
    return go;
  };
  GameObject* made = Instantiate(t, Vector3(1, 2, 3), Quaternion(1, 0, 0, 0), &parent->transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().parent(), &parent->transform());
  EXPECT_EQ(made->GetComponent<Probe>()->seenAt, Vector3(1, 2, 3));
  // The position given to Instantiate is in world space: (1, 2, 3) less the holder's (10, 0, 0) is
  // (-9, 2, 3).
  EXPECT_EQ(made->transform().localPosition(), Vector3(-9, 2, 3));
}

TEST_F(LifecycleTest, FindsReportShownObjectsInCreationOrder) {
  auto* a = GameObject::Create("Same");
  a->SetTag("Player");
  auto* b = GameObject::Create("Same");
  b->SetTag("Player");
  auto* ui = GameObject::Create("Canvas");
  auto* frame = GameObject::Create("FrameImage");
  frame->transform().SetParent(&ui->transform());
  auto* text = GameObject::Create("Text");
  text->transform().SetParent(&frame->transform());

  EXPECT_EQ(FindWithTag("Player"), a);
  EXPECT_EQ(FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{a, b}));
  EXPECT_EQ(Find("Same"), a);
  EXPECT_EQ(Find("Canvas/FrameImage/Text"), text);
  EXPECT_EQ(ui->transform().Find("FrameImage/Text"), &text->transform());
  EXPECT_EQ(ui->transform().Find("FrameImage/Missing"), nullptr);
  // Finding by tag skips hidden objects, so the next one in creation order is returned.
  a->SetActive(false);
  EXPECT_EQ(FindWithTag("Player"), b);
  EXPECT_EQ(FindWithTag("Nobody"), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupsWalkChildrenAndParents) {
  struct Marker : Behaviour {};
  auto* root = GameObject::Create("Root");
  auto* mid = GameObject::Create("Mid");
  auto* leaf = GameObject::Create("Leaf");
  mid->transform().SetParent(&root->transform());
  leaf->transform().SetParent(&mid->transform());
  auto* m = leaf->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
  // The search upwards starts with the object itself, so its own transform is the answer.
  EXPECT_EQ(leaf->GetComponentInParent<Transform>(), &leaf->transform());
  EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 3u);
  // Hides the leaf through its parent; the lookup then misses it unless told to include inactive
  // objects.
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
}

// Adds components to its own object from the callbacks of that object's destruction.
class AddsWhileDying : public Behaviour {
 public:
  void OnDisable() override {
    // Eight additions make the object's component list grow while its components are being
    // disabled, which would upset a pass holding iterators into it.
    for (int i = 0; i < 8; ++i) gameObject().AddComponent<UpdatingRecorder>();
  }
  void OnDestroy() override { gameObject().AddComponent<Recorder>(); }
};

TEST_F(LifecycleTest, AComponentAddedToAnObjectBeingDestroyedGoesWithItUnwoken) {
  auto* go = GameObject::Create("A");
  go->AddComponent<AddsWhileDying>();
  go->AddComponent<Recorder>();
  Ref<GameObject> ref(go);
  Frames(1);
  Take();
  Destroy(go);
  // The second frame would bring out Start or Update calls from any added component that had
  // outlived the object.
  Frames(2);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Take(), (Calls{"A:OnDisable", "A:OnDestroy"})) << "only the first recorder had a life to end";
  EXPECT_EQ(World::Get().updateCount(), 0u);
}


// Every Update makes more updating objects (so the update list grows under the pass)
// and destroys the next spawner, whose OnDisable and OnDestroy make objects too.
class Spawner : public Behaviour {
 public:
  // Static, so it keeps its value between tests and must be reset by the one that uses it.
  static inline int updates = 0;
  Ref<GameObject> next;
  void Update() override {
    ++updates;
    for (int i = 0; i < 16; ++i) GameObject::Create("Made")->AddComponent<UpdatingRecorder>();
    // The last spawner has no next, so Destroy is also handed null here and must accept it.
    Destroy(next.Get());
  }
  void OnDisable() override { GameObject::Create("FromDisable")->AddComponent<UpdatingRecorder>(); }
  void OnDestroy() override { GameObject::Create("FromDestroy")->AddComponent<Recorder>(); }
};

TEST_F(LifecycleTest, CallbacksThatCreateAndDestroyDuringAPassLeaveItWhole) {
  Spawner::updates = 0;
  std::vector<Spawner*> spawners;
  for (int i = 0; i < 4; ++i) spawners.push_back(GameObject::Create("S")->AddComponent<Spawner>());
  // Chains the four so that each destroys the one after it; the first is destroyed by nobody and
  // survives.
  for (size_t i = 0; i + 1 < spawners.size(); ++i) spawners[i]->next = &spawners[i + 1]->gameObject();
  // A weak handle, because the raw pointer in the vector dangles once the frame has ended.
  Ref<Spawner> last(spawners.back());
  Frames(1);
  EXPECT_EQ(Spawner::updates, 4) << "a behaviour destroyed during the pass still has this frame's Update";
  EXPECT_FALSE(last) << "destroyed at the end of the frame";
  // One surviving spawner, 4 * 16 = 64 objects from the updates, and one each from the OnDisable
  // and OnDestroy of the three destroyed spawners.
  EXPECT_EQ(FindGameObjectsWithTag("Untagged").size(), 1u + 64u + 3u + 3u);
  Take();
  Frames(1);
  // Made in the last frame: they start now, then update, without any of the dead ones.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Made:Update"), 64);
  // Four from the first frame and one from the survivor. The 16 objects it makes now don't add to
  // the 64 updates counted above, as they wait for the next frame.
  EXPECT_EQ(Spawner::updates, 5);
}

}  // namespace
