/*
 * Feeds controller and clip files to the loader and checks what comes back: the built controller
 * for a good file, or a null result with a message that names the file and the fault for a bad
 * one. Tests write their files through WriteAnim into the fixture's temporary folder and load them
 * by name without the extension; the last one reads the real assets folder instead. Loaded files
 * are shared between calls until they change on disk. An Animator given a file that cannot be
 * loaded must stay idle and harmless.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "AnimTestKit.h"

using namespace engine;

namespace {

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class AnimLoaderTest : public dvtest::AnimFixture {};

// Written out of order on purpose of the checks below: the event at 0.75 stands before the one at
// 0.25, and the transition from any state stands last. "hit" leaves out "loop" and "Upper" leaves
// out "defaultState", so the defaults are covered too.
constexpr const char* kGood = R"({
  "clips": [
    {"name": "walk", "length": 0.8, "loop": true,
     "events": [{"time": 0.75, "function": "StepRight", "float": 0.5},
                {"time": 0.25, "function": "StepLeft", "int": 3},
                {"time": 0.75, "function": "Dust", "string": "puff"}]},
    {"name": "hit", "length": 0.4}
  ],
  "parameters": [
    {"name": "Go", "type": "trigger"},
    {"name": "Moving", "type": "bool", "default": true},
    {"name": "Level", "type": "int", "default": 2},
    {"name": "Speed", "type": "float", "default": 0.5}
  ],
  "layers": [
    {"name": "Base", "defaultState": "Walk",
     "states": [{"name": "Idle"}, {"name": "Walk", "clip": "walk", "speed": 2}],
     "transitions": [
       {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Moving", "mode": "ifNot"}], "duration": 0.2},
       {"from": "Idle", "to": "Walk", "exitTime": 0.5,
        "conditions": [{"parameter": "Level", "mode": "greater", "threshold": 1},
                       {"parameter": "Speed", "mode": "less", "threshold": 0.9}]},
       {"from": "Any State", "to": "Idle", "conditions": [{"parameter": "Go"}], "canTransitionToSelf": false}
     ]},
    {"name": "Upper", "weight": 0.25, "states": [{"name": "Hit", "clip": "hit"}]}
  ]
})";

TEST_F(AnimLoaderTest, AControllerFileReadsIntoLayersStatesTransitionsAndClips) {
  WriteAnim("units/walker", kGood);
  std::string error;
  AnimatorControllerPtr c = AnimationAssets::LoadController("units/walker", &error);
  // Fatal, because what follows reads through the pointer; the loader's message is printed to
  // explain the failure.
  ASSERT_NE(c, nullptr) << error;
  EXPECT_EQ(c->name, "units/walker");

  ASSERT_EQ(c->clips.size(), 2u);
  const AnimationClip& walk = *c->clips[0];
  EXPECT_FLOAT_EQ(walk.length, 0.8f);
  EXPECT_EQ(walk.wrapMode, WrapMode::Loop);
  // A clip without "loop" is given Default, not Once, which leaves the choice to whatever plays
  // it.
  EXPECT_EQ(c->clips[1]->wrapMode, WrapMode::Default);
  // Events come by time; two at one time keep the file's order.
  ASSERT_EQ(walk.events.size(), 3u);
  EXPECT_EQ(walk.events[0].functionName, "StepLeft");
  // any_cast by value throws if the stored type is another one, so these lines check the type as
  // well as the value. The number of "float" must be held as a float, since a double would not
  // pass.
  EXPECT_EQ(std::any_cast<int>(walk.events[0].argument), 3);
  EXPECT_EQ(walk.events[1].functionName, "StepRight");
  EXPECT_FLOAT_EQ(std::any_cast<float>(walk.events[1].argument), 0.5f);
  EXPECT_EQ(std::any_cast<std::string>(walk.events[2].argument), "puff");

  ASSERT_EQ(c->parameters.size(), 4u);
  EXPECT_EQ(c->parameters[0].type, AnimatorControllerParameterType::Trigger);
  EXPECT_TRUE(c->parameters[1].defaultBool);
  EXPECT_EQ(c->parameters[2].defaultInt, 2);
  EXPECT_FLOAT_EQ(c->parameters[3].defaultFloat, 0.5f);

  ASSERT_EQ(c->layers.size(), 2u);
  const AnimatorControllerLayer& base = c->layers[0];
  // The default state is kept as an index: "Walk" is the second state, so 1.
  EXPECT_EQ(base.defaultState, 1);
  EXPECT_EQ(base.states[0].clip, nullptr);
  // A state without a clip still has a length, 1 s, so that times measured as a share of the state
  // have a meaning.
  EXPECT_FLOAT_EQ(base.states[0].length(), 1.0f);
  EXPECT_FLOAT_EQ(base.states[1].speed, 2.0f);
  // Transitions from any state come first.
  ASSERT_EQ(base.transitions.size(), 3u);
  // The file lists this transition third. It moves to the front and the other two keep their
  // order, so Walk to Idle is at 1 and Idle to Walk at 2.
  EXPECT_EQ(base.transitions[0].from, AnimatorStateTransition::kAnyState);
  EXPECT_FALSE(base.transitions[0].canTransitionToSelf);
  EXPECT_FLOAT_EQ(base.transitions[1].duration, 0.2f);
  EXPECT_EQ(base.transitions[1].conditions[0].mode, AnimatorConditionMode::IfNot);
  EXPECT_TRUE(base.transitions[2].hasExitTime);
  EXPECT_FLOAT_EQ(base.transitions[2].exitTime, 0.5f);
  EXPECT_EQ(base.transitions[2].conditions[0].mode, AnimatorConditionMode::Greater);
  EXPECT_FLOAT_EQ(base.transitions[2].conditions[1].threshold, 0.9f);
  EXPECT_FLOAT_EQ(c->layers[1].defaultWeight, 0.25f);
  // With no "defaultState" the first state is taken.
  EXPECT_EQ(c->layers[1].defaultState, 0);

  // The same file is one shared controller; its clips alone read as a clip table.
  EXPECT_EQ(AnimationAssets::LoadController("units/walker.json"), c);
  auto clips = AnimationAssets::LoadClips("units/walker");
  ASSERT_TRUE(clips.has_value());
  EXPECT_EQ((*clips)[0]->name, "walk");
}

// Each row pairs a file's text with a piece of the message it must cause. Only a piece is
// compared, so the wording around it may change.
TEST_F(AnimLoaderTest, AMalformedFileIsReportedWithTheFileAndTheFault) {
  // A valid set of layers without the outer braces. Put into a row, it leaves the fault under test
  // as the only one in the file.
  const std::string layer = R"("layers": [{"name": "L", "states": [{"name": "A"}, {"name": "B"}]}])";
  // Wraps one transition in an otherwise valid controller with states A and B, a trigger T and an
  // int N. Names such as C and X in the rows are therefore the unknown ones.
  auto withTransition = [](const std::string& t) {
    return R"({"parameters": [{"name": "T", "type": "trigger"}, {"name": "N", "type": "int"}],
               "layers": [{"name": "L", "states": [{"name": "A"}, {"name": "B"}], "transitions": [)" + t + "]}]}";
  };
  // The rows go from text that does not parse, through clips, states and parameters, to
  // transitions. A misspelt field is an error and not skipped, so "lenght" is refused even beside
  // a valid "length". An int parameter must have a threshold for "equals", while a trigger takes
  // no comparison such as "greater".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"layers": [ {"name": "L" )", "not JSON"},
      {R"([1, 2])", "is not an object"},
      {R"({"clips": []})", "this is a clip table, not a controller"},
      {R"({"clips": [{"name": "c", "length": 0}], )" + layer + "}", "\"length\" must be more than 0"},
      {R"({"clips": [{"name": "c"}], )" + layer + "}", "clips[0] \"c\": \"length\" is missing"},
      {R"({"clips": [{"name": "c", "length": 1, "lenght": 2}], )" + layer + "}", "unknown field \"lenght\""},
      {R"({"clips": [{"name": "c", "length": 1, "events": [{"time": 1.5, "function": "F"}]}], )" + layer + "}",
       "events[0]: \"time\" must be from 0 to 1"},
      {R"({"clips": [{"name": "c", "length": 1, "events": [{"time": 0.5, "function": "F", "int": 1, "string": "x"}]}], )" +
           layer + "}",
       "at most one of"},
      {R"({"clips": [{"name": "c", "length": 1}, {"name": "c", "length": 2}], )" + layer + "}",
       "a second clip named \"c\""},
      {R"({"layers": [{"name": "L", "states": [{"name": "A", "clip": "nope"}]}]})", "no clip named \"nope\""},
      {R"({"layers": [{"name": "L", "states": []}]})", "\"states\" is empty"},
      {R"({"layers": [{"name": "L", "defaultState": "Z", "states": [{"name": "A"}]}]})",
       "\"defaultState\" \"Z\" is not a state"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}, {"name": "A"}]}]})", "a second state of that name"},
      {R"({"parameters": [{"name": "P", "type": "text"}], )" + layer + "}", "\"type\" must be"},
      {R"({"parameters": [{"name": "P", "type": "trigger", "default": true}], )" + layer + "}", "a trigger has no"},
      {R"({"parameters": [{"name": "P", "type": "int", "default": 1.5}], )" + layer + "}", "must be a whole number"},
      {withTransition(R"({"from": "A", "to": "C", "conditions": [{"parameter": "T"}]})"), "no state named \"C\""},
      {withTransition(R"({"from": "A", "to": "B", "conditions": [{"parameter": "X"}]})"), "no parameter named \"X\""},
      {withTransition(R"({"from": "A", "to": "B"})"), "needs \"conditions\" or an \"exitTime\""},
      {withTransition(R"({"from": "A", "to": "B", "conditions": [{"parameter": "T", "mode": "greater"}]})"),
       "does not apply to the parameter \"T\""},
      {withTransition(R"({"from": "A", "to": "B", "conditions": [{"parameter": "N", "mode": "equals"}]})"),
       "\"threshold\" is missing"},
      {withTransition(R"({"from": "Any State", "to": "B", "exitTime": 1})"), "drop \"exitTime\""},
      {withTransition(R"({"from": "A", "to": "B", "exitTime": 1, "duration": -1})"), "\"duration\" must be 0 or more"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    // A file of its own for each row, so no result kept from an earlier row can answer for this
    // one.
    const std::string name = "bad/case" + std::to_string(i);
    const std::string path = WriteAnim(name, cases[i].first).string();
    // Cleared so that the log check at the end looks at this load alone.
    logged.clear();
    std::string error;
    // A failure is told twice, to the caller through the string and in the log, and both must
    // carry the full path.
    EXPECT_EQ(AnimationAssets::LoadController(name, &error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(cases[i].second), std::string::npos) << error;
    EXPECT_TRUE(LoggedContaining(path));
  }
}

// These files are extreme rather than merely wrong: a number too big for a double, and nesting
// deep enough to exhaust the stack of a reader that calls itself for each level.
TEST_F(AnimLoaderTest, DamagedFilesAreReportedAndNeverEndTheProgram) {
  const std::string layer = R"("layers": [{"name": "L", "states": [{"name": "A"}]}])";
  // 200,000 levels, far above the limit of 100 named in the message.
  const std::string deep = std::string(200000, '[') + "1" + std::string(200000, ']');
  // 50 levels stay under the limit even with the three around them, so this value gets through the
  // depth check and fails on its type instead.
  const std::string nested = std::string(50, '[') + "1" + std::string(50, ']');
  struct Case {
    std::string text;
    std::string reason;
  };
  // The first and third files have no layers, yet the number or the depth is what must be
  // reported. Those faults are found before the check that tells a clip table from a controller.
  const Case cases[] = {
      {R"({"clips":[{"name":"a","length":1e999}]})", "number overflow"},
      {R"({"clips":[{"name":"a","length":1e999}], )" + layer + "}", "number overflow"},
      {R"({"x":)" + deep + R"(, "clips": []})", "nested deeper than 100"},
      // The offending value is named by its type, not written out.
      {R"({"parameters": [{"name": "P", "type": "int", "default": )" + nested + "}], " + layer + "}",
       "must be a whole number, not a value of type array"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].reason);
    const std::string name = "damaged/case" + std::to_string(i);
    const std::string path = WriteAnim(name, cases[i].text).string();
    std::string error;
    EXPECT_EQ(AnimationAssets::LoadController(name, &error), nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(cases[i].reason), std::string::npos) << error;
    // Keeps the message short even where the value in the file is over 400,000 characters long.
    EXPECT_LT(error.size(), 400u);
  }
}

TEST_F(AnimLoaderTest, AMissingOrBrokenControllerLeavesTheAnimatorIdle) {
  WriteAnim("broken", "{ not json");
  // One name has no file at all and the other has a file that does not parse; the animator must
  // end up the same for both.
  for (const char* name : {"no/such/controller", "broken"}) {
    SCOPED_TRACE(name);
    // Cleared so that the count of 1 at the end belongs to this round.
    logged.clear();
    auto* animator = GameObject::Create("Panel")->AddComponent<Animator>();
    EXPECT_FALSE(animator->SetController(name));
    EXPECT_TRUE(LoggedContaining(name + std::string(".json")));
    EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(animator->layerCount(), 0);
    // The game's calls on it do no harm and each kind is reported once.
    animator->SetTrigger("On");
    // Repeated on purpose: two calls with the same trigger may log only one line.
    animator->SetTrigger("On");
    animator->Play("Open");
    Frames(10);
    // After ten frames the earlier Play must not have produced a state, and asking for the current
    // one gives an empty record instead of failing.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "");
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                            [](const std::string& l) { return l.find("SetTrigger(\"On\")") != std::string::npos; }),
              1);
  }
}

TEST_F(AnimLoaderTest, NamesOutsideTheAnimationFolderAreRefused) {
  // "ui/../../settings" goes down one folder and up two, so it ends outside although it begins
  // inside. An absolute name matters because std::filesystem drops the left side when such a path
  // is joined to it.
  for (const char* name : {"", "../settings", "ui/../../settings", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_FALSE(AnimationAssets::PathOf(name, &error).has_value());
    EXPECT_NE(error.find("does not name a file inside anim/"), std::string::npos);
    // The error string is optional and left out here.
    EXPECT_EQ(AnimationAssets::LoadController(name), nullptr);
  }
  // No such file was written in this test, so a path is given for a well-formed name whether or
  // not the file exists. The extension is added to it.
  ASSERT_TRUE(AnimationAssets::PathOf("ui/Window").has_value());
  EXPECT_EQ(AnimationAssets::PathOf("ui/Window")->filename(), "Window.json");
}

TEST_F(AnimLoaderTest, AFileChangedOnDiskIsReadAgain) {
  WriteAnim("table", R"({"clips": [{"name": "c", "length": 1}]})");
  ASSERT_TRUE(AnimationAssets::LoadClips("table").has_value());
  // A second load of the unchanged file, to have it read and kept before it is replaced.
  EXPECT_FLOAT_EQ((*AnimationAssets::LoadClips("table"))[0]->length, 1.0f);
  // The cache is not cleared in between, so the loader has to notice the change itself. The new
  // text is also two characters longer, which keeps the files different in size even if both are
  // written within one tick of the clock.
  WriteAnim("table", R"({"clips": [{"name": "c", "length": 2.5}]})");
  EXPECT_FLOAT_EQ((*AnimationAssets::LoadClips("table"))[0]->length, 2.5f);
}

TEST_F(AnimLoaderTest, TheExampleInTheAssetsFolderLoads) {
  // SetUp pointed this variable at the temporary folder, where the example does not exist. It must
  // be gone before the load.
  unsetenv("DELVESTEAD_ASSETS_DIR");
  std::string error;
  AnimatorControllerPtr c = AnimationAssets::LoadController("test/Example", &error);
  ASSERT_NE(c, nullptr) << error;
  EXPECT_EQ(c->layers.size(), 2u);
  // FindParameter gives an index, so 0 or more means the parameter was found.
  EXPECT_GE(c->FindParameter("Boing"), 0);
}

}  // namespace
