// The wave clips on the virtual clock, with the real spawner, pooled enemies
// and a hero: when each kind spawns, what a pause or a continued run inside a
// clip does, the horde's formation and charge, the estimates the pools are
// sized from, and the faults of pooled lives (a maintain wave counting an
// old life's death, a horde steering an enemy another wave took back).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/device/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/core/CameraManager.h"
#include "game/enemies/EnemiesSpawner.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/waves/BurstWave.h"
#include "game/enemies/waves/ContinuousWave.h"
#include "game/enemies/waves/HordeWave.h"
#include "game/enemies/waves/MaintainWave.h"
#include "game/enemies/waves/WavePoolSizes.h"
#include "game/enemies/waves/WaveTrack.h"
#include "tests/fixtures/PlayerKit.h"

namespace {

using Brannoch::EnemyType;
using Brannoch::Enemy::EnemiesSpawner;
using Brannoch::Enemy::EnemyBehavior;
using Engine::Vec2;
namespace Waves = Brannoch::Timeline;

// The estimates use the lowest int32 for "cannot tell" (an infinite or undefined result) and the
// highest for a finite number that is too large.
constexpr int32_t INT32_MIN_VALUE = std::numeric_limits<int32_t>::min();
constexpr int32_t INT32_MAX_VALUE = std::numeric_limits<int32_t>::max();

// The tests play a small timeline written as JSON and count the living enemies as the clock
// advances. Most use Play, which holds one director and one asset at a time, so a test that calls
// it in a loop stops the director between cases.
class WaveTracksTest : public Testing::PlayerWorldTest {
 protected:
  WaveTracksTest() {
    // A full device: the low-end share would cut every count below.
    Engine::Device::OverrideSystemMemoryMegabytes(16384);
    Engine::Camera::SetScreenSize(1280, 720);
    Engine::GameObject* cameraObject = Make("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    // The half-height of 5 is the h in the horde tests: a pack that starts h + 3 from the view's
    // centre starts 8 away.
    cameraObject->AddComponent<Engine::Camera>()->orthographicSize = 5.0f;
    cameraObject->AddComponent<Brannoch::CameraManager>();

    // Bat and Slime are the only kinds with data. The pool test depends on Eye having none.
    for (EnemyType type : {EnemyType::Bat, EnemyType::Slime}) {
      Engine::GameObject* prefab = Make("Template");
      // The template stays inactive, so it is not itself an enemy walking about in the scene.
      prefab->SetActive(false);
      prefab->AddComponent<EnemyBehavior>();
      Brannoch::EnemyData data;
      data.type = type;
      data.prefab = prefab;
      // The horde test works from this speed: 2.0 times 1.2 is the speed its pack is given.
      data.speed = 2.0f;
      data.hp = 10.0f;
      database.enemies.push_back(data);
    }
    spawner = Make("Spawner")->AddComponent<EnemiesSpawner>();
    spawner->database = Engine::AssetRef<Brannoch::EnemiesDatabase>("test enemies", &database);
    spawner->Init(nullptr);
    player = MakePlayer();
  }
  // The override is set on the device as a whole, not on this fixture, so it is taken back here
  // before other tests run.
  ~WaveTracksTest() override { Engine::Device::OverrideSystemMemoryMegabytes(std::nullopt); }

  std::shared_ptr<Engine::TimelineAsset> Read(const std::string& text) {
    // Problems gather in the fixture, not in the return value, so a test of bad content can count
    // them and a test of good content can expect none.
    Engine::ReadContext ctx("stages/test_timeline.json", nullptr, &problems);
    return Engine::ReadTimeline(Engine::Json::parse(text), ctx);
  }
  // One Bat track holding `clip` (a clip object in JSON), on a timeline of `duration` seconds.
  Engine::PlayableDirector* Play(const std::string& clip, double startTime = 0.0, double duration = 100.0) {
    // The clip text is pasted in as it stands, so it has to be a complete JSON object. The new
    // asset replaces the one held before.
    asset = Read(R"({"kind": "Timeline", "duration": )" + std::to_string(duration) +
                 R"(, "tracks": [{"type": "WaveTrack", "fields": {"enemyType": "Bat"}, "clips": [)" + clip + "]}]}");
    director = Make("Director")->AddComponent<Engine::PlayableDirector>();
    director->SetAsset(asset.get());
    // The time is set before Play, so a clip that began earlier is entered in its middle, as in a
    // continued run.
    director->SetTime(startTime);
    director->Play();
    return director;
  }
  template <class T>
  T* Behaviour() {
    // Looks at the first clip of the first track only, and gives null when that clip's behaviour
    // is of another kind than T.
    return dynamic_cast<T*>(director->BehaviourOf(*asset->tracks[0]->clips[0]));
  }
  // Frames until the director's time reaches `time` (one frame is DT of clip time).
  void StepTo(double time) {
    while (director->Time() + 1e-9 < time) Frames(1);
  }
  size_t Living() const { return spawner->LivingCount(); }
  // Returns a separate list, so a test can kill enemies from it while the spawner's own list
  // changes. References that no longer resolve are left out.
  std::vector<EnemyBehavior*> LivingEnemies() const {
    std::vector<EnemyBehavior*> out;
    for (const auto& ref : spawner->Enemies()) {
      if (EnemyBehavior* enemy = ref.Get()) out.push_back(enemy);
    }
    return out;
  }

  Brannoch::EnemiesDatabase database;
  EnemiesSpawner* spawner = nullptr;
  Brannoch::PlayerBehavior* player = nullptr;
  std::vector<Engine::ContentProblem> problems;
  // The director is given a bare pointer to this asset, so the fixture keeps it alive for as long
  // as the director plays.
  std::shared_ptr<Engine::TimelineAsset> asset;
  Engine::PlayableDirector* director = nullptr;
};

// ---------------------------------------------------------------- burst

TEST_F(WaveTracksTest, BurstsFireTheirFullCountAtEvenlySpacedMoments) {
  struct Case {
    const char* name;
    int burstCount, enemiesCount;
    std::vector<std::pair<double, size_t>> livingAt;  // clip time → enemies so far
  };
  // Four bursts over 10 s are 2.5 s apart and fall at 0, 2.5, 5 and 7.5, with none at the end. The
  // times checked lie just before and just after these moments. Zero bursts and bursts of zero
  // must pass without dividing by zero or spawning.
  const Case cases[] = {
      {"4 bursts of 5 over 10 s",
       4,
       5,
       {{0.0, 0}, {0.02, 5}, {2.46, 5}, {2.54, 10}, {4.98, 10}, {5.02, 15}, {7.54, 20}, {9.98, 20}}},
      {"no bursts", 0, 5, {{0.02, 0}, {9.98, 0}}},
      {"bursts of nobody", 3, 0, {{0.02, 0}, {9.98, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the previous case's enemies, and the count below is taken relative to what is left,
    // so the cases do not add up.
    spawner->KillEveryEnemy();
    Play(R"({"type": "BurstWave", "start": 0, "duration": 10, "fields": {"enemiesCount": )" +
         std::to_string(c.enemiesCount) + R"(, "burstCount": )" + std::to_string(c.burstCount) + "}}");
    Frames(1);  // the first frame holds the head at 0
    const size_t before = Living();
    for (const auto& [time, living] : c.livingAt) {
      StepTo(time);
      EXPECT_EQ(Living() - before, living) << "at " << time;
    }
    // Stopped before the next Play puts another director and asset in the fixture; otherwise this
    // one would go on playing beside it.
    director->Stop();
  }
  // A count of zero is valid content: only values that cannot be used are reported.
  EXPECT_TRUE(problems.empty());
}

TEST_F(WaveTracksTest, ABurstClipStartedInsideFiresTheBurstsBehindTheHeadAtOnce) {
  // A continued run saved at 6 s into the clip: the bursts at 0, 2.5 and 5 s are behind it.
  Play(R"({"type": "BurstWave", "start": 10, "duration": 10, "fields": {"enemiesCount": 5, "burstCount": 4}})", 16.0);
  Frames(1);
  EXPECT_EQ(Living(), 15u);
  EXPECT_EQ(Behaviour<Waves::BurstWaveBehavior>()->FiredBursts(), 3);
  // 17.6 is 7.6 s into the clip, just past the fourth burst at 7.5.
  StepTo(17.6);
  EXPECT_EQ(Living(), 20u);

  // A pause inside the clip (a boss fight) and the resume start the bursts again.
  director->Pause();
  Frames(5);
  EXPECT_EQ(Living(), 20u);
  director->Resume();
  // Resuming starts the clip anew with the head at about 7.6 s, so all four bursts are behind it
  // and fire together: 20 more on top of the 20 alive. The horde behaves differently and sends its
  // pack once.
  Frames(1);
  EXPECT_EQ(Living(), 40u) << "the resume refires every burst before the head";
}

// ---------------------------------------------------------------- continuous

TEST_F(WaveTracksTest, AContinuousClipSpawnsOneForEveryMomentThePlayHeadPassed) {
  Play(R"({"type": "ContinuousWave", "start": 0, "duration": 50, "fields": {"continuousSpawnPerSecond": 2}})");
  auto* wave = Behaviour<Waves::ContinuousWaveBehavior>();
  ASSERT_NE(wave, nullptr);
  Frames(1);
  EXPECT_EQ(Living(), 0u) << "nothing at t = 0";
  struct Step {
    double time;
    size_t living;
  };
  // Two a second puts the moments at 0, 0.5, 1.0 and so on. The pairs of times sit on either side
  // of a moment, and by 2.02 five have passed: 0, 0.5, 1.0, 1.5 and 2.0.
  for (const Step& s : {Step{0.02, 1}, Step{0.48, 1}, Step{0.52, 2}, Step{0.98, 2}, Step{1.02, 3}, Step{2.02, 5}}) {
    StepTo(s.time);
    EXPECT_EQ(Living(), s.living) << "at " << s.time;
  }
  // Despite its name this is the time between two spawns in seconds: a rate of 2 gives 0.5.
  EXPECT_DOUBLE_EQ(wave->SpawnRate(), 0.5);
  // The wave records the moment itself, 2.0, and not the frame that reached it. Recording the
  // frame's time would push each later spawn back a little.
  EXPECT_NEAR(wave->LastSpawnTime(), 2.0, 1e-9);
}

TEST_F(WaveTracksTest, AContinuousFrameThatJumpsSpawnsThePassedMomentsTogether) {
  Play(R"({"type": "ContinuousWave", "start": 0, "duration": 50, "fields": {"continuousSpawnPerSecond": 2}})");
  Frames(1);
  auto* wave = Behaviour<Waves::ContinuousWaveBehavior>();
  // The behaviour is driven by hand from here, with no further frames of the director, so the size
  // of the jump is exactly what is written.
  Engine::ClipPlayback at{0.4, 50.0, 0.0f, director};
  wave->OnClipStart(at);
  wave->ProcessFrame(at);
  EXPECT_EQ(Living(), 1u);
  at.localTime = 1.7;
  wave->ProcessFrame(at);
  // From 0.4 to 1.7 the head passes three moments, which join the one spawned for moment 0.
  EXPECT_EQ(Living(), 4u) << "the moments 0.5, 1.0 and 1.5 in one frame";
  at.localTime = 1.7;
  // The same time again passes no new moment, so a repeated frame must add nobody.
  wave->ProcessFrame(at);
  EXPECT_EQ(Living(), 4u);
}

TEST_F(WaveTracksTest, AContinuousClipStartedInsideSpawnsWhatItWouldHaveSpawned) {
  // The clip starts at 20 and the head at 23.2, so it is entered 3.2 s in. The moments up to 3.0
  // are owed at once, and the next falls at 3.5, which is 23.5 on the timeline.
  Play(R"({"type": "ContinuousWave", "start": 20, "duration": 50, "fields": {"continuousSpawnPerSecond": 2}})", 23.2);
  Frames(1);
  EXPECT_EQ(Living(), 7u) << "the moments 0, 0.5, … 3.0";
  StepTo(23.54);
  EXPECT_EQ(Living(), 8u);
}

TEST_F(WaveTracksTest, AContinuousRateOfZeroOrLessNeverSpawns) {
  struct Case {
    const char* name;
    float rate;
  };
  const Case cases[] = {{"zero", 0.0f},
                        {"negative", -3.0f},
                        {"not a number", std::numeric_limits<float>::quiet_NaN()},
                        {"infinite", std::numeric_limits<float>::infinity()}};
  Play(R"({"type": "ContinuousWave", "start": 0, "duration": 5000, "fields": {"continuousSpawnPerSecond": 1}})");
  // One frame creates the behaviour. The head is still at 0, so the authored rate of 1 has spawned
  // nobody when the cases begin.
  Frames(1);
  auto* wave = Behaviour<Waves::ContinuousWaveBehavior>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set on the behaviour and not in the clip's JSON, because reading would turn a negative rate
    // into 0 first and JSON has no way to write NaN or infinity.
    wave->ContinuousSpawnPerSecond = c.rate;
    Engine::ClipPlayback at{0.0, 5000.0, 0.0f, director};
    wave->OnClipStart(at);
    // The last time is near the end of the clip. An infinite rate means an interval of 0, with
    // which a loop over the moments would not advance.
    for (double t : {0.01, 1.0, 4999.0}) {
      at.localTime = t;
      wave->ProcessFrame(at);
    }
    EXPECT_EQ(Living(), 0u);
  }
}

TEST_F(WaveTracksTest, AHugeRateOverALongJumpIsHeldByTheCapWithoutOverflow) {
  // A billion a second for 590 s is about 5.9e11 moments owed in the first frame, far beyond
  // int32. The wave has to stop when the spawner is full, not count or walk through them all.
  spawner->enemiesCap = 300;
  Play(R"({"type": "ContinuousWave", "start": 0, "duration": 600, "fields": {"continuousSpawnPerSecond": 1e9}})", 590.0,
       600.0);
  Frames(1);
  EXPECT_EQ(Living(), 300u);
  Frames(3);
  // The moments that keep passing with the spawner full do not push it over the cap.
  EXPECT_EQ(Living(), 300u);
}

// ---------------------------------------------------------------- maintain

TEST_F(WaveTracksTest, AMaintainClipReplacesEachDeathOnTheNextFrame) {
  Play(R"({"type": "MaintainWave", "start": 0, "duration": 60, "fields": {"enemiesCount": 10}})");
  Frames(1);
  EXPECT_EQ(Living(), 10u) << "full at the first frame";
  std::vector<EnemyBehavior*> living = LivingEnemies();
  for (int i = 0; i < 3; ++i) living[static_cast<size_t>(i)]->Kill();
  // A kill leaves the living count at once, but the replacement waits for the wave's next frame.
  EXPECT_EQ(Living(), 7u);
  Frames(1);
  EXPECT_EQ(Living(), 10u);
  EXPECT_EQ(Behaviour<Waves::MaintainWaveBehavior>()->AliveEnemiesCounter(), 10);

  // After the clip, deaths are no longer replaced.
  StepTo(60.1);
  // The clip ended at 60 while the timeline runs on to 100, so the wave itself has to stop
  // replacing.
  LivingEnemies()[0]->Kill();
  Frames(2);
  EXPECT_EQ(Living(), 9u);
}

TEST_F(WaveTracksTest, AMaintainClipStartedInsideIsFullAtOnce) {
  Play(R"({"type": "MaintainWave", "start": 0, "duration": 60, "fields": {"enemiesCount": 6}})", 42.0);
  Frames(1);
  // A maintain clip owes nothing for the 42 s it missed: it fills up to its count and no further.
  EXPECT_EQ(Living(), 6u);
}

TEST_F(WaveTracksTest, AMaintainWaveCountsAReusedEnemysDeathOnce) {
  // The pooled object comes back to the same wave for a second life; the
  // handler of its first life is still on it and must not count again.
  Play(R"({"type": "MaintainWave", "start": 0, "duration": 60, "fields": {"enemiesCount": 1}})");
  Frames(1);
  ASSERT_EQ(Living(), 1u);
  EnemyBehavior* first = LivingEnemies()[0];
  first->Kill();
  Frames(1);
  ASSERT_EQ(Living(), 1u);
  EnemyBehavior* second = LivingEnemies()[0];
  // The killed enemy is still dissolving, so its replacement is another object. That leaves the
  // first one free for a later life.
  ASSERT_NE(second, first);
  Seconds(1.0f);  // the first one dissolves back into the pool
  ASSERT_FALSE(first->GetGameObject().ActiveSelf());
  second->Kill();
  Frames(1);
  ASSERT_EQ(Living(), 1u);
  EnemyBehavior* third = LivingEnemies()[0];
  ASSERT_EQ(third, first) << "the pool hands the dissolved object out again";
  third->Kill();
  // Were the death counted by both handlers, the counter would go from 1 to -1 and the wave would
  // send two enemies to make up for it.
  Frames(2);
  EXPECT_EQ(Living(), 1u);
  EXPECT_EQ(Behaviour<Waves::MaintainWaveBehavior>()->AliveEnemiesCounter(), 1);
}

TEST_F(WaveTracksTest, AMaintainWaveIgnoresTheDeathOfAnEnemyAnotherWaveTookBack) {
  asset = Read(R"({"kind": "Timeline", "duration": 100, "tracks": [
    {"type": "WaveTrack", "fields": {"enemyType": "Bat"}, "clips": [
      {"type": "MaintainWave", "start": 0, "duration": 60, "fields": {"enemiesCount": 1}},
      {"type": "BurstWave", "start": 2, "duration": 10, "fields": {"enemiesCount": 1, "burstCount": 1}}]}]})");
  director = Make("Director")->AddComponent<Engine::PlayableDirector>();
  director->SetAsset(asset.get());
  director->Play();
  Frames(1);
  EnemyBehavior* first = LivingEnemies()[0];
  first->Kill();
  Frames(1);
  // Long enough for the first enemy to dissolve, and still short of the burst at 2 s, so the
  // object is waiting in the pool when the burst asks for one.
  Seconds(1.0f);
  ASSERT_FALSE(first->GetGameObject().ActiveSelf());
  StepTo(2.04);  // the burst takes the free object
  // The maintain wave's replacement and the burst's one enemy, which is the object the maintain
  // wave used first.
  ASSERT_EQ(Living(), 2u);
  ASSERT_TRUE(first->GetGameObject().ActiveSelf());
  first->Kill();  // a burst enemy now
  Frames(2);
  // If the old handler took this death for its own, the maintain wave would send another and two
  // would be living.
  EXPECT_EQ(Living(), 1u) << "the maintain wave's own enemy is still alive; nothing to replace";
}

// ---------------------------------------------------------------- horde

TEST_F(WaveTracksTest, AFixedHordeGathersIntoAColumnAndChargesAlongTheDirectionsOfThatMoment) {
  Play(
      R"({"type": "HordeWave", "start": 0, "duration": 30, "fields": {"directionMode": "Fixed", "fixedDirection": "Left"}})");
  Frames(1);
  auto* horde = Behaviour<Waves::HordeWaveBehavior>();
  // The clip names no count, so this is the default pack of 20.
  ASSERT_EQ(horde->Enemies().size(), 20u);
  EXPECT_EQ(horde->Phase(), Waves::HordePhase::Form);
  EXPECT_FLOAT_EQ(horde->FormPoint().x, -5.0f);
  EXPECT_FLOAT_EQ(horde->FormPoint().y, 0.0f);
  for (size_t i = 0; i < horde->Enemies().size(); ++i) {
    const auto& move = horde->Enemies()[i];
    EnemyBehavior* enemy = move.enemy.Get();
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->OverrideMovement);
    EXPECT_FLOAT_EQ(enemy->OverrideSpeed, 2.0f * 1.2f);
    EXPECT_FLOAT_EQ(move.formOffset.x, 0.0f);
    // Slots are 0.6 apart and counted from index 10. With an even 20 the column is not centred: it
    // runs from -6 to 5.4, with its middle 0.3 below the form point.
    EXPECT_NEAR(move.formOffset.y, 0.6f * (static_cast<float>(i) - 10.0f), 1e-5f);  // -6 … +5.4
  }
  // They spawned on the horizontal line through the view's centre, h + 3 ± 1.5 to its left
  // (and have moved at most one frame since).
  for (const auto& move : horde->Enemies()) {
    const Vec2 p = move.enemy.Get()->Position2D();
    EXPECT_NEAR(p.y, 0.0f, 0.1f);
    EXPECT_GE(p.x, -(5.0f + 3.0f + 1.5f) - 0.1f);
    EXPECT_LE(p.x, -(5.0f + 3.0f - 1.5f) + 0.1f);
  }

  // The formation: each heads for its slot in the column 5 left of the hero.
  Frames(10);
  for (const auto& move : horde->Enemies()) {
    const EnemyBehavior& enemy = *move.enemy.Get();
    const Vec2 toSlot = horde->FormPoint() + move.formOffset - enemy.Position2D();
    const float length = std::sqrt(toSlot.x * toSlot.x + toSlot.y * toSlot.y);
    // An enemy that has nearly reached its slot has no steady direction to compare, and dividing
    // by a length close to 0 would make the check meaningless.
    if (length > 0.1f) {
      EXPECT_NEAR(enemy.OverrideDirection.x, toSlot.x / length, 1e-3f);
      EXPECT_NEAR(enemy.OverrideDirection.y, toSlot.y / length, 1e-3f);
    }
  }

  // Forming takes 0.8 s by default, so this is just after the charge has begun.
  StepTo(0.84);
  EXPECT_EQ(horde->Phase(), Waves::HordePhase::Charge);
  // The hero moves away: a LockOnce horde keeps the directions of the charge's start.
  std::vector<Vec2> recorded;
  // Copied before the hero moves, so the comparison below is with the charge's start and not with
  // whatever the horde holds later.
  for (const auto& move : horde->Enemies()) recorded.push_back(move.dir);
  player->GetTransform().SetPosition({0, 8, 0});
  Frames(20);
  for (size_t i = 0; i < horde->Enemies().size(); ++i) {
    // Compared exactly, because a locked direction is handed on unchanged. Any difference would
    // mean it was worked out again.
    EXPECT_EQ(horde->Enemies()[i].enemy.Get()->OverrideDirection.x, recorded[i].x);
    EXPECT_EQ(horde->Enemies()[i].enemy.Get()->OverrideDirection.y, recorded[i].y);
    EXPECT_GT(recorded[i].x, 0.5f) << "charged toward the hero, who stood to the right";
  }

  // A pause and resume inside the clip do not bring a second pack.
  director->Pause();
  director->Resume();
  Frames(2);
  // The pack is sent once per clip: a resume that sent it again, as a burst clip does, would leave
  // 40.
  EXPECT_EQ(Living(), 20u);
}

TEST_F(WaveTracksTest, ARetargetingHordeHomesOnTheHeroThenLocksOntoTheRecordedDirection) {
  struct Case {
    const char* name;
    bool useFormPhase;
    double chargeStart;  // clip time the charge begins
  };
  for (const Case& c : {Case{"after forming", true, 0.8}, Case{"at once", false, 0.0}}) {
    SCOPED_TRACE(c.name);
    spawner->KillEveryEnemy();
    // The previous case leaves the hero at -30, and the directions checked below assume a hero at
    // the origin when the pack spawns.
    player->GetTransform().SetPosition({0, 0, 0});
    Play(std::string(R"({"type": "HordeWave", "start": 0, "duration": 30, "fields": {"enemyCount": 6,
         "moveStyle": "RetargetThenLock", "lockAfter": 0.5, "directionMode": "Fixed", "fixedDirection": "Top",
         "useFormPhase": )") +
         (c.useFormPhase ? "true" : "false") + "}}");
    Frames(1);
    auto* horde = Behaviour<Waves::HordeWaveBehavior>();
    ASSERT_EQ(horde->Enemies().size(), 6u);
    // Without a formation the charge begins at the spawn, so the directions are already recorded.
    // The tolerance is wider because the enemies may have moved for a frame since.
    if (!c.useFormPhase) {
      for (const auto& move : horde->Enemies()) {
        const Vec2 to = Vec2{0, 0} - move.enemy.Get()->Position2D();
        const float length = std::sqrt(to.x * to.x + to.y * to.y);
        EXPECT_NEAR(move.dir.x, to.x / length, 1e-2f) << "recorded at spawn, toward the hero";
        EXPECT_NEAR(move.dir.y, to.y / length, 1e-2f) << "recorded at spawn, toward the hero";
      }
    }
    // 0.1 s into the charge is inside the 0.5 s of homing, so the recorded directions and the
    // homing ones can still be told apart.
    StepTo(c.chargeStart + 0.1);
    ASSERT_EQ(horde->Phase(), Waves::HordePhase::Charge);
    std::vector<Vec2> recorded;
    for (const auto& move : horde->Enemies()) recorded.push_back(move.dir);
    // Homing: toward where the hero is now.
    player->GetTransform().SetPosition({-30, 0, 0});
    // One frame lets the horde see the hero's new place. The recorded directions point at the
    // origin, so only live homing can match the check below.
    Frames(1);
    for (const auto& move : horde->Enemies()) {
      const Vec2 to = Vec2{-30, 0} - move.enemy.Get()->Position2D();
      const float length = std::sqrt(to.x * to.x + to.y * to.y);
      EXPECT_NEAR(move.enemy.Get()->OverrideDirection.x, to.x / length, 1e-3f);
    }
    // Locked: back on the direction recorded when the charge began, not re-recorded.
    StepTo(c.chargeStart + 0.6);
    // 0.6 s into the charge is past lockAfter. The enemies must go back to the direction of the
    // charge's start, toward the origin, although the hero stands at -30.
    for (size_t i = 0; i < horde->Enemies().size(); ++i) {
      EXPECT_EQ(horde->Enemies()[i].dir.x, recorded[i].x);
      EXPECT_EQ(horde->Enemies()[i].enemy.Get()->OverrideDirection.x, recorded[i].x);
      EXPECT_EQ(horde->Enemies()[i].enemy.Get()->OverrideDirection.y, recorded[i].y);
    }
    director->Stop();
  }
}

TEST_F(WaveTracksTest, ACircularHordeComesFromAllAroundAndFormsAroundTheHero) {
  // Without jitter each enemy starts at the same distance, so 8 can be checked for every one of
  // them.
  Play(R"({"type": "HordeWave", "start": 0, "duration": 30, "fields": {"enemyCount": 40, "directionMode": "Circular",
          "radiusJitter": 0}})");
  Frames(1);
  auto* horde = Behaviour<Waves::HordeWaveBehavior>();
  ASSERT_EQ(horde->Enemies().size(), 40u);
  // The pack forms on the hero's own position, not 5 to one side of it as a fixed horde does.
  EXPECT_FLOAT_EQ(horde->FormPoint().x, 0.0f);
  int left = 0, right = 0;
  for (const auto& move : horde->Enemies()) {
    const Vec2 p = move.enemy.Get()->Position2D();
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 8.0f, 0.1f) << "h + 3 from the view's centre";
    (p.x < 0 ? left : right)++;
    // The formation axis is perpendicular to the spawn direction.
    EXPECT_NEAR(move.formOffset.x * p.x + move.formOffset.y * p.y, 0.0f, 0.05f);
  }
  // Loose on purpose: six of the 40 on each side are enough to show that the pack does not come
  // from one side.
  EXPECT_GT(left, 5);
  EXPECT_GT(right, 5);
}

TEST_F(WaveTracksTest, AHordeClipStartedInsideSendsItsPackOnce) {
  // A continued run saved 4 s into the horde's clip: the pack comes at once, forming anew.
  Play(R"({"type": "HordeWave", "start": 50, "duration": 10, "fields": {"enemyCount": 9}})", 54.0);
  Frames(1);
  auto* horde = Behaviour<Waves::HordeWaveBehavior>();
  EXPECT_TRUE(horde->Spawned());
  // The head is 4 s into the clip, well past the 0.8 s of forming, yet the pack is still forming:
  // that time runs from the spawn and not from the clip's start.
  EXPECT_EQ(horde->Phase(), Waves::HordePhase::Form);
  EXPECT_EQ(Living(), 9u);
  StepTo(59.9);
  EXPECT_EQ(horde->Phase(), Waves::HordePhase::Charge);
  EXPECT_EQ(Living(), 9u);
}

TEST_F(WaveTracksTest, AHordeAtTheCapKeepsWhatItGotAndStopsAsking) {
  spawner->enemiesCap = 7;
  // The count is far above the cap to show that the first refusal ends the asking. The horde lists
  // only the seven it got, with no empty entries for the ones refused.
  Play(R"({"type": "HordeWave", "start": 0, "duration": 30, "fields": {"enemyCount": 1000000}})");
  Frames(1);
  EXPECT_EQ(Behaviour<Waves::HordeWaveBehavior>()->Enemies().size(), 7u);
  EXPECT_EQ(Living(), 7u);
}

TEST_F(WaveTracksTest, AHordeDoesNotSteerAnEnemyThatDiedAndWasTakenBackFromThePool) {
  // Forming for 20 s keeps the horde steering toward its slots during the whole test, so a stale
  // entry would be written to on any frame after the resume.
  Play(R"({"type": "HordeWave", "start": 0, "duration": 30, "fields": {"enemyCount": 12, "formDuration": 20}})");
  Frames(1);
  auto* horde = Behaviour<Waves::HordeWaveBehavior>();
  ASSERT_EQ(horde->Enemies().size(), 12u);
  // A boss fight pauses the timeline, so the horde's steering rests while
  // one of its enemies dies, dissolves and is handed out again.
  director->Pause();
  EnemyBehavior* fallen = horde->Enemies()[3].enemy.Get();
  fallen->Kill();
  Seconds(1.0f);
  ASSERT_FALSE(fallen->GetGameObject().ActiveSelf());
  // Spawned straight from the spawner and not by the wave, so this life does not belong to the
  // horde although the object does.
  EnemyBehavior* again = spawner->Spawn(EnemyType::Bat, Vec2{6, 6});  // a new life of plain chasing
  ASSERT_EQ(again, fallen);
  // Zeroed so that any direction written by the old horde shows up in the checks below.
  again->OverrideDirection = {0, 0};
  director->Resume();
  Frames(5);
  EXPECT_FALSE(again->OverrideMovement);
  EXPECT_EQ(again->OverrideDirection.x, 0.0f);
  EXPECT_EQ(again->OverrideDirection.y, 0.0f) << "the old horde wrote its formation slot into a new life";
  // The entry is dropped even though its object is alive again: the horde has to tell the lives
  // apart, not just ask whether the enemy is alive.
  EXPECT_EQ(horde->Enemies().size(), 11u);
  const Vec2 p = again->Position2D();
  // (6, 6) lies √72 from the hero at the origin. A shorter distance shows the new life moving by
  // its own chase.
  EXPECT_LT(std::sqrt(p.x * p.x + p.y * p.y), std::sqrt(72.0f)) << "it chases the hero";
}

// ---------------------------------------------------------------- estimates and content

TEST(WaveEstimates, NamedNumbersForTheUnboundedAndTheHuge) {
  struct Case {
    const char* name;
    double value;
    int32_t expected;
  };
  // Converting a double outside the int32 range is undefined in C++, so these have to be sorted
  // out before the cast. An infinite value of either sign means "cannot tell", while a finite 1e20
  // is held at the highest int32.
  const Case cases[] = {
      {"truncated toward zero", 2.9, 2},
      {"negative toward zero", -2.9, -2},
      {"infinite", std::numeric_limits<double>::infinity(), INT32_MIN_VALUE},
      {"minus infinite", -std::numeric_limits<double>::infinity(), INT32_MIN_VALUE},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), INT32_MIN_VALUE},
      {"beyond int32", 1e20, INT32_MAX_VALUE},
      {"below int32", -1e20, INT32_MIN_VALUE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Waves::TruncatedEstimate(c.value), c.expected);
  }
}

TEST(WaveEstimates, EachClipKindEstimatesWhatItMayNeedAtOnce) {
  Waves::BurstWave burst;
  burst.enemiesCount = 5;
  // A burst asks for a fifth more than its count: 5 becomes 6, and 25 becomes 30 in the pool test.
  // For the highest int32 that no longer fits, so it is held there.
  EXPECT_EQ(burst.EnemiesCount(), 6);
  burst.enemiesCount = INT32_MAX_VALUE;
  EXPECT_EQ(burst.EnemiesCount(), INT32_MAX_VALUE) << "saturated, not wrapped";

  Waves::ContinuousWave continuous;
  continuous.continuousSpawnPerSecond = 2.0f;
  EXPECT_EQ(continuous.EnemiesCount(), INT32_MIN_VALUE) << "no nominal duration of its own";
  continuous.continuousSpawnPerSecond = 0.0f;
  EXPECT_EQ(continuous.EnemiesCount(), INT32_MIN_VALUE) << "0 × infinity";
  // Half of what the clip spawns over its length: 60 s at 2 a second is 120, so 60. For 7 s at 1 a
  // second the half is 3.5, cut to 3.
  EXPECT_EQ(Waves::ContinuousWave::Estimate(60.0, 2.0f), 60);
  EXPECT_EQ(Waves::ContinuousWave::Estimate(7.0, 1.0f), 3);

  Waves::MaintainWave maintain;
  maintain.enemiesCount = 7;
  EXPECT_EQ(maintain.EnemiesCount(), 7);
  Waves::HordeWave horde;
  EXPECT_EQ(horde.EnemiesCount(), 20);
}

TEST_F(WaveTracksTest, ThePoolsAreSizedFromTheLargestEstimatePerKind) {
  asset = Read(R"({"kind": "Timeline", "duration": 100, "tracks": [
    {"type": "WaveTrack", "fields": {"enemyType": "Bat"}, "clips": [
      {"type": "BurstWave", "start": 0, "duration": 10, "fields": {"enemiesCount": 25}},
      {"type": "MaintainWave", "start": 10, "duration": 10, "fields": {"enemiesCount": 12}}]},
    {"type": "WaveTrack", "fields": {"enemyType": "Bat"}, "clips": [
      {"type": "HordeWave", "start": 20, "duration": 10, "fields": {"enemyCount": 18}}]},
    {"type": "WaveTrack", "fields": {"enemyType": "Slime"}, "clips": [
      {"type": "ContinuousWave", "start": 0, "duration": 10}]},
    {"type": "WaveTrack", "fields": {"enemyType": "Eye"}}]})");
  ASSERT_TRUE(problems.empty());
  const auto largest = Waves::LargestWaveEstimates(*asset);
  // The largest of 30 (25 and a fifth), 12 and 18, taken across both Bat tracks and not added
  // together.
  EXPECT_EQ(largest.at(EnemyType::Bat), 30);
  EXPECT_EQ(largest.at(EnemyType::Slime), INT32_MIN_VALUE);
  EXPECT_EQ(largest.at(EnemyType::Eye), INT32_MIN_VALUE) << "a track without clips still names its kind";

  director = Make("Director")->AddComponent<Engine::PlayableDirector>();
  director->SetAsset(asset.get());
  // A second Init, now with a director whose timeline gives the estimates. The fixture's own Init
  // had none to read.
  spawner->Init(director);
  ASSERT_NE(spawner->PoolOf(EnemyType::Bat), nullptr);
  ASSERT_NE(spawner->PoolOf(EnemyType::Slime), nullptr);
  EXPECT_GE(spawner->PoolOf(EnemyType::Bat)->Count(), 30u);
  EXPECT_LE(spawner->PoolOf(EnemyType::Slime)->Count(), 2u) << "cannot tell: one preloaded";
  EXPECT_EQ(spawner->PoolOf(EnemyType::Eye), nullptr) << "a kind without data gets no pool";
}

TEST_F(WaveTracksTest, UnusableAuthoredNumbersAreReportedAndMadeSafe) {
  asset = Read(R"({"kind": "Timeline", "duration": 100, "tracks": [
    {"type": "WaveTrack", "fields": {"enemyType": "Bat"}, "clips": [
      {"type": "BurstWave", "start": 0, "duration": 10, "fields": {"enemiesCount": -4, "burstCount": -1}},
      {"type": "ContinuousWave", "start": 0, "duration": 10, "fields": {"continuousSpawnPerSecond": -2}},
      {"type": "MaintainWave", "start": 0, "duration": 10, "fields": {"enemiesCount": -9}},
      {"type": "HordeWave", "start": 0, "duration": 10, "fields": {"enemyCount": -20, "fixedDirection": 9}},
      {"type": "CameraControl", "start": 0, "duration": 10}]}]})");
  EXPECT_EQ(problems.size(), 7u) << "five negatives, a side out of range, a clip the track refuses";
  const auto& clips = asset->tracks[0]->clips;
  // The camera clip was refused and left out, while the four wave clips stay with their values
  // corrected. It was written last, so the indices of the others hold.
  ASSERT_EQ(clips.size(), 4u);
  for (const auto& clip : clips) {
    SCOPED_TRACE(std::string(clip->TypeName()));
    // Whatever was authored, an estimate here is either 0 or "cannot tell", so no negative count
    // reaches the pool sizes.
    EXPECT_EQ(static_cast<Waves::WaveAsset&>(*clip).EnemiesCount() == INT32_MIN_VALUE ||
                  static_cast<Waves::WaveAsset&>(*clip).EnemiesCount() == 0,
              true);
  }
  EXPECT_EQ(static_cast<Waves::ContinuousWave&>(*clips[1]).continuousSpawnPerSecond, 0.0f);
}

}  // namespace

namespace {

// What the stage's waves ask for in [from, to): bursts and continuous clips
// by their spawns, maintain clips by their count at every second they hold it.
double AskedFor(const Engine::TimelineAsset& timeline, double from, double to) {
  double asked = 0.0;
  std::vector<Waves::WaveTrack*> tracks;
  timeline.TracksOfType(tracks);
  for (const Waves::WaveTrack* track : tracks) {
    for (const auto& clip : track->clips) {
      const double overlap = std::max(0.0, std::min(to, clip->End()) - std::max(from, clip->start));
      // A burst clip is charged by the part of it inside the window: 4 bursts of 5 with half the
      // clip inside count as 10. The check keeps a clip of no length from dividing by zero.
      const double share = clip->duration > 0.0 ? overlap / clip->duration : 0.0;
      if (const auto* burst = dynamic_cast<const Waves::BurstWave*>(clip.get())) {
        asked += share * burst->enemiesCount * burst->burstCount;
      } else if (const auto* continuous = dynamic_cast<const Waves::ContinuousWave*>(clip.get())) {
        asked += overlap * continuous->continuousSpawnPerSecond;
      } else if (const auto* maintain = dynamic_cast<const Waves::MaintainWave*>(clip.get())) {
        asked += overlap * maintain->enemiesCount / 10.0;  // about one life in ten seconds each
      } else if (const auto* horde = dynamic_cast<const Waves::HordeWave*>(clip.get())) {
        // A horde comes all at once, so it counts in full in the window where its clip starts and
        // not at all in the next. One that starts at exactly 120 belongs to the second window.
        asked += clip->start >= from && clip->start < to ? horde->enemyCount : 0;
      }
    }
  }
  return asked;
}

TEST(ShippedStageWaves, StageZeroUsesEveryWaveKindAndGrowsHarder) {
  // This test has no fixture to do it, and the reader needs the clip and track types registered
  // before it meets their names.
  Testing::RegisterAllTypesOnce();
  std::vector<Engine::ContentProblem> problems;
  const std::string file = std::string(BRANNOCH_CONTENT_DIR) + "/stages/stage0_timeline.json";
  std::ifstream in(file);
  ASSERT_TRUE(in) << file;
  Engine::ReadContext ctx("stages/stage0_timeline.json", nullptr, &problems);
  const auto timeline = Engine::ReadTimeline(Engine::Json::parse(in), ctx);
  ASSERT_NE(timeline, nullptr);
  EXPECT_TRUE(problems.empty());
  // The loop over the two-minute windows below is written for this length.
  EXPECT_EQ(timeline->duration, 600.0);

  std::map<std::string_view, int> kinds;
  int overridden = 0;
  std::vector<Waves::WaveTrack*> tracks;
  timeline->TracksOfType(tracks);
  for (const Waves::WaveTrack* track : tracks) {
    for (const auto& clip : track->clips) {
      ++kinds[clip->TypeName()];
      EXPECT_LE(clip->End(), timeline->duration) << track->name;
      const Brannoch::WaveOverride& o = static_cast<const Waves::WaveAsset&>(*clip).waveOverride;
      // Counts clips and not settings: a clip that overrides both health and speed adds one.
      overridden += o.useDamageOverride || o.useHPOverride || o.useSpeedOverride || o.useDropOverride ? 1 : 0;
    }
  }
  EXPECT_GE(kinds["BurstWave"], 1);
  EXPECT_GE(kinds["ContinuousWave"], 1);
  EXPECT_GE(kinds["MaintainWave"], 1);
  EXPECT_GE(kinds["HordeWave"], 2);
  EXPECT_GE(overridden, 2);
  std::vector<Engine::TimelineTrack*> cameras;
  for (const auto& track : timeline->tracks) {
    if (track->TypeName() == "CameraTrack") cameras.push_back(track.get());
  }
  ASSERT_EQ(cameras.size(), 1u) << "the camera zooms stay";

  // Each two minutes asks for more than the two before.
  double previous = 0.0;
  // Five windows, starting at 0, 120, 240, 360 and 480. The first is compared with 0, so the stage
  // may not open empty.
  for (double from = 0.0; from < 600.0; from += 120.0) {
    SCOPED_TRACE(from);
    const double asked = AskedFor(*timeline, from, from + 120.0);
    EXPECT_GT(asked, previous);
    previous = asked;
  }
}

}  // namespace
