// A rescue quest from its scroll to its chest, with stand-ins for its three
// screen pieces: the scroll opens the story, accepting (once) places the
// first target, each target freed runs off and brings the next, the last one
// leaves a chest; a lost tome put back in its pool at pickup is never moved
// or taken away by its escape, even when the pool hands the same object out
// as the next target; a stage without a quest drops no scroll.
#include <functional>
#include <string>
#include <vector>

#include "game/quests/IQuestWidgets.h"
#include "game/quests/QuestDrops.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "tests/fixtures/DropsWorld.h"

namespace {

using Brannoch::DropType;
using Game::Quests::QuestManager;
using Game::Quests::QuestStageConfig;

struct FakeDialog final : Game::Quests::IQuestDialog {
  std::string title, body;
  std::function<void()> accept;
  int shown = 0;
  void OverrideText(const std::string& t, const std::string& b) override {
    title = t;
    body = b;
  }
  void Show(std::function<void()> onAccept) override {
    ++shown;
    // Kept rather than run, so a test chooses when to accept and can do it twice. It stays set
    // after accepting, and IsOpen stays true with it.
    accept = std::move(onAccept);
  }
  bool IsOpen() const override { return accept != nullptr; }
  void Accept() override { accept(); }
};

struct FakeArrow final : Game::Quests::IQuestArrow {
  Engine::GameObject* target = nullptr;
  bool visible = false;
  void SetTarget(Engine::GameObject* t) override { target = t; }
  void Show() override { visible = true; }
  // The target is left set, so a hidden arrow can still point at an old object; check visible as
  // well.
  void Hide() override { visible = false; }
};

struct FakeProgress final : Game::Quests::IQuestProgress {
  // One entry a call, in order, so a repeated or missing update shows when the whole list is
  // compared.
  std::vector<std::string> shown;
  void ShowProgress(int32_t c, int32_t t) override { shown.push_back(std::to_string(c) + "/" + std::to_string(t)); }
  void ShowComplete(int32_t t) override { shown.push_back("done " + std::to_string(t)); }
  void Hide() override { shown.push_back("hidden"); }
};

class QuestTest : public Testing::DropsWorldTest {
 protected:
  QuestTest() {
    AddKind(DropType::QuestScroll, MakePrefab<Brannoch::QuestScrollDrop>("Scroll", [](auto&) {}), false);
    AddKind(DropType::RescueNpc, MakePrefab<Brannoch::RescueNpcDrop>("Villager", [](auto&) {}), false);
    AddKind(DropType::Object_Stage1, MakePrefab<Brannoch::LostTomeDrop>("Tome", [](auto&) {}), false);
    world->Services().Register<Game::Quests::IQuestDialog>(dialog);
    world->Services().Register<Game::Quests::IQuestArrow>(arrow);
    world->Services().Register<Game::Quests::IQuestProgress>(progress);
    drops->Init();
  }
  template <class T>
  int Lying() {
    std::vector<T*> all;
    world->FindObjectsOfType(all, false);
    int active = 0;
    // A drop switched off, by itself or through a parent, does not count as lying.
    for (T* drop : all) active += drop->GetGameObject().ActiveInHierarchy() ? 1 : 0;
    return active;
  }
  // The fakes are members of this class and are destroyed before the base fixture that holds the
  // world, so they are unregistered while they still exist.
  ~QuestTest() override {
    world->Services().Unregister<Game::Quests::IQuestDialog>(dialog);
    world->Services().Unregister<Game::Quests::IQuestArrow>(arrow);
    world->Services().Unregister<Game::Quests::IQuestProgress>(progress);
  }

  QuestManager* MakeQuest(int32_t rescues, std::vector<DropType> kinds, int32_t stageId = 0) {
    Engine::GameObject* object = Make("Quests");
    // Off while it is being filled in, so the manager and the spawner start with their settings in
    // place.
    object->SetActive(false);
    quests = object->AddComponent<QuestManager>();
    // Half a second, so the one-second steps in the tests outlast a target's run.
    quests->npcRunTime = 0.5f;
    QuestStageConfig config;
    config.stageId = stageId;
    config.title = "Lost in the woods";
    config.body = "Find them.";
    config.npcSpawnDistance = 6.0f;
    config.rescuesRequired = rescues;
    config.rescueDropTypes = std::move(kinds);
    quests->stageQuests.push_back(config);
    // Differs from npcSpawnDistance (6), so the distance checks can tell which setting placed the
    // scroll and which the villager.
    object->AddComponent<Game::Quests::QuestSpawner>()->spawnDistance = 5.0f;
    object->SetActive(true);
    Step(2);  // started, and the spawner has had its first frame
    return quests;
  }

  // What the hero's pickup does: the drop lands on the hero.
  void PickUp(Engine::GameObject& target) { target.GetComponent<Brannoch::DropBehavior>()->OnPickedUp(); }

  FakeDialog dialog;
  FakeArrow arrow;
  FakeProgress progress;
  QuestManager* quests = nullptr;
};

TEST_F(QuestTest, TheScrollTheStoryAndEachRescueInTurnEndInAChest) {
  MakeQuest(0, {});  // no count authored: one rescue
  EXPECT_EQ(dialog.title, "Lost in the woods");
  ASSERT_NE(arrow.target, nullptr) << "the arrow leads to the scroll";
  EXPECT_TRUE(arrow.visible);
  EXPECT_NEAR((arrow.target->GetTransform().Position() - player->GetTransform().Position()).Magnitude(), 5.0f, 1e-3f);

  PickUp(*arrow.target);
  EXPECT_FALSE(arrow.visible);
  ASSERT_EQ(dialog.shown, 1);
  dialog.accept();
  dialog.accept();  // a second press
  EXPECT_EQ(quests->TotalRescues(), 1);
  ASSERT_NE(arrow.target, nullptr);
  // Held here because the arrow may change once the villager is picked up, and the checks below
  // still need the object.
  Engine::GameObject* villager = arrow.target;
  EXPECT_NE(villager->GetComponent<Brannoch::RescueNpcDrop>(), nullptr);
  EXPECT_NEAR((villager->GetTransform().Position() - player->GetTransform().Position()).Magnitude(), 6.0f, 1e-3f);

  PickUp(*villager);
  PickUp(*villager);  // picked again in the same frame: once
  // Read before any step: a rescue counts at pickup, not when the run ends.
  EXPECT_EQ(quests->CompletedRescues(), 1);
  EXPECT_TRUE(villager->ActiveSelf()) << "a freed villager runs off first";
  StepSeconds(1.0f);
  EXPECT_FALSE(villager->ActiveSelf());
  EXPECT_TRUE(quests->QuestCompleted());
  // An exact match: a second "0/1" from the second press, or a further count from the double
  // pickup, would fail here.
  EXPECT_EQ(progress.shown, (std::vector<std::string>{"hidden", "0/1", "1/1", "1/1", "done 1"}));
  EXPECT_EQ(Lying<Brannoch::Drop::ChestDropBehavior>(), 1);
}

TEST_F(QuestTest, ALostTomeGoneAtPickupIsNeverTakenFromTheNextTarget) {
  MakeQuest(3, {DropType::Object_Stage1});
  PickUp(*arrow.target);
  dialog.accept();
  // The one-second step in each round is longer than the 0.5 s run. If the pool hands the same
  // tome out again, an escape still acting on it would have time to move it or switch it off
  // before the next round picks it up.
  for (int rescued = 1; rescued <= 3; ++rescued) {
    SCOPED_TRACE(rescued);
    ASSERT_NE(arrow.target, nullptr);
    Engine::GameObject* tome = arrow.target;
    ASSERT_NE(tome->GetComponent<Brannoch::LostTomeDrop>(), nullptr);
    PickUp(*tome);
    EXPECT_FALSE(tome->ActiveSelf()) << "a tome is gone at once";
    StepSeconds(1.0f);
    EXPECT_EQ(quests->CompletedRescues(), rescued);
  }
  EXPECT_TRUE(quests->QuestCompleted()) << "every tome placed again stayed placed until picked";
}

TEST_F(QuestTest, TheTargetsFollowTheAuthoredKindsAndTheLastRepeats) {
  MakeQuest(3, {DropType::RescueNpc, DropType::Object_Stage1});
  PickUp(*arrow.target);
  dialog.accept();
  std::vector<DropType> kinds;
  // Five is a stop for a quest that keeps placing targets; three are expected.
  while (arrow.visible && arrow.target != nullptr && kinds.size() < 5) {
    // Read before the pickup, which can put the object back in its pool.
    kinds.push_back(arrow.target->GetComponent<Brannoch::DropBehavior>()->GetDropType());
    PickUp(*arrow.target);
    StepSeconds(1.0f);
  }
  // Three rescues over two kinds: the first takes entry 0, the second entry 1, and the third, past
  // the end of the list, takes entry 1 again.
  EXPECT_EQ(kinds, (std::vector<DropType>{DropType::RescueNpc, DropType::Object_Stage1, DropType::Object_Stage1}));
}

TEST_F(QuestTest, AStageWithoutAQuestDropsNoScrollAndAcceptsNothing) {
  MakeQuest(1, {}, /*stageId=*/4);
  EXPECT_EQ(quests->ActiveQuest(), nullptr);
  EXPECT_EQ(arrow.target, nullptr);
  EXPECT_EQ(logs.Count("quest.progress"), 1);
  // Called directly, since without a scroll there is no dialog to accept; both calls must do
  // nothing when no quest is active.
  quests->OnQuestAccepted();
  quests->SpawnRescueNpc();
  EXPECT_EQ(Lying<Brannoch::QuestScrollDrop>() + Lying<Brannoch::RescueNpcDrop>(), 0);
  EXPECT_FALSE(quests->QuestAccepted());
}

TEST_F(QuestTest, ASecondManagerRemovesItselfAndTheFirstLeavesThePlaceFree) {
  QuestManager* first = MakeQuest(1, {});
  Engine::GameObject* other = Make("Second");
  // The pointer is not followed after the step, by which time this manager may be destroyed.
  auto* second = other->AddComponent<QuestManager>();
  Step();
  EXPECT_EQ(QuestManager::Of(*world), first);
  (void)second;
  Engine::Destroy(&first->GetGameObject());
  Step();
  EXPECT_EQ(QuestManager::Of(*world), nullptr);
  // If the first were still on record, this one would give way as the second did; finding it in
  // place shows that the record was cleared.
  auto* next = Make("Next Run")->AddComponent<QuestManager>();
  Step();
  EXPECT_EQ(QuestManager::Of(*world), next);
}

}  // namespace
