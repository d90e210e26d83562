// Timed actions in a running world: eased values, waits, next-frame and
// after-physics calls, conditions, stopping, the handle of an action that
// ended, owners that go away, and the manager's own lifetime.
#include <string>
#include <vector>

#include "game/services/easing/EasingExtensions.h"
#include "game/services/easing/EasingFunctions.h"
#include "game/services/easing/EasingManager.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Brannoch::Easing;
using Engine::Vec3;
using Calls = std::vector<std::string>;

class Probe : public Engine::Behaviour {
  ENGINE_COMPONENT(Probe)
};

// Delivered values and callback names land in two plain lists owned by the fixture, so a test
// checks what arrived, and in what order, by reading them after stepping. Time advances through
// Step and StepSeconds; a duration of zero is the case that delivers without any step.
class EasingManagerTest : public Testing::WorldTest {
 protected:
  EasingManager* manager = Make("Easing")->AddComponent<EasingManager>();
  Engine::GameObject* owner = Make("Owner");
  std::vector<float> values;
  Calls calls;

  ValueCallback<float> Record() {
    auto* v = &values;
    return [v](float x) { v->push_back(x); };
  }
  // The name is kept as a bare pointer until the callback runs, possibly many frames later, so
  // pass a literal or a string that lives as long as the action.
  Action Call(const char* name) {
    auto* c = &calls;
    return [c, name] { c->push_back(name); };
  }
};

TEST_F(EasingManagerTest, AnEasedValueRunsFrameByFrameAndEndsExactlyOnItsTarget) {
  int finished = 0;
  IEasingCoroutine h = EasingManager::DoFloat(*owner, 0.0f, 10.0f, 0.5f, Record()).SetOnFinish([&finished] {
    ++finished;
  });
  EXPECT_TRUE(values.empty()) << "the first step only initialises";
  EXPECT_TRUE(h.IsActive());
  StepSeconds(0.25f);
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back(), 5.0f, 0.2f);
  // Strict growth is checked here, before the end, because the finishing frame may deliver the
  // target twice: once from t >= 1 and once as the exact value.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
  StepSeconds(0.5f);
  EXPECT_EQ(values.back(), 10.0f);
  EXPECT_GE(values[values.size() - 2], 9.99f) << "the last frame delivers t >= 1, then exactly the target";
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(EasingManagerTest, ADurationOfZeroDeliversTheTargetInsideTheCallAndIsAlreadyOver) {
  int finished = 0;
  IEasingCoroutine h = EasingManager::DoFloat(*owner, 1.0f, 4.0f, 0.0f, Record());
  // The action ended inside DoFloat, so this handler is attached too late and is not called. Code
  // that must run after a fade of possibly zero length cannot rely on it.
  h.SetOnFinish([&finished] { ++finished; });
  EXPECT_EQ(values, std::vector<float>{4.0f});
  EXPECT_FALSE(h.IsActive());
  Step(5);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(values.size(), 1u);
}

TEST_F(EasingManagerTest, ADelayHoldsTheValueBackThenTheFullDurationFollows) {
  EasingManager::DoFloat(*owner, 0.0f, 1.0f, 1.0f, Record(), 0.5f);
  // The action ends at 1.5 s: 0.5 s of delay, then 1 s of easing. The steps stop at 0.45 s, 1.05 s
  // and 1.65 s, which looks into the delay, the easing and the time after it.
  StepSeconds(0.45f);
  EXPECT_TRUE(values.empty());
  StepSeconds(0.6f);  // 1.05 s in: about 0.55 s of easing
  ASSERT_FALSE(values.empty());
  EXPECT_NEAR(values.back(), 0.55f, 0.05f);
  StepSeconds(0.6f);
  EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(EasingManagerTest, AChainedEasingShapesEveryDeliveredValue) {
  // The creating call delivers no value, so an easing chained afterwards still applies from the
  // first one. Two frames of 0.25 s in a duration of 1 s put t at 0.25 and 0.5.
  EasingManager::DoFloat(*owner, 0.0f, 1.0f, 1.0f, Record()).SetEasing(EasingType::SineOut);
  Step(1, 0.25f);
  Step(1, 0.25f);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NEAR(values[0], EasingFunctions::ApplyEasing(0.25f, EasingType::SineOut), 1e-5f);
  EXPECT_NEAR(values[1], EasingFunctions::ApplyEasing(0.5f, EasingType::SineOut), 1e-5f);
}

TEST_F(EasingManagerTest, AnAuthoredCurveReplacesTheEasingFunction) {
  EasingCurve curve;
  curve.keys = {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  // Two frames reach t = 0.5, where the curve's middle key already has the value 1, so the range 0
  // to 2 gives 2. BackIn is set first to show that the curve wins; on its own it would be below
  // zero halfway.
  EasingManager::DoFloat(*owner, 0.0f, 2.0f, 1.0f, Record()).SetEasing(EasingType::BackIn).SetEasingCurve(curve);
  Step(2, 0.25f);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_NEAR(values[1], 2.0f, 1e-5f);
}

TEST_F(EasingManagerTest, AtTimeScaleZeroScaledActionsFreezeWhileRealTimeOnesGoOn) {
  std::vector<float> real;
  auto* r = &real;
  IEasingCoroutine scaled = EasingManager::DoFloat(*owner, 0.0f, 1.0f, 1.0f, Record());
  IEasingCoroutine unscaled =
      EasingManager::DoFloat(*owner, 0.0f, 1.0f, 1.0f, [r](float v) { r->push_back(v); }).SetUnscaledTime(true);
  EasingManager::DoAfter(*owner, 2.0f, Call("scaled wait"), false);
  EasingManager::DoAfter(*owner, 2.0f, Call("real wait"), true).SetUnscaledTime(false);  // the wait keeps its clock
  Engine::Time::SetTimeScale(0.0f);
  // At scale 0 the 2.5 s pass on the real clock alone, enough for the 1 s fade and the 2 s wait
  // that use it. The scaled wait has used up none of its time, so it still needs the full 2 s once
  // the scale is back.
  StepSeconds(2.5f);
  EXPECT_TRUE(scaled.IsActive());
  for (float v : values) EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(unscaled.IsActive());
  ASSERT_FALSE(real.empty());
  EXPECT_EQ(real.back(), 1.0f);
  EXPECT_EQ(calls, (Calls{"real wait"}));
  Engine::Time::SetTimeScale(1.0f);
  StepSeconds(2.1f);
  EXPECT_EQ(values.back(), 1.0f);
  EXPECT_EQ(calls, (Calls{"real wait", "scaled wait"}));
}

TEST_F(EasingManagerTest, AStoppedActionNeverCallsBackWhateverItsKind) {
  struct Case {
    const char* name;
    IEasingCoroutine (*start)(Engine::GameObject&, Action, std::vector<float>*);
  };
  const Case cases[] = {
      {"eased value",
       [](Engine::GameObject& o, Action done, std::vector<float>* v) {
         return EasingManager::DoFloat(o, 0, 1, 0.5f, [v](float x) { v->push_back(x); }).SetOnFinish(std::move(done));
       }},
      {"wait", [](Engine::GameObject& o, Action done, std::vector<float>*) {
         return EasingManager::DoAfter(o, 0.1f, std::move(done));
       }},
      {"condition", [](Engine::GameObject& o, Action done, std::vector<float>*) {
         return EasingManager::DoAfter(o, [] { return true; }).SetOnFinish(std::move(done));
       }},
      {"next frame", [](Engine::GameObject& o, Action done, std::vector<float>*) {
         return EasingManager::DoNextFrame(o, std::move(done));
       }},
      {"next physics step", [](Engine::GameObject& o, Action done, std::vector<float>*) {
         return EasingManager::DoNextFixedFrame(o).SetOnFinish(std::move(done));
       }},
  };
  for (const Case& c : cases) {
    values.clear();
    calls.clear();
    IEasingCoroutine h = c.start(*owner, Call("finished"), &values);
    ASSERT_TRUE(h.IsActive()) << c.name;
    h.Stop();
    EXPECT_FALSE(h.IsActive()) << c.name;
    Step(60);
    EXPECT_TRUE(calls.empty()) << c.name;
    EXPECT_TRUE(values.empty()) << c.name;
  }
  // Stopped half-way, a fade keeps its last delivered value.
  IEasingCoroutine fade = EasingManager::DoFloat(*owner, 0, 1, 1.0f, Record());
  StepSeconds(0.5f);
  const float last = values.back();
  fade.Stop();
  StepSeconds(1.0f);
  EXPECT_EQ(values.back(), last);
  EXPECT_EQ(manager->RunningActionCount(), 0u);
}

TEST_F(EasingManagerTest, TheHandleOfAnEndedActionIsInertEvenWhenItsRecordIsReused) {
  IEasingCoroutine first = EasingManager::DoNextFrame(*owner, Call("first"));
  Step();
  EXPECT_FALSE(first.IsActive());
  IEasingCoroutine second = EasingManager::DoNextFrame(*owner, Call("second"));  // takes the freed record
  // These calls go through the old handle, which must notice that its record now serves another
  // action. If one got through, "second" would lose its callback or be stopped, and the list below
  // would differ.
  first.SetOnFinish(Call("hijacked")).SetUnscaledTime(true).SetEasing(EasingType::BounceIn);
  first.Stop();
  EXPECT_TRUE(second.IsActive());
  Step();
  EXPECT_EQ(calls, (Calls{"first", "second"}));
  IEasingCoroutine empty;
  EXPECT_FALSE(empty.IsActive());
  empty.Stop();
  EasingExtensions::StopIfExists(empty);
  EXPECT_FALSE(EasingExtensions::ExistsAndActive(empty));
}

// The order follows the due time, not the creation: the waits are started out of order, and the
// two of 0.20 s keep the order they were made in. At 0.32 s the one of 0.50 s is still waiting;
// 0.2 s more brings the clock to 0.52 s.
TEST_F(EasingManagerTest, DelayedCallsRunInOrderOfDueTimeAlsoWhenSeveralFallDueInOneFrame) {
  EasingManager::DoAfter(*owner, 0.30f, Call("0.30"));
  EasingManager::DoAfter(*owner, 0.10f, Call("0.10"));
  EasingManager::DoAfter(*owner, 0.20f, Call("0.20 first"));
  EasingManager::DoAfter(*owner, 0.20f, Call("0.20 second"));
  EasingManager::DoAfter(*owner, 0.50f, Call("0.50"));
  EasingManager::DoAfter(*owner, 0.0f, Call("0"));
  EXPECT_TRUE(calls.empty()) << "a wait never runs inside its creating call";
  Step(1, 0.32f);  // one long frame: five fall due at once
  EXPECT_EQ(calls, (Calls{"0", "0.10", "0.20 first", "0.20 second", "0.30"}));
  StepSeconds(0.2f);
  EXPECT_EQ(calls.back(), "0.50");
}

TEST_F(EasingManagerTest, NextFrameConditionAndPhysicsCallsRunWhenTheySay) {
  bool ready = false;
  int asked = 0;
  EasingManager::DoNextFrame(*owner, Call("next frame"));
  EasingManager::DoAfter(*owner, [&] {
    ++asked;
    return ready;
  }).SetOnFinish(Call("condition"));
  EasingManager::DoNextFixedFrame(*owner).SetOnFinish(Call("physics"));
  EXPECT_EQ(asked, 0) << "the condition is not asked in the creating call";
  EXPECT_TRUE(calls.empty());
  Step(1, 0.01f);  // shorter than a fixed step: no physics this frame
  EXPECT_EQ(calls, (Calls{"next frame"}));
  Step(1, 0.02f);
  EXPECT_EQ(calls, (Calls{"next frame", "physics"}));
  Step(3);
  // One question per frame: two single steps and the three just made give five. The next step gets
  // true as its sixth answer, and the step after that must not ask again.
  EXPECT_EQ(asked, 5);
  ready = true;
  Step();
  Step();
  EXPECT_EQ(calls, (Calls{"next frame", "physics", "condition"}));
  EXPECT_EQ(asked, 6);
}

TEST_F(EasingManagerTest, AFinishCallbackMayStartTheNextActionOnTheSameTarget) {
  Engine::Transform& t = owner->GetTransform();
  t.SetPosition({1, 1, 0});
  IEasingCoroutine back;
  Vec3 turn;
  // The callback runs after the target value is written, which is why it can read (5, 1, 0) and
  // start from there. It adds an action while another is just ending, so finishing must tolerate
  // new records. The handle of the second leg is declared outside so that it outlives the
  // callback.
  IEasingCoroutine out = EasingExtensions::DoPosition(t, Vec3{5, 1, 0}, 0.25f).SetOnFinish([&] {
    turn = t.Position();
    back = EasingExtensions::DoPosition(t, Vec3{1, 3, 0}, 0.25f).SetOnFinish(Call("back home"));
  });
  StepSeconds(0.3f);
  EXPECT_FALSE(out.IsActive());
  EXPECT_TRUE(back.IsActive());
  EXPECT_EQ(turn, (Vec3{5, 1, 0})) << "the second leg starts exactly where the first ended";
  StepSeconds(0.3f);
  EXPECT_EQ(t.Position(), (Vec3{1, 3, 0}));
  EXPECT_EQ(calls, (Calls{"back home"}));
}

TEST_F(EasingManagerTest, AnOwnerThatGoesAwayTakesItsCallbacksWithIt) {
  Engine::GameObject* doomed = Make("Doomed");
  auto* probe = doomed->AddComponent<Probe>();  // a component owner: it goes with its scene object
  EasingManager::DoFloat(*doomed, 0, 1, 1.0f, Record()).SetOnFinish(Call("eased"));
  EasingManager::DoAfter(*doomed, 0.5f, Call("wait"));
  EasingManager::DoAfter(*doomed, [] { return true; }).SetOnFinish(Call("condition"));
  EasingManager::DoNextFixedFrame(*probe).SetOnFinish(Call("physics"));
  IEasingCoroutine component = EasingManager::DoNextFrame(*probe, Call("component"));
  // Destroyed before a single frame has run, so even the next-frame call and the condition that is
  // true at once must stay silent. The owners include both the object and a component on it.
  world->Destroy(doomed);  // from now on nothing of it may be called
  Step(120);
  EXPECT_TRUE(values.empty());
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(component.IsActive());
}

TEST_F(EasingManagerTest, WithoutAManagerACallLogsAnErrorAndReturnsAnInactiveHandle) {
  world->Destroy(manager->gameObjectPtr());
  Step();
  EXPECT_EQ(EasingManager::Instance(), nullptr);
  IEasingCoroutine h = EasingManager::DoAfter(*owner, 0.1f, Call("never"));
  EXPECT_FALSE(h.IsActive());
  h.SetOnFinish(Call("never")).Stop();
  EXPECT_EQ(logs.Count("easing.no_manager"), 1);
  // The job path reports under the same key and returns an invalid animation. The count goes from
  // 1 to 2, so the second refused call writes its own line.
  EXPECT_FALSE(EasingExtensions::DoPositionJob(owner->GetTransform(), owner->GetTransform(), 1.0f).IsValid());
  EXPECT_EQ(logs.Count("easing.no_manager"), 2);
  Step(30);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EasingManagerTest, ADestroyedManagerHandsOverToTheOtherLiveOne) {
  EasingManager* second = Make("Easing 2")->AddComponent<EasingManager>();
  // The manager added last becomes the current one. When it goes, the first takes over for new
  // calls, but running actions are not handed on: the 1 s wait is still silent after 1.5 s.
  EXPECT_EQ(EasingManager::Instance(), second);
  IEasingCoroutine onSecond = EasingManager::DoAfter(*owner, 1.0f, Call("lost with its manager"));
  world->Destroy(second->gameObjectPtr());
  Step();
  EXPECT_EQ(EasingManager::Instance(), manager);
  EXPECT_FALSE(onSecond.IsActive());
  EasingManager::DoNextFrame(*owner, Call("first manager"));
  StepSeconds(1.5f);
  EXPECT_EQ(calls, (Calls{"first manager"}));
}

TEST_F(EasingManagerTest, StartedAndFinishedEveryFrameTheActionsReuseTheirRecords) {
  for (int frame = 0; frame < 50; ++frame) {
    EasingManager::DoFloat(*owner, 0, 1, 1.0f / 60.0f, Record());
    EasingManager::DoNextFrame(*owner, Call("tick"));
    Step();
  }
  EXPECT_EQ(calls.size(), 50u);
  // A hundred actions were started in the loop, so a count of two or less means the ended ones do
  // not pile up.
  EXPECT_LE(manager->RunningActionCount(), 2u);
}

}  // namespace
