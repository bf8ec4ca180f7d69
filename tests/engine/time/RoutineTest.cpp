/*
 * Checks when routines start, resume and end, mostly by comparing a shared list of strings with
 * the exact order expected. The routine bodies append to that list, often with the frame number; a
 * test hands them to StartRoutine, and the fixture's Frames(count, seconds) then steps the engine
 * frame by frame. The later tests use the same stepping for delayed calls by name, next-frame
 * calls, results posted from another thread and the frame delta.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/World.h"
#include "engine/time/Routine.h"
#include "support/Headless.h"

using namespace engine;

namespace {
std::vector<std::string> trace;

class Host : public Behaviour {
 public:
  // The tag is taken by value because the body outlives the call that creates it; a reference
  // could dangle after the first wait. With times = 2 the trace gets tag0, tag1 and tagend, one
  // wait apart; with times = 0 it gets the end entry alone.
  Routine Waits(std::string tag, float seconds, int times) {
    for (int i = 0; i < times; ++i) {
      trace.push_back(tag + std::to_string(i) + "@" + std::to_string(Time::frameCount));
      co_await Seconds{seconds};
    }
    trace.push_back(tag + "end@" + std::to_string(Time::frameCount));
  }
  // Has no end of its own, so its entries cease only when something outside ends the routine. The
  // stop, hide and destroy tests rely on that.
  Routine Frames(std::string tag) {
    while (true) {
      trace.push_back(tag + "@" + std::to_string(Time::frameCount));
      co_await NextFrame{};
    }
  }
  Routine StopsItself() {
    trace.push_back("before");
    // Stopping does not unwind the step in progress: control comes back here, and the routine goes
    // no further than the next co_await.
    StopRoutine("Self");
    trace.push_back("rest of the step");
    co_await NextFrame{};
    trace.push_back("never");
  }
  Routine HidesItself() {
    trace.push_back("hide");
    gameObject().SetActive(false);
    trace.push_back("after hide");
    co_await NextFrame{};
    trace.push_back("never");
  }
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("broken");
  }
  Routine Inner(int n) {
    for (int i = 0; i < n; ++i) {
      trace.push_back("inner" + std::to_string(i));
      co_await NextFrame{};
    }
  }
  Routine Outer() {
    trace.push_back("outer start");
    co_await Inner(2);
    trace.push_back("outer end");
  }
  // The pointer is copied into the condition, so the flag must outlive the wait.
  Routine WaitsFor(bool* flag) {
    co_await Until{[flag] { return *flag; }};
    trace.push_back("condition met");
  }
  Routine Real(float s) {
    co_await RealSeconds{s};
    trace.push_back("real done");
  }
};

// Another class whose method is the routine's body.
class Worker : public Behaviour {
 public:
  Routine Work() {
    while (true) {
      trace.push_back("work");
      co_await NextFrame{};
    }
  }
};

class RoutineTest : public dvtest::Headless {
 protected:
  // The base set-up comes before the first GameObject is created. The trace is at namespace scope,
  // so without the clear it would carry entries from one test into the next.
  void SetUp() override {
    Headless::SetUp();
    trace.clear();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  Host* host = nullptr;
};

using Trace = std::vector<std::string>;

TEST_F(RoutineTest, FirstStepRunsAtOnceAndSecondsFollowScaledTime) {
  // The second wait counts from the frame that resumed the routine, not from the missed deadline:
  // 0.3 + 0.25 = 0.55 falls in frame 6, whereas 0.25 + 0.25 = 0.5 would point to frame 5.
  host->StartRoutine("W", host->Waits("w", 0.25f, 2));
  EXPECT_EQ(trace, (Trace{"w0@0"}));
  // Frames of 0.1 s: the first wait ends in frame 3 (t = 0.3), the second 0.25 s later in frame 6.
  Frames(6, 0.1f);
  EXPECT_EQ(trace, (Trace{"w0@0", "w1@3", "wend@6"}));
}

// A wait of zero still gives up the rest of the frame, so z advances one entry per frame just as f
// does. Within a frame z comes first because it was started first.
TEST_F(RoutineTest, ZeroSecondsAndNextFrameResumeOnTheNextFrame) {
  host->StartRoutine("Z", host->Waits("z", 0, 2));
  host->StartRoutine("F", host->Frames("f"));
  Frames(2);
  EXPECT_EQ(trace, (Trace{"z0@0", "f@0", "z1@1", "f@1", "zend@2", "f@2"}));
}

TEST_F(RoutineTest, TimeScaleZeroHaltsSecondsButNotFramesOrRealTime) {
  Time::timeScale = 0;
  host->StartRoutine("W", host->Waits("w", 0.1f, 1));
  host->StartRoutine("R", host->Real(0.1f));
  bool flag = false;
  host->StartRoutine("U", host->WaitsFor(&flag));
  // Drops w0@0, written at the start, so the next check sees only what the halted frames add.
  trace.clear();
  Frames(20, 0.05f);
  EXPECT_EQ(trace, (Trace{"real done"}));
  flag = true;
  Frames(1);
  EXPECT_EQ(trace.back(), "condition met");
  // The first 21 frames added no game time, so the 0.1 s wait is still whole: frame 22 brings 0.05
  // and frame 23 brings 0.10, hence wend@23.
  Time::timeScale = 1;
  Frames(3, 0.05f);
  EXPECT_EQ(trace.back(), "wend@23");
}

TEST_F(RoutineTest, StopByNameFromInsideFinishesThatStepOnly) {
  host->StartRoutine("Self", host->StopsItself());
  Frames(3);
  EXPECT_EQ(trace, (Trace{"before", "rest of the step"}));
  EXPECT_FALSE(host->IsRoutineRunning("Self"));
}

TEST_F(RoutineTest, StopByNameEndsEveryRoutineOfThatName) {
  host->StartRoutine("Same", host->Frames("a"));
  host->StartRoutine("Same", host->Frames("b"));
  host->StartRoutine("Other", host->Frames("c"));
  host->StopRoutine("Same");
  trace.clear();
  Frames(1);
  EXPECT_EQ(trace, (Trace{"c@1"}));
}

TEST_F(RoutineTest, StopByHandleEndsJustThatOne) {
  auto first = host->StartRoutine("Same", host->Frames("a"));
  host->StartRoutine("Same", host->Frames("b"));
  host->StopRoutine(first);
  EXPECT_FALSE(first.IsRunning());
  trace.clear();
  Frames(1);
  EXPECT_EQ(trace, (Trace{"b@1"}));
  host->StopRoutine(first);  // already over: nothing happens
}

TEST_F(RoutineTest, HidingTheHostEndsItsRoutinesAndAStepThatHidesItselfFinishes) {
  host->StartRoutine("F", host->Frames("f"));
  // This first step runs inside StartRoutine and hides the host there, which ends F as well before
  // it can write f@1.
  host->StartRoutine("H", host->HidesItself());
  Frames(2);
  EXPECT_EQ(trace, (Trace{"f@0", "hide", "after hide"}));
  host->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(trace.size(), 3u) << "hidden routines do not come back";
}

TEST_F(RoutineTest, AHiddenHostCannotStartRoutines) {
  host->gameObject().SetActive(false);
  // Calling Frames only creates the routine; its body does not run until it is started, so a
  // refused start leaves the trace empty.
  auto h = host->StartRoutine("F", host->Frames("f"));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, TheRoutineBelongsToItsHostNotToTheClassOfItsBody) {
  auto* worker = GameObject::Create("Worker")->AddComponent<Worker>();
  // The body uses worker, but the routine is registered with host, so only host answers for its
  // name and host's StopAllRoutines ends it.
  host->StartRoutine("Work", worker->Work());
  Frames(1);
  EXPECT_TRUE(host->IsRoutineRunning("Work"));
  EXPECT_FALSE(worker->IsRoutineRunning("Work"));
  host->StopAllRoutines();
  trace.clear();
  Frames(2);
  EXPECT_TRUE(trace.empty());
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutines) {
  host->StartRoutine("F", host->Frames("f"));
  // The object goes at the end of the next frame, after routines have had their turn, so f@1 still
  // appears and f@2 does not.
  Destroy(&host->gameObject());
  Frames(3);
  EXPECT_EQ(trace, (Trace{"f@0", "f@1"}));
}

TEST_F(RoutineTest, RoutinesStartedWhileTheHostIsDestroyedEndWithIt) {
  // Frames here is Host's routine, not the fixture's stepping call. Both callbacks start a routine
  // while the host is already being torn down, so ending only those that existed beforehand would
  // leave these two behind.
  struct StartsOnItsWayOut : Host {
    void OnDisable() override { StartRoutine("FromDisable", Frames("disable")); }
    void OnDestroy() override { StartRoutine("FromDestroy", Frames("destroy")); }
  };
  auto* dying = GameObject::Create("Dying")->AddComponent<StartsOnItsWayOut>();
  Destroy(&dying->gameObject());
  Frames(1);
  EXPECT_EQ(trace, (Trace{"disable@1", "destroy@1"})) << "their first steps ran";
  Frames(2);
  EXPECT_EQ(trace.size(), 2u);
  // A routine that is kept but never resumed would not show in the trace, so the scheduler is
  // asked directly.
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

// The start order is late, early, tie, which differs from the expected order, so deadlines must
// decide first and start order only between equals. The 0.3 s frame stays under the cap of a third
// of a second on the frame delta.
TEST_F(RoutineTest, ResumeOrderIsEarliestDeadlineThenStartOrder) {
  host->StartRoutine(host->Waits("late", 0.3f, 1));
  host->StartRoutine(host->Waits("early", 0.1f, 1));
  host->StartRoutine(host->Waits("tie", 0.1f, 1));
  trace.clear();
  // One long frame makes all three due at once.
  Frames(1, 0.3f);
  EXPECT_EQ(trace, (Trace{"earlyend@1", "tieend@1", "lateend@1"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  // The body waits one frame before it throws, so the exception comes out of the frame loop and
  // not out of StartRoutine.
  host->StartRoutine("Broken", host->Throws());
  host->StartRoutine("F", host->Frames("f"));
  Frames(2);
  EXPECT_FALSE(host->IsRoutineRunning("Broken"));
  EXPECT_TRUE(host->IsRoutineRunning("F"));
  EXPECT_TRUE(LoggedContaining("broken"));
}

// The inner routine's first step runs within the outer one's, with no frame between. In frame 2
// the inner loop ends and the outer body carries on in that same frame.
TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToTheEndFirst) {
  host->StartRoutine("Outer", host->Outer());
  EXPECT_EQ(trace, (Trace{"outer start", "inner0"}));
  Frames(1);
  EXPECT_EQ(trace.back(), "inner1");
  Frames(1);
  EXPECT_EQ(trace.back(), "outer end");
  EXPECT_FALSE(host->IsRoutineRunning("Outer"));
}

TEST_F(RoutineTest, StoppingAnOuterRoutineEndsTheInnerOne) {
  host->StartRoutine("Outer", host->Outer());
  host->StopRoutine("Outer");
  Frames(3);
  EXPECT_EQ(trace, (Trace{"outer start", "inner0"}));
}

struct Invoked : Behaviour {
  int count = 0;
  void Awake() override { OnMessage("Ring", [this] { ++count; }); }
};

TEST_F(RoutineTest, DelayedCallsByNameFollowGameTimeAndCanBeCancelled) {
  auto* a = GameObject::Create("A")->AddComponent<Invoked>();
  a->Invoke("Ring", 0.5f);
  // Five frames of 0.1 s reach only the first call. The ten after the cancel go on to 1.5 s, past
  // the time of this one, so a failed cancel would raise the count to 2.
  a->Invoke("Ring", 1.0f);
  EXPECT_TRUE(a->IsInvoking("Ring"));
  Frames(5, 0.1f);
  EXPECT_EQ(a->count, 1);
  a->CancelInvoke("Ring");
  Frames(10, 0.1f);
  EXPECT_EQ(a->count, 1);
  EXPECT_FALSE(a->IsInvoking("Ring"));
}

TEST_F(RoutineTest, ADelayedCallCancelledByAnotherDueInTheSameFrameDoesNotRun) {
  struct Pair : Behaviour {
    int rang = 0;
    void Awake() override {
      OnMessage("First", [this] { CancelInvoke("Second"); });
      OnMessage("Second", [this] { ++rang; });
    }
  };
  auto* a = GameObject::Create("A")->AddComponent<Pair>();
  // With frames of 0.3 s nothing is due at 0.3 and both calls are due at 0.6. The one queued first
  // must be able to remove the other although its time has also come.
  a->Invoke("First", 0.5f);
  a->Invoke("Second", 0.5f);
  Frames(2, 0.3f);
  EXPECT_EQ(a->rang, 0);
  EXPECT_FALSE(a->IsInvoking("Second"));
  // Cancelling everything from inside a call reaches the rest of that frame's calls too.
  auto* b = GameObject::Create("B")->AddComponent<Pair>();
  b->OnMessage("First", [b] { b->CancelInvoke(); });
  b->Invoke("First", 0.5f);
  b->Invoke("Second", 0.5f);
  b->Invoke("Second", 5.0f);
  // Twenty frames of 0.3 s make 6 s, beyond the call set for 5.0, so that one would show too if it
  // survived.
  Frames(20, 0.3f);
  EXPECT_EQ(b->rang, 0);
}

TEST_F(RoutineTest, AConditionThatThrowsEndsOnlyItsRoutine) {
  bool armed = false;
  // The flag is passed as a parameter, not captured: the closure is a temporary that dies at the
  // end of this statement, while parameters are kept in the coroutine's own frame.
  host->StartRoutine("Until", [](bool* armed) -> Routine {
    co_await Until{[armed]() -> bool {
      if (*armed) throw std::runtime_error("bad condition");
      return false;
    }};
    trace.push_back("never");
  }(&armed));
  host->StartRoutine("F", host->Frames("f"));
  Frames(1);
  armed = true;
  trace.clear();
  Frames(2);
  EXPECT_EQ(trace, (Trace{"f@2", "f@3"}));
  EXPECT_FALSE(host->IsRoutineRunning("Until"));
  EXPECT_TRUE(LoggedContaining("bad condition"));
}

TEST_F(RoutineTest, NextFrameCallsAndPostedResultsRunOnTheFrameLoop) {
  int order = 0, nextFrameAt = -1, postedAt = -1;
  // The join guarantees that the result is posted before the frame starts. It then runs ahead of
  // the next-frame call, which is why postedAt is 0 and nextFrameAt is 1.
  std::thread([&] { MainThread::Post([&] { postedAt = order++; }); }).join();
  host->CallNextFrame([&] { nextFrameAt = order++; });
  bool orphanRan = false;
  auto* doomed = GameObject::Create("Doomed")->AddComponent<Invoked>();
  doomed->CallNextFrame([&] { orphanRan = true; });
  Destroy(&doomed->gameObject());
  Frames(1);  // the destroy happens at the end of this frame, after the calls have run
  EXPECT_EQ(postedAt, 0);
  EXPECT_EQ(nextFrameAt, 1);
  EXPECT_TRUE(orphanRan);

  auto* gone = GameObject::Create("Gone")->AddComponent<Invoked>();
  bool goneRan = false;
  gone->CallNextFrame([&] { goneRan = true; });
  Destroy(&gone->gameObject());
  // Carries out the destroy before the frame begins, unlike the case above, so the behaviour is
  // gone when its call comes up.
  World::Get().ProcessDestroys();
  Frames(1);
  EXPECT_FALSE(goneRan) << "a call whose behaviour is gone is dropped";
}

// A 2 s frame counts as a third of a second of game time while the unscaled delta keeps the full
// 2. At half scale, 0.1 s becomes 0.05.
TEST_F(RoutineTest, FrameDeltaIsCappedAndScaled) {
  Frames(1, 2.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 2.0f);
  Time::timeScale = 0.5f;
  Frames(1, 0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
  EXPECT_EQ(Time::frameCount, 2);
}

}  // namespace
