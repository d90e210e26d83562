// The run controller on a headless world with a real save manager and a
// director: where a run starts (fresh, continued into a boss fight, preset),
// how it ends (completed, failed, both at once), revives, and the stage
// records it is given that do not fit.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Text.h"
#include "game/core/RunStartTime.h"
#include "game/core/StageController.h"
#include "game/drops/DropManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/save/SaveKeys.h"
#include "game/save/SaveManager.h"
#include "game/save/StageSave.h"
#include "game/ui/UITimer.h"
#include "tests/fixtures/TempFolder.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Brannoch::RunOutcome;
using Brannoch::StageController;

// Stand-ins for the boss fight's timeline types: only their names matter here.
class NamedTrack final : public Engine::TimelineTrack {
 public:
  // Only a view of the name is kept, so the text must outlive the track; the callers pass literals
  // and constants.
  explicit NamedTrack(std::string_view typeName) : typeName_(typeName) {}
  std::string_view TypeName() const override { return typeName_; }

 private:
  std::string_view typeName_;
};

class NamedClip final : public Engine::TimelineClip {
 public:
  explicit NamedClip(std::string_view typeName) : typeName_(typeName) {}
  std::string_view TypeName() const override { return typeName_; }
  // The clip has nothing to run: the tests use its type name, start and duration alone.
  std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::TimelineTrack&) override { return nullptr; }

 private:
  std::string_view typeName_;
};

// Times are in seconds on the timeline, so a start of 180 and a duration of 60 cover 180 to 240.
// Clips stay in the order they are added, which need not be the order of their times.
void AddClip(Engine::TimelineTrack& track, std::string_view type, double start, double duration) {
  auto clip = std::make_unique<NamedClip>(type);
  clip->start = start;
  clip->duration = duration;
  track.clips.push_back(std::move(clip));
}

// The track lives on the heap, so the returned reference stays good when later calls make the
// vector grow. The boss test relies on this when it builds three tracks.
Engine::TimelineTrack& AddTrack(Engine::TimelineAsset& timeline, std::string_view type) {
  timeline.tracks.push_back(std::make_unique<NamedTrack>(type));
  return *timeline.tracks.back();
}

// A hero that counts its revives.
class CountingPlayer final : public Brannoch::PlayerBehavior {
  ENGINE_COMPONENT(CountingPlayer)

 public:
  int revives = 0;
  void SetDamage(float damage) { damage_ = damage; }
  // The real revive still runs after the count, so the hero comes back as in the game.
  void Revive() override {
    ++revives;
    PlayerBehavior::Revive();
  }
};

// Raises the hero's death from its Update in the frame it is told to, as the
// hero does when its death delay runs out.
class DiesOnCue final : public Engine::Behaviour {
  ENGINE_COMPONENT(DiesOnCue)

 public:
  Brannoch::PlayerBehavior* player = nullptr;
  bool dieThisFrame = false;
  // The flag drops before the event is raised, so one cue gives one death. The hero's HP is not
  // touched; only the event reaches the controller.
  void Update() override {
    if (!dieThisFrame) return;
    dieThisFrame = false;
    player->onPlayerDied.Raise();
  }
};

constexpr double STAGE_LENGTH = 10.0;  // seconds of every fixture stage's timeline

// A test writes the stage record, calls StartRun, drives the director or the hero, and reads the
// outcome. EndScene then clears the way for another run in the same test. The save manager, the
// record and the databases stay through all of it; only the run's objects are built anew.
class StageControllerTest : public Testing::WorldTest {
 protected:
  StageControllerTest() {
    Engine::Storage::SetPersistentDataPath(dir.Path());
    Engine::PreferenceStore::ResetDefault();
    Engine::GameObject* saveObject = Make("Save Manager");
    // Kept off until clearSave is set, so the manager wakes with the flag in place and every test
    // begins from an empty save. The data path already points at the temporary folder by then.
    saveObject->SetActive(false);
    saveManager = saveObject->AddComponent<Brannoch::Save::SaveManager>();
    saveManager->clearSave = true;
    saveObject->SetActive(true);
    stageSave = saveManager->GetSave<Brannoch::Save::StageSave>(Brannoch::Save::STAGE_SAVE_KEY);

    timeline.duration = STAGE_LENGTH;
    SetStageCount(5);
  }
  ~StageControllerTest() override {
    // The world belongs to the base class and would otherwise outlive this class's members. Its
    // objects refer to the timeline, the stages and the drop kinds, so it has to go first, and
    // while the data path still points at the temporary folder.
    world.reset();
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
  }

  // Replaces every record with a fresh one. All stages share the one fixture timeline, so a test
  // that changes its duration or adds tracks changes it for each of them.
  void SetStageCount(int count) {
    stages.stages.assign(static_cast<size_t>(count), {});
    for (auto& stage : stages.stages) stage.timeline = Engine::AssetRef<Engine::TimelineAsset>("fixture", &timeline);
  }

  // The game scene's run objects; the controller wakes last, as in the scene
  // file, and starts with the next frame.
  StageController* StartRun(const Brannoch::PresetData* preset = nullptr) {
    Engine::GameObject* directorObject = Make("Director");
    director = directorObject->AddComponent<Engine::PlayableDirector>();
    Engine::GameObject* playerObject = Make("Player");
    player = playerObject->AddComponent<CountingPlayer>();
    player->SetDamage(12.0f);
    world->Services().Register<Brannoch::PlayerBehavior>(*player);
    deathCue = playerObject->AddComponent<DiesOnCue>();
    deathCue->player = player;
    drops = Make("Drops")->AddComponent<Brannoch::DropManager>();
    drops->database = Engine::AssetRef<Brannoch::DropDatabase>("fixture drops", &dropKinds);
    Engine::GameObject* controllerObject = Make("Stage Controller");
    // Switched off while its references are filled in. The hero is already registered and the
    // drops have their database, so the controller finds everything ready when it wakes.
    controllerObject->SetActive(false);
    controller = controllerObject->AddComponent<StageController>();
    controller->database = Engine::AssetRef<Brannoch::StagesDatabase>("fixture stages", &stages);
    controller->director = director;
    controller->dropManager = drops;
    // Without a preset the field stays empty and the run takes its start from the stage record.
    if (preset != nullptr)
      controller->testingPreset =
          Engine::AssetRef<Brannoch::PresetData>("fixture preset", const_cast<Brannoch::PresetData*>(preset));
    controllerObject->SetActive(true);
    controller->onRunEnded.Add([this](RunOutcome outcome) { endings.push_back(outcome); });
    // The controller starts the director in this frame. The play head still stands exactly on the
    // start time afterwards, which lets the tests compare it without a tolerance.
    Step();
    return controller;
  }

  // Throws the run's objects away, as unloading the game scene does.
  void EndScene() {
    // The death cue is not listed because it sits on the hero's object and goes with it. The save
    // manager is left out on purpose of the next run, which reads the same record.
    for (Engine::Component* c : std::vector<Engine::Component*>{controller, director, player, drops}) {
      if (c != nullptr) world->Destroy(&c->GetGameObject());
    }
    Step();
    controller = nullptr;
    director = nullptr;
    player = nullptr;
    drops = nullptr;
    // Tests that loop over cases count endings per run, so none may carry over.
    endings.clear();
  }

  // Moves the play head to just before the end (the director holds it there
  // for one frame), so the next frame ends the timeline.
  void NearTheEnd() {
    // With the length of 10 s this is 9.999, and the frame after the held one carries the head
    // past the end. It suits only tests that keep that length: on a timeline of 600 s it would be
    // an ordinary moment.
    director->SetTime(STAGE_LENGTH - 0.001);
    Step();
  }

  float TimeScale() const { return world->GetTime().timeScale; }

  Testing::TempFolder dir;
  Brannoch::Save::SaveManager* saveManager = nullptr;
  Brannoch::Save::StageSave* stageSave = nullptr;
  Engine::TimelineAsset timeline;
  Brannoch::StagesDatabase stages;
  Engine::PlayableDirector* director = nullptr;
  CountingPlayer* player = nullptr;
  DiesOnCue* deathCue = nullptr;
  Brannoch::DropDatabase dropKinds;
  Brannoch::DropManager* drops = nullptr;
  StageController* controller = nullptr;
  // In the order they were raised; a run that is revived can add a second one.
  std::vector<RunOutcome> endings;
};

TEST_F(StageControllerTest, AContinuedRunStartsAtTheStartOfTheBossFightItWasLeftIn) {
  timeline.duration = 600.0;
  Engine::TimelineTrack& boss = AddTrack(timeline, Brannoch::BOSS_TRACK_TYPE_NAME);
  AddClip(boss, Brannoch::BOSS_CLIP_TYPE_NAME, 180.0, 60.0);
  AddClip(boss, "CameraControl", 300.0, 60.0);  // not a boss clip, though on a boss track
  Engine::TimelineTrack& waves = AddTrack(timeline, "WaveTrack");
  AddClip(waves, Brannoch::BOSS_CLIP_TYPE_NAME, 100.0, 50.0);  // a boss clip off a boss track
  Engine::TimelineTrack& laterBoss = AddTrack(timeline, Brannoch::BOSS_TRACK_TYPE_NAME);
  AddClip(laterBoss, Brannoch::BOSS_CLIP_TYPE_NAME, 170.0, 20.0);  // overlaps the first track's fight

  struct Case {
    const char* what;
    float saved;
    double expected;
  };
  // A fight counts from its first to its last second, both included, and only as a boss clip on a
  // boss track. Where fights overlap the earlier track wins: 184 lies in 180 to 240 and in 170 to
  // 190 and goes back to 180, while 175 lies in the second alone and goes back to 170.
  const Case cases[] = {
      {"a fresh run", 0.0f, 0.0},
      {"inside a fight", 184.0f, 180.0},
      {"on the fight's first second", 180.0f, 180.0},
      {"on the fight's last second", 240.0f, 180.0},
      {"just after the fight", 240.5f, 240.5},
      {"only in the later track's fight", 175.0f, 170.0},
      {"in a boss clip off a boss track", 120.0f, 120.0},
      {"in another clip on a boss track", 310.0f, 310.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stageSave->SetTime(c.saved);
    StartRun();
    EXPECT_DOUBLE_EQ(director->Time(), c.expected);
    EXPECT_EQ(director->State(), Engine::PlayState::Playing);
    // The record follows the timeline from the first frame on.
    EXPECT_FLOAT_EQ(stageSave->Time(), static_cast<float>(c.expected));
    EndScene();
  }
}

TEST_F(StageControllerTest, APresetStartsAtItsOwnTimeWhateverTheRecordHolds) {
  timeline.duration = 600.0;
  AddClip(AddTrack(timeline, Brannoch::BOSS_TRACK_TYPE_NAME), Brannoch::BOSS_CLIP_TYPE_NAME, 180.0, 60.0);
  Brannoch::PresetData preset;
  preset.startTime = 200.0f;  // inside the fight: a preset is taken as it is
  // The three possible answers differ, so the result names its source: 30 would be the record, 180
  // the start of the fight, and 200 is the preset.
  stageSave->SetTime(30.0f);
  StartRun(&preset);
  EXPECT_DOUBLE_EQ(director->Time(), 200.0);
}

TEST_F(StageControllerTest, TheRunStartsAtFullSpeedEvenWhenTheGameWasLeftStopped) {
  Engine::Time::SetTimeScale(0.0f);  // a stopped game that leaked out of the last run
  StartRun();
  EXPECT_EQ(TimeScale(), 1.0f);
  // At a time scale of 0 the head would not move at all. Asking for more than 1 s out of 1.5
  // leaves room for the first frames.
  StepSeconds(1.5f);
  EXPECT_GT(director->Time(), 1.0);
}

TEST_F(StageControllerTest, TheRecordKeepsTheTimelineTimeOnceASecondWhileTheRunPlays) {
  stageSave->SetTime(0.0f);
  StartRun();
  StepSeconds(2.5f);
  EXPECT_GE(stageSave->Time(), 2.0f);
  EXPECT_LE(stageSave->Time(), 2.5f);
  // Once the run has ended the record keeps its last second, not the rewound head.
  NearTheEnd();
  Step(3);
  ASSERT_EQ(controller->Outcome(), RunOutcome::Completed);
  // A record that followed the head back to 0 would fail here. There is no upper bound because the
  // jump to 9.999 may be recorded as well.
  EXPECT_GE(stageSave->Time(), 2.0f);
}

TEST_F(StageControllerTest, TheRunEndsOnceWithTheFirstEnding) {
  enum class Event { TimelineEnds, HeroDies, TimelineEndsThenHeroDies, HeroDiesAsTimelineEnds, ControllerOff };
  struct Case {
    const char* what;
    Event event;
    std::vector<RunOutcome> endings;
    float timeScale;
    // Also decides the save file: an ended run clears the playing flag and writes its save, a run
    // that goes on does neither.
    bool stillPlaying;
  };
  const Case cases[] = {
      {"the timeline ends", Event::TimelineEnds, {RunOutcome::Completed}, 0.0f, false},
      {"the hero dies", Event::HeroDies, {RunOutcome::Failed}, 0.0f, false},
      // The hero's HP reached 0 and the timeline ended within the death delay.
      {"the timeline ends, then the hero's death arrives",
       Event::TimelineEndsThenHeroDies,
       {RunOutcome::Completed},
       0.0f,
       false},
      // The death stops the game in Update; the timeline still moves by that frame's time.
      {"the hero dies in the frame the timeline ends",
       Event::HeroDiesAsTimelineEnds,
       {RunOutcome::Failed},
       0.0f,
       false},
      {"the timeline ends under a switched-off controller", Event::ControllerOff, {}, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stageSave->SetIsPlaying(true);
    stageSave->SetSelectedStageId(1);
    stageSave->SetMaxReachedStageId(1);
    stageSave->SetTime(0.0f);
    StartRun();
    // Removed after the start, so a file found at the end of the case was written by the ending
    // and not by the setup or an earlier case. Removing a file that is not there is no error.
    std::filesystem::remove(dir.File(std::string(Brannoch::Save::SaveManager::SAVE_FILE_NAME)));
    switch (c.event) {
      case Event::TimelineEnds:
        NearTheEnd();
        Step();
        break;
      case Event::HeroDies:
        player->onPlayerDied.Raise();
        break;
      case Event::TimelineEndsThenHeroDies:
        NearTheEnd();
        Step();
        player->onPlayerDied.Raise();
        break;
      case Event::HeroDiesAsTimelineEnds:
        NearTheEnd();
        // Set only after NearTheEnd has used up the held frame, so the death falls in the very
        // frame that passes the end. Set earlier, it would fire one frame too soon and the two
        // endings would not meet.
        deathCue->dieThisFrame = true;
        Step();
        EXPECT_EQ(director->State(), Engine::PlayState::Stopped) << "the timeline did end in that frame";
        break;
      case Event::ControllerOff:
        // Switched off before the end comes near: the director plays on by itself, and nobody
        // turns its end into an outcome.
        controller->GetGameObject().SetActive(false);
        NearTheEnd();
        Step();
        break;
    }
    // A few more frames give a second, unwanted ending the chance to show itself.
    Step(3);
    EXPECT_EQ(endings, c.endings);
    const RunOutcome outcome = c.endings.empty() ? RunOutcome::Running : c.endings.front();
    EXPECT_EQ(controller->Outcome(), outcome);
    EXPECT_EQ(TimeScale(), c.timeScale);
    EXPECT_EQ(stageSave->IsPlaying(), c.stillPlaying);
    // Stage 1 is both selected and the highest reached, so completing it opens stage 2 and a
    // failure leaves the record at 1.
    EXPECT_EQ(stageSave->MaxReachedStageId(), outcome == RunOutcome::Completed ? 2 : 1);
    // An ended run asked for its save, and it was written.
    EXPECT_EQ(std::filesystem::exists(dir.File(std::string(Brannoch::Save::SaveManager::SAVE_FILE_NAME))),
              !c.stillPlaying);
    EndScene();
  }
}

TEST_F(StageControllerTest, CompletingAStageUnlocksTheNextOneOnly) {
  struct Case {
    int selected;
    int maxReached;
    // The higher of the old record and the stage after the selected one, held to the last stage.
    // Selected 2 with 2 reached gives 3; selected 4 would give 5 and stays at 4; selected 0 with 3
    // reached keeps 3.
    int expected;
  };
  // Five stages: 0..4.
  const Case cases[] = {{2, 2, 3}, {2, 3, 3}, {4, 4, 4}, {0, 3, 3}, {3, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("selected " + std::to_string(c.selected) + ", max reached " + std::to_string(c.maxReached));
    stageSave->SetSelectedStageId(c.selected);
    stageSave->SetMaxReachedStageId(c.maxReached);
    StartRun();
    NearTheEnd();
    Step(2);
    ASSERT_EQ(controller->Outcome(), RunOutcome::Completed);
    EXPECT_EQ(stageSave->MaxReachedStageId(), c.expected);
    EndScene();
  }
}

TEST_F(StageControllerTest, ARevivedRunPlaysOnAtFullSpeedAndCanStillBeCompleted) {
  stageSave->SetIsPlaying(true);
  StartRun();
  StageController::ResurrectPlayer();  // nothing has failed yet
  EXPECT_EQ(player->revives, 0);
  EXPECT_EQ(logs.Count("stage.revive_without_failure"), 1);

  player->onPlayerDied.Raise();
  ASSERT_EQ(controller->Outcome(), RunOutcome::Failed);
  // Read after the death, so the ten frames that follow must leave it exactly as it is.
  const double diedAt = director->Time();
  Step(10);
  EXPECT_DOUBLE_EQ(director->Time(), diedAt) << "the failed screen stops the game";

  StageController::ResurrectPlayer();
  EXPECT_EQ(player->revives, 1);
  EXPECT_EQ(controller->Outcome(), RunOutcome::Running);
  EXPECT_EQ(TimeScale(), 1.0f);
  EXPECT_FALSE(stageSave->IsPlaying()) << "a revive does not make the run continuable again";
  StepSeconds(1.0f);
  EXPECT_GT(director->Time(), diedAt);

  NearTheEnd();
  Step(2);
  // The revive puts the run back to Running, which is why a second ending can be raised at all.
  EXPECT_EQ(endings, (std::vector<RunOutcome>{RunOutcome::Failed, RunOutcome::Completed}));
  StageController::ResurrectPlayer();  // a completed run is not revived
  EXPECT_EQ(player->revives, 1);
  EXPECT_EQ(controller->Outcome(), RunOutcome::Completed);
}

TEST_F(StageControllerTest, ASelectedStageOutsideTheDatabasePlaysStageZeroAndWritesItBack) {
  SetStageCount(2);
  Engine::TimelineAsset firstTimeline;
  firstTimeline.duration = 30.0;
  // Stage 0 gets a timeline of its own. With the shared one, the director's asset could not show
  // which stage was chosen.
  stages.stages[0].timeline = Engine::AssetRef<Engine::TimelineAsset>("first", &firstTimeline);
  // With two stages, 2 is the first id past the end, 7 lies far beyond it and -1 below the start.
  for (const int selected : {2, 7, -1}) {
    SCOPED_TRACE(selected);
    logs.Clear();
    stageSave->SetSelectedStageId(selected);
    StartRun();
    EXPECT_EQ(logs.Count("stage.id_out_of_range"), 1);
    EXPECT_EQ(stageSave->SelectedStageId(), 0);
    EXPECT_EQ(StageController::CurrentStageId(), 0);
    EXPECT_EQ(StageController::Stage(), &stages.stages[0]);
    EXPECT_EQ(director->Asset(), &firstTimeline);
    EXPECT_EQ(director->State(), Engine::PlayState::Playing);
    EndScene();
  }
}

TEST_F(StageControllerTest, AStageWithoutATimelineOrNoStageAtAllPlaysNothing) {
  struct Case {
    const char* what;
    int stageCount;
    const char* logId;
  };
  const Case cases[] = {{"a stage without a timeline", 1, "stage.no_timeline"},
                        {"an empty stages database", 0, "stage.no_stages"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logs.Clear();
    SetStageCount(c.stageCount);
    // SetStageCount has just given each stage the fixture timeline, so it is taken away again
    // here. With an empty database the loop does nothing.
    for (auto& stage : stages.stages) stage.timeline = {};
    stageSave->SetSelectedStageId(0);
    StartRun();
    EXPECT_EQ(logs.Count(c.logId), 1);
    EXPECT_EQ(director->State(), Engine::PlayState::Stopped);
    EXPECT_EQ(director->Asset(), nullptr);
    StepSeconds(1.0f);
    // Having no timeline is not an ending: the run neither completes nor fails.
    EXPECT_EQ(controller->Outcome(), RunOutcome::Running);
    EXPECT_TRUE(endings.empty());
    EndScene();
  }
}

TEST_F(StageControllerTest, TheLastStageOutlivesTheGameSceneAndTheRegistryEmptiesWithIt) {
  stageSave->SetSelectedStageId(3);
  StartRun();
  EXPECT_EQ(StageController::Instance(), controller);
  EXPECT_EQ(StageController::Director(), director);
  EXPECT_EQ(StageController::CurrentStageId(), 3);
  EndScene();
  EXPECT_EQ(StageController::Instance(), nullptr);
  EXPECT_EQ(StageController::Director(), nullptr);
  // The stage is a record in the database and not an object of the scene, so it can still be asked
  // for once the controller is gone.
  EXPECT_EQ(StageController::Stage(), &stages.stages[3]);
}

TEST_F(StageControllerTest, TheRunReadiesItsDropsSoTheFirstKillCanDropAGem) {
  StartRun();
  EXPECT_EQ(StageController::Drops(), drops);
  // StartRun only hands the drop manager its database, so the initialising is the controller's
  // work.
  EXPECT_TRUE(drops->IsInitialized());
  EndScene();
  EXPECT_EQ(StageController::Drops(), nullptr);
}

TEST_F(StageControllerTest, WithoutAResultScreenAFinishedRunLeavesForTheMenuAfterAWhile) {
  StartRun();
  NearTheEnd();
  Step();
  ASSERT_EQ(controller->Outcome(), RunOutcome::Completed);
  EXPECT_EQ(logs.Count("stage.no_result_screen"), 1) << "a scene authored without its screen is told";
  // Half a second short of the delay, and the next wait ends half a second past it. Game time
  // stands still here, so a delay counted in it would never run out.
  StepSeconds(StageController::NO_RESULT_SCREEN_MENU_DELAY - 0.5f);
  EXPECT_EQ(TimeScale(), 0.0f) << "the finished run holds on real time";
  StepSeconds(1.0f);
  EXPECT_EQ(TimeScale(), 1.0f) << "the menu is never reached with the game stopped";
}

TEST_F(StageControllerTest, TheClockShowsWholeSecondsAndRewritesOnlyWhenTheyChange) {
  // Long enough for the jumps to 75 s and beyond; at the usual 10 s they would end the run.
  timeline.duration = 600.0;
  StartRun();
  Engine::GameObject* clock = Make("Timer");
  clock->SetActive(false);
  auto* text = clock->AddComponent<Engine::UI::Text>();
  clock->AddComponent<Brannoch::UI::UITimer>()->timerText = text;
  clock->SetActive(true);
  // 75.4 s is one minute and 15.4 s, shown without its fraction as 01:15. At 75.9 the whole second
  // is still 75, and 76.0 is the first time that asks for new text.
  director->SetTime(75.4);
  Step();
  EXPECT_EQ(text->GetText(), "01:15");
  // Foreign text serves as a probe: any write by the timer would replace it, even with the same
  // digits.
  text->SetText("written by someone else");
  director->SetTime(75.9);
  Step();
  EXPECT_EQ(text->GetText(), "written by someone else") << "the same second is not written again";
  director->SetTime(76.0);
  Step();
  EXPECT_EQ(text->GetText(), "01:16");
}

}  // namespace
