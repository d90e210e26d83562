// The timeline player as the stage, waves and bosses use it: clips start,
// run and end in time order; pause and resume restart the clips under the
// head; a jump starts clips in their middle; the end is announced once.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::ClipPlayback;
using Engine::PlayableDirector;
using Engine::PlayState;

// Plays small timelines through a director and compares the exact order of clip callbacks. Each
// RecordingBehaviour appends its callbacks to this one log, under a tag made of the track's label
// and the clip's own, such as "1A". The fixture registers the test types, reads the JSON and hands
// the asset to a director, which Step then moves along. The log is shared by all tests in the
// process, so the fixture empties it first, and Take empties it again between expectations.
std::vector<std::string> g_log;

// Two decimals hide rounding noise, so a local time of 0.32 - 0.3 logs as 0.02 and can be compared
// as text.
std::string At(double t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", t);
  return buf;
}

class RecordingBehaviour : public Engine::ClipBehaviour {
 public:
  std::string tag;
  // Lets a test act from inside the start callback; it stays empty unless a test sets it.
  std::function<void(const ClipPlayback&)> onStart;
  void OnClipStart(const ClipPlayback& p) override {
    g_log.push_back(tag + " start " + At(p.localTime) + "/" + At(p.length));
    if (onStart) onStart(p);
  }
  void ProcessFrame(const ClipPlayback& p) override { g_log.push_back(tag + " frame " + At(p.localTime)); }
  void OnClipPause(const ClipPlayback&) override { g_log.push_back(tag + " pause"); }
  void OnClipEnd(const ClipPlayback&) override { g_log.push_back(tag + " end"); }
};

class TestClip : public Engine::TimelineClip {
 public:
  static constexpr std::string_view TYPE_NAME = "TestClip";
  std::string tag;
  std::string trackLabel;  // stamped by the track at graph build
  // Not owned: the caller of CreateBehaviour gets the behaviour. Null until the graph is built,
  // and usable only while that behaviour lives.
  RecordingBehaviour* made = nullptr;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void Fields(Engine::FieldVisitor& v) override { v("tag", tag); }
  std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::TimelineTrack&) override {
    auto b = std::make_unique<RecordingBehaviour>();
    // Needs PrepareClip to have run before, or the label would be missing from the tag.
    b->tag = trackLabel + tag;
    made = b.get();
    return b;
  }
};

// A registered type that TestTrack refuses, which sets a refused clip apart from an unknown one.
class OtherClip : public Engine::TimelineClip {
 public:
  static constexpr std::string_view TYPE_NAME = "OtherClip";
  std::string_view TypeName() const override { return TYPE_NAME; }
  std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::TimelineTrack&) override { return nullptr; }
};

class TestTrack : public Engine::TimelineTrack {
 public:
  static constexpr std::string_view TYPE_NAME = "TestTrack";
  std::string label;
  std::string_view TypeName() const override { return TYPE_NAME; }
  void Fields(Engine::FieldVisitor& v) override { v("label", label); }
  bool Accepts(const Engine::TimelineClip& clip) const override { return clip.TypeName() == TestClip::TYPE_NAME; }
  // The cast relies on Accepts having let only TestClip through.
  void PrepareClip(Engine::TimelineClip& clip) const override { static_cast<TestClip&>(clip).trackLabel = label; }
};

class TimelineTest : public Testing::WorldTest {
 protected:
  TimelineTest() {
    // The type registry outlives a single test, so the static initialiser registers the types only
    // once, for the first fixture built.
    static bool registered = [] {
      Engine::TimelineTypes::Instance().RegisterTrack<TestTrack>();
      Engine::TimelineTypes::Instance().RegisterClip<TestClip>();
      Engine::TimelineTypes::Instance().RegisterClip<OtherClip>();
      return true;
    }();
    (void)registered;
    g_log.clear();
  }

  std::shared_ptr<Engine::TimelineAsset> Read(const char* text) {
    Engine::ReadContext ctx("timelines/test.json", nullptr, &problems);
    return Engine::ReadTimeline(Engine::Json::parse(text), ctx);
  }
  // Three clips on two tracks: A [0, 0.1), B [0.15, 0.25) on one, C [0.3, 1) on the other.
  PlayableDirector* Director() {
    // B is listed before A on purpose: the expected order comes from start times and not from the
    // order in the file.
    asset = Read(R"({"kind": "Timeline", "tracks": [
      {"type": "TestTrack", "fields": {"label": "1"}, "clips": [
        {"type": "TestClip", "start": 0.15, "duration": 0.1, "fields": {"tag": "B"}},
        {"type": "TestClip", "start": 0, "duration": 0.1, "fields": {"tag": "A"}}]},
      {"type": "TestTrack", "fields": {"label": "2"}, "clips": [
        {"type": "TestClip", "start": 0.3, "duration": 0.7, "fields": {"tag": "C"}}]}]})");
    auto* d = Make("Director")->AddComponent<PlayableDirector>();
    // Passes a plain pointer; the asset member keeps the timeline alive while the test runs.
    d->SetAsset(asset.get());
    return d;
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(g_log);
    return out;
  }

  std::vector<Engine::ContentProblem> problems;
  std::shared_ptr<Engine::TimelineAsset> asset;
};

using Log = std::vector<std::string>;

TEST_F(TimelineTest, ReadsTracksClipsAndTheirFields) {
  auto timeline = Read(R"({"kind": "Timeline", "tracks": [
    {"type": "TestTrack", "name": "Waves", "fields": {"label": "W"}, "clips": [
      {"type": "TestClip", "start": 5, "duration": 2, "fields": {"tag": "late"}},
      {"type": "TestClip", "start": 1, "duration": 3, "fields": {"tag": "early"}},
      {"type": "NoSuchClip", "start": 0},
      {"type": "OtherClip", "start": 0},
      {"type": "TestClip", "start": -2, "duration": 0, "fields": {"tag": "bad", "speed": 3}}]},
    {"type": "NoSuchTrack"}]})");
  ASSERT_EQ(timeline->tracks.size(), 1u);
  const auto& track = static_cast<const TestTrack&>(*timeline->tracks[0]);
  EXPECT_EQ(track.name, "Waves");
  EXPECT_EQ(track.label, "W");
  // Of five clips the unknown and the refused one are dropped, while the one with bad numbers is
  // kept with repaired values.
  ASSERT_EQ(track.clips.size(), 3u);
  EXPECT_EQ(static_cast<TestClip&>(*track.clips[0]).tag, "bad");  // start reset to 0, duration to 1
  EXPECT_EQ(track.clips[0]->start, 0.0);
  EXPECT_EQ(track.clips[0]->duration, 1.0);
  EXPECT_EQ(static_cast<TestClip&>(*track.clips[1]).tag, "early");
  EXPECT_EQ(static_cast<TestClip&>(*track.clips[2]).tag, "late");
  // The clip "late" ends at 5 + 2 = 7, after "early" at 4 and "bad" at 1.
  EXPECT_EQ(timeline->duration, 7.0) << "ends with its last clip";
  // Unknown clip type, refused type, bad start, bad duration, unknown field, unknown track.
  EXPECT_EQ(problems.size(), 6u);
  for (const auto& p : problems) EXPECT_EQ(p.file, "timelines/test.json");
}

TEST_F(TimelineTest, AFrameSpanningSeveralClipsNotifiesThemInTimeOrder) {
  PlayableDirector* d = Director();
  d->Play();
  Step(1, 0.05f);  // the first evaluation plays at the start time
  EXPECT_EQ(Take(), (Log{"1A start 0.00/0.10", "1A frame 0.00"}));
  Step(1, 0.32f);  // 0 -> 0.32: A ends, B is passed whole, C starts
  // B covers 0.15 to 0.25, so the head is never inside it at the end of a frame: it gets a start
  // and an end but no frame call.
  EXPECT_EQ(Take(), (Log{"1A end", "1B start 0.00/0.10", "1B end", "2C start 0.02/0.70", "2C frame 0.02"}));
  EXPECT_NEAR(d->Time(), 0.32, 1e-6);
}

TEST_F(TimelineTest, PauseHoldsTheHeadAndResumeRestartsTheClipsUnderIt) {
  PlayableDirector* d = Director();
  d->SetTime(0.5);
  d->Play();
  Step(1, 0.1f);
  // C begins at 0.3, so the head at 0.5 is 0.20 into it. The first frame after Play does not add
  // its own 0.1 s.
  EXPECT_EQ(Take(), (Log{"2C start 0.20/0.70", "2C frame 0.20"})) << "a jump starts clips in their middle";
  d->Pause();
  EXPECT_EQ(Take(), (Log{"2C pause"}));
  // Without the hold these five frames would carry the head from 0.5 to 1.0.
  Step(5, 0.1f);
  EXPECT_EQ(Take(), Log{});
  EXPECT_EQ(d->State(), PlayState::Paused);
  EXPECT_NEAR(d->Time(), 0.5, 1e-6);
  d->Resume();
  Step(1, 0.1f);
  // The first frame after Resume evaluates at the held time, so it logs 0.20 again; only the next
  // one advances to 0.30.
  EXPECT_EQ(Take(), (Log{"2C start 0.20/0.70", "2C frame 0.20"}));
  Step(1, 0.1f);
  EXPECT_EQ(Take(), (Log{"2C frame 0.30"}));
}

TEST_F(TimelineTest, SettingTheTimeWhilePlayingEndsAndStartsWithoutPlayingWhatLiesBetween) {
  PlayableDirector* d = Director();
  d->Play();
  Step(1, 0.02f);
  Take();
  d->SetTime(0.6);
  Step(1, 0.02f);
  // B lies between the old head and 0.6, yet logs nothing. A still gets its end because it was
  // running, and C starts at 0.6 - 0.3 = 0.30.
  EXPECT_EQ(Take(), (Log{"1A end", "2C start 0.30/0.70", "2C frame 0.30"}));
}

TEST_F(TimelineTest, StoppedIsRaisedOnceAtTheEndAndNeverOnPause) {
  PlayableDirector* d = Director();
  int stopped = 0;
  d->onStopped.Add([&](PlayableDirector& who) {
    EXPECT_EQ(&who, d);
    ++stopped;
  });
  d->Play();
  // The first frame plays at 0 and the other nine add 0.45 s, so the pause falls inside C, well
  // before the end.
  Step(10, 0.05f);
  d->Pause();
  Step(3, 0.05f);
  d->Resume();
  EXPECT_EQ(stopped, 0);
  // Two seconds run far past the end at 1.0, so a second announcement would show up in the count.
  Step(40, 0.05f);
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(d->State(), PlayState::Stopped);
  const Log log = Take();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "2C end");
  d->Stop();
  EXPECT_EQ(stopped, 1) << "Stop does not announce an end";
}

TEST_F(TimelineTest, TimeScaleZeroHoldsTheHead) {
  PlayableDirector* d = Director();
  d->SetTime(0.4);
  d->Play();
  Step(1, 0.05f);
  Engine::Time::SetTimeScale(0.0f);
  // At normal speed these frames would add a full second.
  Step(20, 0.05f);
  EXPECT_NEAR(d->Time(), 0.4, 1e-6);
  Engine::Time::SetTimeScale(0.5f);
  Step(2, 0.05f);
  // Two frames of 0.05 s at half speed add 0.05 to 0.4.
  EXPECT_NEAR(d->Time(), 0.45, 1e-5);
}

TEST_F(TimelineTest, AClipMayPauseTheDirectorFromItsStart) {
  PlayableDirector* d = Director();
  d->Play();
  Step(1, 0.01f);  // builds the graph
  Take();
  // B stops the timeline the first time it begins, as a boss clip does.
  int pauses = 0;
  for (const auto& clip : asset->tracks[0]->clips) {
    auto* test = static_cast<TestClip*>(clip.get());
    // Hooks the behaviour the graph already made, which is why a frame had to run before this
    // loop.
    if (test->tag == "B") test->made->onStart = [d, &pauses](const ClipPlayback&) {
      // B starts again after Resume, so without the counter it would pause the director each time
      // and the head could never pass it.
      if (pauses++ == 0) d->Pause();
    };
  }
  Step(1, 0.16f);  // 0 -> 0.16: A ends, B starts and pauses
  // B starts at 0.15, so it is 0.01 in at 0.16. The pause from its start also suppresses its frame
  // call in the same step.
  EXPECT_EQ(Take(), (Log{"1A end", "1B start 0.01/0.10", "1B pause"})) << "C waits";
  EXPECT_EQ(d->State(), PlayState::Paused);
  Step(3, 0.1f);
  EXPECT_EQ(Take(), Log{});
  d->Resume();
  Step(1, 0.05f);
  // The clip is started anew at the held head, and this time its frame call follows.
  EXPECT_EQ(Take(), (Log{"1B start 0.01/0.10", "1B frame 0.01"}));
}

}  // namespace
