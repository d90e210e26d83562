// The crab against a hero standing still: its walk's choice of a point near
// the hero, which always ends; the five-armed star of spikes reaching one
// unit past the hero (three at the least), turned 24 degrees each wave; a
// spike's warning circle, held only while it plays; the burrowed chase,
// untouchable and at its own speed; and a death that leaves no spike out,
// no flag set and nothing growing afterwards.
#include <cmath>
#include <vector>

#include "game/bosses/crab/CrabBehavior.h"
#include "game/bosses/crab/CrabEventsHandler.h"
#include "game/bosses/crab/EarthSpikeBehavior.h"
#include "game/bosses/crab/SpikeStar.h"
#include "tests/fixtures/CrabWaspKit.h"

namespace {

using Brannoch::Enemy::CrabBehavior;
using Brannoch::Enemy::EarthSpikeBehavior;
using Move = CrabBehavior::Move;
namespace SpikeStar = Brannoch::Enemy::SpikeStar;

// ---------------------------------------------------------------- the walk's point

TEST(CrabWalkPointTest, TakesTheFirstPointNearTheHeroOrAfterItsTriesTheNearestSeen) {
  struct Case {
    const char* name;
    std::vector<Engine::Vec2> samples;  // handed out in turn, the last one repeated
    Engine::Vec2 expected;
    int expectedAsked;
  };
  const Engine::Vec2 hero{0.0f, 0.0f};
  const std::vector<Case> cases = {
      {"the first near one", {{5, 0}, {1.5f, 0}, {0.5f, 0}}, {1.5f, 0}, 2},
      {"at once", {{0, 1}}, {0, 1}, 1},
      // An arena whose every point is far from a hero pressed outside it:
      // it stops after its tries with the nearest.
      {"none near", {{9, 0}, {4, 0}, {7, 0}, {5, 0}}, {4, 0}, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int asked = 0;
    const Engine::Vec2 got = SpikeStar::PointNear(
        [&] { return c.samples[std::min<size_t>(static_cast<size_t>(asked++), c.samples.size() - 1)]; }, hero, 2.0f,
        CrabBehavior::WALK_TRIES);
    EXPECT_FLOAT_EQ(got.x, c.expected.x);
    EXPECT_FLOAT_EQ(got.y, c.expected.y);
    EXPECT_EQ(asked, c.expectedAsked);
  }
}

// ---------------------------------------------------------------- the crab

class CrabTest : public Testing::CrabWaspWorldTest {
 protected:
  // A spike template: the spike and its collider on the root, its look on a child.
  Engine::GameObject* MakeSpikeTemplate() {
    Engine::GameObject* root = Make("Spike");
    root->SetActive(false);
    root->SetLayer(9);
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.25f;
    collider->isTrigger = true;
    Engine::GameObject* look = Make("Look");
    look->GetTransform().SetParent(&root->GetTransform());
    auto* spike = root->AddComponent<EarthSpikeBehavior>();
    spike->speed = 0.0f;
    spike->lifetime = 0.0f;
    spike->hideOnHit = false;
    spike->visuals = look->AddComponent<Engine::SpriteRenderer>();
    spike->spikeCollider = collider;
    return root;
  }

  // The crab `distance` units right of the hero, its claw at its root.
  CrabBehavior* MakeCrab(float distance, float speed = 0.0f) {
    hero = MakePlayer();
    MakeSpawner();
    MakeWarningPool();
    Engine::GameObject* root = Make("Crab");
    root->SetActive(false);
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.3f;
    collider->isTrigger = true;
    Engine::GameObject* body = Make("Body");
    body->GetTransform().SetParent(&root->GetTransform());
    Engine::GameObject* claw = Make("Claw");
    claw->GetTransform().SetParent(&root->GetTransform());
    auto* crab = root->AddComponent<CrabBehavior>();
    crab->enemyCollider = collider;
    crab->spriteRenderer = body->AddComponent<Engine::SpriteRenderer>();
    crab->animator = AddAnimator(*body, {"Is Burrowed", "Is Charging"});
    crab->enemyAnimator = crab->animator;
    crab->spikePrefab = MakeSpikeTemplate();
    crab->spikeStartPoint = &claw->GetTransform();
    crab->hp = 500.0f;
    crab->speed = speed;
    crab->spikeSpeed = 10.0f;
    crab->timeBetweenSpikes = 0.05f;
    crab->spikeDamage = 4.0f;
    root->GetTransform().SetPosition({distance, 0.0f, 0.0f});
    root->SetActive(true);
    spawner->AddBoss(*crab);
    crab->Play();
    return crab;
  }

  // Frames until the crab is at `move` (at most `seconds`); false if it never got there.
  bool RunUntil(CrabBehavior& crab, Move move, float seconds = 20.0f) {
    for (int i = 0; i < static_cast<int>(seconds / DT) && crab.CurrentMove() != move; ++i) Frames(1);
    return crab.CurrentMove() == move;
  }

  static float AngleOf(Engine::Vec2 v) { return std::atan2(v.y, v.x) * 57.2957795f; }
};

TEST_F(CrabTest, ItsSpikeArmsReachOnePastTheHeroAndNeverShorterThanThree) {
  struct Case {
    float distance;
    float reach;
  };
  for (const Case& c : {Case{5.0f, 6.0f}, Case{1.0f, 3.0f}}) {
    SCOPED_TRACE(c.distance);
    EXPECT_FLOAT_EQ(SpikeStar::ArmReach({c.distance, 0.0f}, {}), c.reach);
  }
  // In play: with the crab still five units off, its first wave's arms grow to six.
  CrabBehavior* crab = MakeCrab(5.0f);
  ASSERT_TRUE(RunUntil(*crab, Move::Spiking, 1.0f)) << "no arena: the walk ends where it stands";
  float longest = 0.0f;
  while (crab->Wave() == 0 && crab->CurrentMove() == Move::Spiking) {
    longest = std::max(longest, crab->ArmLength());
    Frames(1);
  }
  EXPECT_NEAR(longest, 6.0f, 1e-3f);
}

TEST_F(CrabTest, EachWavesStarIsTurnedTwentyFourDegreesFromTheLast) {
  CrabBehavior* crab = MakeCrab(4.0f);
  ASSERT_TRUE(RunUntil(*crab, Move::Spiking, 1.0f));
  // Every spike placed, by wave, as an angle around that wave's start.
  std::vector<std::vector<float>> angles(3);
  std::vector<const EarthSpikeBehavior*> seen;
  while (crab->CurrentMove() == Move::Spiking) {
    for (const auto& ref : crab->Spikes()) {
      const EarthSpikeBehavior* spike = ref.Get();
      if (spike == nullptr || std::find(seen.begin(), seen.end(), spike) != seen.end()) continue;
      seen.push_back(spike);
      const Engine::Vec2 d = spike->GetTransform().Position().XY() - crab->WaveStart();
      angles[static_cast<size_t>(crab->Wave())].push_back(AngleOf(d));
    }
    Frames(1);
    // A hidden spike is back in the pool and may be placed again later.
    std::erase_if(seen, [](const EarthSpikeBehavior* s) { return !s->GetGameObject().ActiveSelf(); });
  }
  for (int wave = 0; wave < 3; ++wave) {
    SCOPED_TRACE(wave);
    ASSERT_GE(angles[static_cast<size_t>(wave)].size(), 10u) << "two rings at least";
    for (float angle : angles[static_cast<size_t>(wave)]) {
      // Straight up is 90 degrees; the arms are 72 apart, turned 24 a wave.
      const float fromArm = std::fmod(angle - 90.0f - 24.0f * static_cast<float>(wave) + 720.0f, 72.0f);
      EXPECT_TRUE(fromArm < 0.01f || fromArm > 71.99f) << angle;
    }
  }
}

TEST_F(CrabTest, ASpikeShowsAfterItsCircleAndForgetsTheCircleOnceItHasFinished) {
  hero = MakePlayer();
  MakeWarningPool(1);
  Engine::GameObject* object = world->Instantiate(*MakeSpikeTemplate());
  object->SetActive(true);
  auto* spike = object->GetComponent<EarthSpikeBehavior>();
  spike->Spawn(0.0f);
  const Brannoch::WarningCircleBehavior* circle = spike->WarningCircle();
  ASSERT_NE(circle, nullptr);
  EXPECT_FALSE(spike->IsOut()) << "the circle warns first";
  Seconds(0.7f);  // grown in 0.3 s, held 0.3 s
  EXPECT_TRUE(spike->IsOut());
  EXPECT_EQ(spike->WarningCircle(), nullptr) << "the finished circle is the pool's again";

  // The same circle, someone else's now: clearing the spike leaves it be.
  auto* again = pools->GetEntity<Brannoch::WarningCircleBehavior>(Brannoch::WarningCircleBehavior::POOL_NAME);
  ASSERT_EQ(again, circle) << "the pool hands the first free one";
  again->Play(1.0f, 0.3f, 5.0f);
  spike->Clear();
  EXPECT_FALSE(spike->GetGameObject().ActiveSelf());
  EXPECT_TRUE(again->GetGameObject().ActiveSelf());

  // Cleared while its circle still plays, it takes the circle with it.
  spike->GetGameObject().SetActive(true);
  spike->Spawn(0.0f);
  const Brannoch::WarningCircleBehavior* mine = spike->WarningCircle();
  ASSERT_NE(mine, nullptr);
  spike->Clear();
  EXPECT_FALSE(mine->GetGameObject().ActiveSelf());
}

TEST_F(CrabTest, AnOutSpikeHurtsTheHeroByItsDamageOnTouch) {
  StartStage(1.0f, 2.0f);
  CrabBehavior* crab = MakeCrab(3.0f);
  ASSERT_TRUE(RunUntil(*crab, Move::Spiking, 1.0f));
  // Wait for the first spike to come out, then stand on it.
  const EarthSpikeBehavior* out = nullptr;
  for (int i = 0; i < 100 && out == nullptr; ++i) {
    Frames(1);
    for (const auto& ref : crab->Spikes()) {
      if (ref.Get() != nullptr && ref->IsOut()) out = ref.Get();
    }
  }
  ASSERT_NE(out, nullptr);
  EXPECT_FLOAT_EQ(out->Damage(), 4.0f * 2.0f) << "spikeDamage times the stage's enemy damage";
  const float before = HeroHP();
  hero->CheckTriggerEnter2D(*out->spikeCollider.Get());
  EXPECT_FLOAT_EQ(HeroHP(), before - 8.0f);
}

TEST_F(CrabTest, BurrowedItTakesNoHitsAndChasesAtItsOwnSpeedThenWalksAtItsOld) {
  CrabBehavior* crab = MakeCrab(3.0f, 1.5f);
  crab->burrowedMoveSpeed = 3.5f;
  ASSERT_TRUE(RunUntil(*crab, Move::Burrowed));
  const float hp = crab->HP();
  crab->TakeDamage(50.0f, Brannoch::AbilityType::MagicRune);
  EXPECT_FLOAT_EQ(crab->HP(), hp) << "the hit is ignored";
  EXPECT_FLOAT_EQ(crab->Speed(), 3.5f);
  EXPECT_TRUE(crab->IsMoving);
  EXPECT_TRUE(crab->animator->GetBool("Is Burrowed"));
  ASSERT_TRUE(RunUntil(*crab, Move::Surfacing, 5.0f));
  EXPECT_FLOAT_EQ(crab->Speed(), 1.5f);
  crab->TakeDamage(50.0f);
  EXPECT_FLOAT_EQ(crab->HP(), hp - 50.0f);
  EXPECT_FALSE(crab->animator->GetBool("Is Burrowed"));
}

TEST_F(CrabTest, DeathPutsEverySpikeAwayResetsItsFlagsAndGrowsNothingMore) {
  CrabBehavior* crab = MakeCrab(4.0f);
  ASSERT_TRUE(RunUntil(*crab, Move::Spiking, 1.0f));
  Seconds(0.5f);
  ASSERT_FALSE(crab->Spikes().empty());
  std::vector<Engine::Ref<EarthSpikeBehavior>> placed = crab->Spikes();
  EXPECT_TRUE(crab->animator->GetBool("Is Charging"));
  crab->hitParticle = crab->GetGameObject().AddComponent<Engine::ParticleSystem>();
  crab->hitParticle->Stop(true);
  auto* events = crab->animator->GetGameObject().AddComponent<Brannoch::Enemy::CrabEventsHandler>();
  events->crab = crab;
  events->ClawHit();
  EXPECT_TRUE(crab->hitParticle->IsPlaying()) << "the claw meets the ground while it grows spikes";
  crab->hitParticle->Stop(true);

  crab->SetHP(0.0f);
  crab->Die(false);
  EXPECT_TRUE(crab->Spikes().empty());
  for (const auto& ref : placed) EXPECT_FALSE(ref->GetGameObject().ActiveSelf());
  EXPECT_FALSE(crab->animator->GetBool("Is Charging"));
  EXPECT_FALSE(crab->animator->GetBool("Is Burrowed"));
  EXPECT_FALSE(crab->IsHittingClaw);
  events->ClawHit();
  EXPECT_FALSE(crab->hitParticle->IsPlaying()) << "a claw event after death shows nothing";
  Seconds(2.0f);
  EXPECT_TRUE(crab->Spikes().empty()) << "no wave goes on growing";
}

}  // namespace
