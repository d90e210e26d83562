// Pools of clones: pre-creation without waking the clones, first-free-wins,
// growth, giving back by deactivation, entities destroyed from outside,
// named pools, and pools whose clones outlive the scene.
#include <vector>

#include "game/services/pool/PoolComponent.h"
#include "game/services/pool/PoolObject.h"
#include "game/services/pool/PoolsManager.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using namespace Brannoch::Pool;

// Exercises typed pools, plain object pools and the manager of named pools on clones of one
// inactive template, using a component that counts its wake-ups and enables. The counters are
// static, shared by every clone and test, so the fixture zeroes them each time. A clone is free
// while its object is inactive: GetEntity activates the one it hands out, and an owner gives it
// back by deactivating it. Destroyed objects are gone only after a step, which is why the tests
// step before they check references.
class Counted : public Engine::Behaviour {
  ENGINE_COMPONENT(Counted)
 public:
  static inline int awakes = 0;
  static inline int enables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
};

class PoolTest : public Testing::WorldTest {
 protected:
  PoolTest() {
    Counted::awakes = 0;
    Counted::enables = 0;
    prefab = Make("Spark");
    prefab->AddComponent<Counted>();
    prefab->SetActive(false);  // a template stand-in: never live itself
    // The template was active while the component was added, so its own hooks may already have
    // counted. Zeroing here leaves only the clones' calls.
    Counted::awakes = 0;
    Counted::enables = 0;
  }
  Engine::GameObject* prefab = nullptr;
};

TEST_F(PoolTest, PreCreatesStartingSizePlusOneInactiveClonesWithoutWakingThem) {
  struct Case {
    int startingSize;
    size_t created;
  };
  // The number made is startingSize + 1 and stops at zero: 3 gives 4, 0 gives 1, and -3 gives
  // none.
  for (const Case c : {Case{3, 4}, Case{0, 1}, Case{-3, 0}}) {
    PoolComponent<Counted> pool("Sparks", *prefab, c.startingSize);
    EXPECT_EQ(pool.Count(), c.created) << c.startingSize;
    for (const auto& entity : pool.Entities()) EXPECT_FALSE(entity->GetGameObject().ActiveSelf());
    EXPECT_EQ(Counted::enables, 0) << "enable hooks wait until an entity is handed out";
  }
  PoolComponent<Counted> empty("Sparks", *prefab, -3);
  // A pool that starts empty is still usable: the first request clones the template on the spot.
  Counted* first = empty.GetEntity();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(empty.Count(), 1u);
  EXPECT_TRUE(first->GetGameObject().ActiveSelf());
  EXPECT_EQ(Counted::enables, 1);
  EXPECT_EQ(empty.hash, AbstractPool::NameHash("Sparks"));
}

TEST_F(PoolTest, HandsOutTheFirstFreeEntityAndGrowsWhenAllAreInUse) {
  PoolComponent<Counted> pool(*prefab, 1);
  ASSERT_EQ(pool.Count(), 2u);
  Counted* a = pool.GetEntity();
  Counted* b = pool.GetEntity();
  EXPECT_EQ(a, pool.Entities()[0].Get());
  EXPECT_EQ(b, pool.Entities()[1].Get());
  // Both clones are active, so this call has to make a third, which goes to the end of the list.
  Counted* c = pool.GetEntity();
  EXPECT_EQ(pool.Count(), 3u);
  EXPECT_EQ(c, pool.Entities()[2].Get());
  EXPECT_TRUE(c->GetGameObject().ActiveSelf());
  // An owner gives one back by deactivating it; it is the first free one again.
  a->GetGameObject().SetActive(false);
  EXPECT_EQ(pool.GetEntity(), a);
  EXPECT_EQ(pool.Count(), 3u);
}

TEST_F(PoolTest, EntitiesDestroyedFromOutsideAreDroppedAndTheRestKeepTheirOrder) {
  PoolObject pool("Chunks", *prefab, 4);
  ASSERT_EQ(pool.Count(), 5u);
  std::vector<Engine::GameObject*> before;
  for (const auto& e : pool.Entities()) before.push_back(e.Get());
  world->Destroy(before[2]);
  Step();  // gone for good now
  world->Destroy(before[0]);  // going at the end of this frame: already not to be handed out
  before[1]->SetActive(true);  // in use, so the walk has to go past the destroyed one
  before[3]->SetActive(true);
  Engine::GameObject* got = pool.GetEntity();
  // The walk drops 0, which is marked for destruction, passes 1 in use, drops 2, already gone,
  // passes 3 in use and stops at 4. That leaves 5 - 2 = 3 entries.
  EXPECT_EQ(got, before[4]);
  ASSERT_EQ(pool.Count(), 3u);
  EXPECT_EQ(pool.Entities()[0].Get(), before[1]);
  EXPECT_EQ(pool.Entities()[1].Get(), before[3]);
  EXPECT_EQ(pool.Entities()[2].Get(), before[4]);
}

TEST_F(PoolTest, DisableAllTakesEverythingBackAndDestroyStartsAfresh) {
  PoolComponent<Counted> pool(*prefab, 2);
  Counted* a = pool.GetEntity();
  pool.GetEntity();
  pool.DisableAllEntities();
  for (const auto& e : pool.Entities()) EXPECT_FALSE(e->GetGameObject().ActiveSelf());
  Engine::Ref<Counted> old = a;
  pool.Destroy();
  // The list is empty at once, although the clones themselves last until the step.
  EXPECT_EQ(pool.Count(), 0u);
  Step();
  EXPECT_FALSE(old.IsValid());
  Counted* fresh = pool.GetEntity();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->GetGameObject().ActiveSelf());
  // The pool kept its template, so it can clone again, but it makes one on request and not the
  // starting three.
  EXPECT_EQ(pool.Count(), 1u);
}

TEST_F(PoolTest, AMissingTemplateOrComponentIsLoggedAndYieldsNothing) {
  Engine::GameObject* plain = Make("Plain");
  PoolComponent<Counted> wrongKind("Wrong", *plain, 1);
  // Clones of a template without the component are not kept, so the pool stays empty instead of
  // holding null entries.
  EXPECT_EQ(wrongKind.Count(), 0u);
  EXPECT_EQ(wrongKind.GetEntity(), nullptr);
  EXPECT_GE(logs.Count("pool.missing_component"), 1);
  PoolObject orphan("Orphan", *plain, 0);
  world->Destroy(plain);
  Step();
  // The pool made one clone while the template was alive and could still hand it out. Emptying it
  // forces GetEntity to go back to the missing template.
  orphan.Destroy();
  EXPECT_EQ(orphan.GetEntity(), nullptr);
  EXPECT_EQ(logs.Count("pool.no_template"), 1);
}

TEST_F(PoolTest, ClonesMadeToSurviveSceneLoadsOutliveTheirScene) {
  // The last argument is what makes the clones survive; otherwise the two pools share the template
  // and the starting size.
  PoolComponent<Counted> kept("Kept", *prefab, 1, nullptr, true);
  PoolComponent<Counted> scenic("Scenic", *prefab, 1);
  Engine::Ref<Counted> keptEntity = kept.GetEntity();
  Engine::Ref<Counted> scenicEntity = scenic.GetEntity();
  world->UnloadScene(*world->ActiveScene());
  Step();
  EXPECT_TRUE(keptEntity.IsValid());
  EXPECT_FALSE(scenicEntity.IsValid());
  // Entity 0 is still in use, so this is the second of the two clones made at the start. The
  // template went with the scene, so the pool lives on what it already has.
  EXPECT_EQ(kept.GetEntity(), kept.Entities()[1].Get()) << "its free clone is still there to hand out";
  EXPECT_EQ(scenic.GetEntity(), nullptr) << "its clones and its template went with the scene";
  EXPECT_EQ(scenic.Count(), 0u);
}

TEST_F(PoolTest, NamedPoolsAreFoundByNameOrHashAndUnknownNamesGiveNothing) {
  Engine::GameObject* other = Make("Circle");
  other->SetActive(false);
  Engine::GameObject* host = Make("Pools");
  // Kept inactive until the list is filled in, because the manager reads preloadedPools when it
  // wakes.
  host->SetActive(false);
  auto* manager = host->AddComponent<PoolsManager>();
  manager->preloadedPools = {{"Warning Circle", other, 2}, {"Spark", prefab, 0}, {"Spark", prefab, 5}};
  host->SetActive(true);  // wakes: the pools are built now
  ASSERT_NE(manager->GetPool("Warning Circle"), nullptr);
  EXPECT_EQ(manager->GetPool("Warning Circle")->Count(), 3u);
  // Starting size 5 makes 6 clones; the earlier entry with 0 would have made 1.
  EXPECT_EQ(manager->GetPool(AbstractPool::NameHash("Spark"))->Count(), 6u) << "the later entry replaced the earlier";
  Engine::GameObject* circle = manager->GetEntity("Warning Circle");
  ASSERT_NE(circle, nullptr);
  EXPECT_TRUE(circle->ActiveSelf());
  EXPECT_NE(manager->GetEntity<Counted>("Spark"), nullptr);
  // Taken after the successful lookups, so anything logged from here on comes from the unknown
  // name. Callers get null and no message, and have to check for it.
  const int before = static_cast<int>(logs.Entries().size());
  EXPECT_EQ(manager->GetPool("Nope"), nullptr);
  EXPECT_EQ(manager->GetEntity("Nope"), nullptr);
  EXPECT_EQ(manager->GetEntity<Counted>("Nope"), nullptr);
  EXPECT_EQ(static_cast<int>(logs.Entries().size()), before) << "a missing pool is not an error";
}

}  // namespace
