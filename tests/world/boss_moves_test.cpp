// What the brute and the shooter add for the bosses made of them: a second phase below a share of
// the hit points (faster, more often, the shooter in its second pattern) that
// a new life starts without, the shooter's volley leaving on its attack
// animation's event, and a death that takes back whatever was asked of the
// animator: no swing, dash or volley plays out of a dead boss.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteLibrary.h"
#include "game/bosses/TelegraphRegistry.h"
#include "game/enemies/MeleeMiniBossBehavior.h"
#include "game/enemies/RangedEnemyBehavior.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::Enemy::MeleeMiniBossBehavior;
using Brannoch::Enemy::RangedEnemyBehavior;
using Brannoch::Enemy::SimpleEnemyProjectileBehavior;
using Move = MeleeMiniBossBehavior::Move;
using Engine::AnimatorConditionMode;
using Engine::AnimatorParameterType;

// "b_walk", and "b_cast" (4 frames at 10 fps) whose second frame fires the
// volley and whose last gives the walk back.
void AddBossClips() {
  // The library is a single shared instance, so the clips are registered there and the
  // controller's states find them by name.
  Engine::SpriteLibrary& lib = Engine::SpriteLibrary::Instance();
  // One opaque white pixel, four bytes of 255, serves all the frames: the tests look at timing,
  // not at pictures.
  auto texture = std::make_shared<Engine::Texture>(1, 1, std::vector<uint8_t>(4, 255));
  for (const char* name : {"b_walk", "b_cast"}) {
    Engine::AtlasClipEntry clip;
    clip.name = name;
    clip.fps = 10;
    // The cast plays once, 4 frames at 10 fps or 0.4 s, and then hands back to the walk. The walk
    // repeats for as long as nothing else is asked.
    clip.loop = std::string(name) == "b_walk";
    for (int i = 0; i < 4; ++i) {
      Engine::Sprite s;
      s.name = std::string(name) + "_" + std::to_string(i);
      s.texture = texture;
      s.pixels = {0, 0, 1, 1};
      lib.Add(s);
      // A clip refers to its frames by sprite name, so each name here must match the sprite just
      // added.
      clip.frames.push_back(s.name);
    }
    if (std::string(name) == "b_cast") {
      // At 10 fps the second frame starts at 0.1 s and the last covers 0.3 s to 0.4 s. The end
      // event at 0.35 s thus falls inside the clip, before the state is left.
      clip.events = {{0.1f, "RangedAttackEvent"}, {0.35f, "RangedAttackEndedEvent"}};
    }
    lib.AddClip(clip);
  }
}

// Builds a brute or a shooter in front of a hero and steps the world while watching its move, its
// shots and its animator. MakeBrute and MakeShooter set defaults that suit most tests and then let
// the test's own tune function override them. Both go through MakeBoss, which keeps the latest
// boss's animator in a field for the tests to read.
class BossMovesTest : public Testing::EnemyWorldTest {
 protected:
  BossMovesTest() {
    AddBossClips();
    // Of these parameters "Ranged Attack" alone drives a transition. The others are declared so
    // that the tests can read back what a boss asked of its animator.
    controller.parameters = {
        {"MoveX", AnimatorParameterType::Float, 0},           {"MoveY", AnimatorParameterType::Float, 0},
        {"Ranged Attack", AnimatorParameterType::Trigger, 0}, {"Melee", AnimatorParameterType::Trigger, 0},
        {"IsCharging", AnimatorParameterType::Bool, 0},       {"SecondPhase", AnimatorParameterType::Bool, 0}};
    controller.defaultState = "Walk";
    controller.states = {{"Walk", "b_walk", 1, "", "", "", {}}, {"Cast", "b_cast", 1, "", "", "", {}}};
    // The walk gives way as soon as the trigger is set. The cast has no condition for its return
    // and goes back when the clip has played out.
    controller.transitions = {{"Walk", "Cast", {{"Ranged Attack", AnimatorConditionMode::If, 0}}, false, 1},
                              {"Cast", "Walk", {}, true, 1}};
  }

  // A boss root `distance` units right of the hero, off the enemy layer
  // (only its moves hurt, never a touch), with an animated body.
  template <class T>
  T* MakeBoss(float distance, const std::function<void(T&)>& tune) {
    // The hero and the spawner are made with the first boss and shared by later ones in the same
    // test.
    if (hero == nullptr) {
      hero = MakePlayer();
      MakeSpawner();
    }
    Engine::GameObject* root = Make("Boss");
    // Kept inactive until the collider, the animator and the tuned numbers are in place, so that
    // nothing on it starts half wired.
    root->SetActive(false);
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.3f;
    collider->isTrigger = true;
    Engine::GameObject* body = Make("Body");
    body->GetTransform().SetParent(&root->GetTransform());
    body->AddComponent<Engine::SpriteRenderer>();
    animator = body->AddComponent<Engine::Animator>();
    animator->controller = Engine::AssetRef<Engine::AnimatorControllerData>("boss controller", &controller);
    auto* boss = root->AddComponent<T>();
    boss->enemyCollider = collider;
    boss->enemyAnimator = animator;
    boss->hp = 500.0f;
    // A boss that stands still keeps the distance the test chose. These defaults are set before
    // tune runs, so a test can still give it a speed.
    boss->speed = 0.0f;
    tune(*boss);
    root->GetTransform().SetPosition({distance, 0.0f, 0.0f});
    root->SetActive(true);
    // The spawner has to know the boss before its life begins with Play.
    spawner->AddBoss(*boss);
    boss->Play();
    return boss;
  }

  MeleeMiniBossBehavior* MakeBrute(float distance, const std::function<void(MeleeMiniBossBehavior&)>& tune = {}) {
    return MakeBoss<MeleeMiniBossBehavior>(distance, [&](MeleeMiniBossBehavior& brute) {
      Engine::GameObject* stripe = Make("Stripe");
      stripe->GetTransform().SetParent(&brute.GetTransform());
      brute.chargeSprite = stripe->AddComponent<Engine::SpriteRenderer>();
      // A dash this slow hardly moves the brute, so it stays at about the distance it was given
      // while its moves are counted.
      brute.chargeSpeed = 0.01f;
      brute.chargeCooldown = 0.5f;
      // Without a tune argument the function is empty, and calling an empty std::function throws.
      if (tune) tune(brute);
    });
  }

  RangedEnemyBehavior* MakeShooter(float distance, const std::function<void(RangedEnemyBehavior&)>& tune = {}) {
    // A test that needs a special shot sets this field before calling MakeShooter, and its shot is
    // then kept.
    if (shot == nullptr) {
      shot = Make("Shot");
      shot->SetActive(false);
      // Long enough to outlast the tests that use this shot, so a volley's count does not shrink
      // because its shots ran out of time.
      shot->AddComponent<SimpleEnemyProjectileBehavior>()->lifetime = 30.0f;
    }
    return MakeBoss<RangedEnemyBehavior>(distance, [&](RangedEnemyBehavior& shooter) {
      // MakeBoss has already stored the new body's animator when this runs, so the shooter gets
      // its own and not that of an earlier boss.
      shooter.animator = animator;
      shooter.projectilePrefab = shot;
      shooter.rangedAttackCooldown = 3.0f;
      // The tests put their shooters 3 or 4 units from the hero, inside this distance, and expect
      // them to fire from there.
      shooter.minDistanceToPlayerForAttacking = 5.0f;
      if (tune) tune(shooter);
    });
  }

  // The shots in flight, as directions.
  std::vector<Engine::Vec2> Flying() const {
    std::vector<SimpleEnemyProjectileBehavior*> all;
    world->FindObjectsOfType(all, false);
    std::vector<Engine::Vec2> out;
    for (auto* p : all) {
      // Shots that have ended, and the inactive template they are made from, must not count as
      // flying.
      if (p->IsActive()) out.push_back(p->Direction());
    }
    return out;
  }

  // Steps until `done` holds (at most `seconds`); false when it never did.
  bool Until(const std::function<bool()>& done, float seconds = 10.0f) {
    // The condition is tested before each step, so nothing moves if it already holds. The check
    // after the loop catches one that comes true on the very last frame.
    for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // Counts the frames on which a charge warning begins, not those on which it lasts. A warning
  // already showing when the count starts is left out, because the first comparison is with the
  // move current at that moment.
  int ChargesOver(MeleeMiniBossBehavior& brute, float seconds) {
    int charges = 0;
    Move last = brute.CurrentMove();
    for (int i = 0; i < static_cast<int>(seconds / DT); ++i) {
      Frames(1);
      if (brute.CurrentMove() == Move::ChargeWarning && last != Move::ChargeWarning) ++charges;
      last = brute.CurrentMove();
    }
    return charges;
  }

  float HeroHP() const { return hero->Healthbar()->HP(); }

  // The animators point at this object instead of a copy in a file, so it is filled in the
  // constructor before a boss can be made.
  Engine::AnimatorControllerData controller;
  // Belongs to the boss made last; a second MakeBoss call redirects it.
  Engine::Animator* animator = nullptr;
  Brannoch::PlayerBehavior* hero = nullptr;
  Engine::GameObject* shot = nullptr;
};

TEST_F(BossMovesTest, BadlyHurtTheBruteWalksFasterAndChargesMoreOftenForTheRestOfThatLife) {
  // The brute starts far off and creeps, so it has only dashes to choose from, not swings. A limit
  // of 100 charges is well above the 6 that 12 s could hold even at the halved cooldown of 2 s.
  MeleeMiniBossBehavior* brute = MakeBrute(40.0f, [](MeleeMiniBossBehavior& b) {
    b.speed = 0.01f;
    b.chargeCooldown = 4.0f;
    b.maxChargeCount = 100;
    b.secondPhase = {.belowHealth = 0.5f, .speedMultiplier = 2.0f, .cooldownMultiplier = 0.5f};
  });
  // Takes 40% and leaves 60%, above the 0.5 share.
  brute->TakeDamage(brute->MaxHP() * 0.4f);  // above half: still the first phase
  const int calm = ChargesOver(*brute, 12.0f);
  EXPECT_FALSE(brute->InSecondPhase());
  EXPECT_FLOAT_EQ(brute->Speed(), 0.01f);
  EXPECT_FALSE(animator->GetBool("SecondPhase"));

  // Another 20% leaves 40%, which crosses the share and starts the second phase.
  brute->TakeDamage(brute->MaxHP() * 0.2f);
  const int enraged = ChargesOver(*brute, 12.0f);
  EXPECT_TRUE(brute->InSecondPhase());
  // 0.01 times the multiplier of 2.
  EXPECT_FLOAT_EQ(brute->Speed(), 0.02f);
  EXPECT_TRUE(animator->GetBool("SecondPhase"));
  // With 4 s between charges 12 s hold about 3 of them, and with 2 s up to about 6. Asking for two
  // more leaves room for the time the warnings and dashes take themselves.
  EXPECT_GE(enraged, calm + 2) << calm << " charges calm, " << enraged << " enraged";

  brute->Die(false);
  // Lets the death finish before the same object is switched on again and played, the way a pooled
  // boss would be reused.
  Seconds(1.0f);
  brute->GetGameObject().SetActive(true);
  brute->Play();
  Frames(1);
  EXPECT_FALSE(brute->InSecondPhase()) << "a new life starts calm";
  EXPECT_FLOAT_EQ(brute->Speed(), 0.01f);
  EXPECT_FALSE(animator->GetBool("SecondPhase"));
}

TEST_F(BossMovesTest, ADeadBruteTakesBackTheSwingAndTheDashItAskedFor) {
  MeleeMiniBossBehavior* brute = MakeBrute(0.8f);
  ASSERT_TRUE(Until([&] { return brute->CurrentMove() == Move::MeleeWindUp; }));
  brute->Die(false);
  // Read with no frame in between, so it is Die itself that must take the request back.
  EXPECT_FALSE(animator->GetBool("Melee")) << "no swing plays in the dissolve";

  Seconds(1.0f);
  brute->GetGameObject().SetActive(true);
  brute->Play();
  // Moved away after Play, out of reach of a swing, so that the next move is a dash.
  brute->GetTransform().SetPosition({6.0f, 0.0f, 0.0f});
  ASSERT_TRUE(Until([&] { return brute->CurrentMove() == Move::Charging; }));
  EXPECT_TRUE(animator->GetBool("IsCharging"));
  brute->Die(false);
  EXPECT_FALSE(animator->GetBool("IsCharging"));
  // Reads the stripe's own flag, so being hidden along with a dead parent would not be enough: the
  // stripe itself has to be switched off.
  EXPECT_FALSE(brute->chargeSprite->GetGameObject().ActiveSelf());
}

TEST_F(BossMovesTest, WithTheAttackAnimationTheVolleyLeavesOnItsEventAndTheWalkComesBackAtItsEnd) {
  RangedEnemyBehavior* shooter = MakeShooter(3.0f, [](RangedEnemyBehavior& s) {
    s.speed = 0.5f;
    s.useAttackAnimation = true;
    s.changeSpeedDuringAttackAnimation = true;
    s.speedDuringAttackAnimation = 0.1f;
    // Equal least and most make the volley exactly 3, with no chance in the count.
    s.minProjectilesPerAttack = s.maxProjectilesPerAttack = 3;
  });
  ASSERT_TRUE(Until([&] { return animator->CurrentStateName() == "Cast"; }, 5.0f));
  EXPECT_TRUE(Flying().empty()) << "the wind-up shows before anything flies";
  EXPECT_FLOAT_EQ(shooter->Speed(), 0.1f);
  // 0.2 s into the cast lies after the release event at 0.1 s and before the end event at 0.35 s.
  // The shots are therefore out while the walk is still slowed.
  Seconds(0.2f);
  EXPECT_EQ(Flying().size(), 3u) << "the release frame fires the volley";
  EXPECT_FLOAT_EQ(shooter->Speed(), 0.1f);
  // 0.5 s in all, past the end event and the 0.4 s clip, so the normal speed is back. The 3 s
  // cooldown rules out a second volley by then.
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(shooter->Speed(), 0.5f);
  EXPECT_EQ(Flying().size(), 3u) << "one volley per cast";
}

TEST_F(BossMovesTest, AShooterKilledMidCastFiresNothingAndKeepsNoAttackForItsNextLife) {
  RangedEnemyBehavior* shooter = MakeShooter(3.0f, [](RangedEnemyBehavior& s) {
    s.useAttackAnimation = true;
    s.minProjectilesPerAttack = s.maxProjectilesPerAttack = 3;
  });
  ASSERT_TRUE(Until([&] { return animator->CurrentStateName() == "Cast"; }, 5.0f));
  // The cast has just begun, so its release event is still about 0.1 s away when the shooter dies.
  shooter->Die(false);
  EXPECT_FALSE(animator->GetBool("Ranged Attack"));
  // Spans both event times of the clip, which gives a late volley every chance to show itself.
  Seconds(1.0f);
  EXPECT_TRUE(Flying().empty()) << "the cast's event came after its death";
  // Without this check the empty sky could also come from events that reached nobody. The dead
  // shooter has to receive them and do nothing.
  EXPECT_EQ(logs.CountContaining("has no operation registered"), 0) << "the events had their operations";
}

TEST_F(BossMovesTest, BadlyHurtTheShooterFiresItsSecondPatternMoreOften) {
  RangedEnemyBehavior* shooter = MakeShooter(3.0f, [](RangedEnemyBehavior& s) {
    s.speed = 0.5f;
    s.rangedAttackCooldown = 2.0f;
    s.secondPhase = {.belowHealth = 0.5f, .speedMultiplier = 1.5f, .cooldownMultiplier = 0.5f};
    s.secondPhaseAttackType = RangedEnemyBehavior::AttackType::Circular;
    s.secondPhaseExtraProjectiles = 3;
  });
  // Just past the first cooldown of 2 s.
  Seconds(2.1f);
  ASSERT_EQ(Flying().size(), 1u) << "first phase: one shot at the hero";
  // Leaves 40% of the hit points, below the 0.5 share.
  shooter->TakeDamage(shooter->MaxHP() * 0.6f);
  Frames(1);
  EXPECT_FLOAT_EQ(shooter->Speed(), 0.75f);
  // The cooldown is now 2 times 0.5, or 1 s, and 1.1 s would be too short for the old one. Five
  // shots are the first one, still flying, plus a ring of one and three extra.
  ASSERT_TRUE(Until([&] { return Flying().size() == 5u; }, 1.1f)) << "the next volley a halved cooldown later";
  std::vector<Engine::Vec2> ring = Flying();
  // Two directions a quarter turn apart have a dot product of 0. Four evenly spaced shots form 6
  // pairs, 4 of them at right angles and 2 opposite. The older shot may line up with the ring and
  // add more such pairs, hence at least 4.
  int quarterTurns = 0;
  for (size_t i = 0; i < ring.size(); ++i) {
    for (size_t j = i + 1; j < ring.size(); ++j) {
      if (std::abs(Engine::Vec2::Dot(ring[i], ring[j])) < 1e-3f) ++quarterTurns;
    }
  }
  EXPECT_GE(quarterTurns, 4) << "four shots a quarter turn apart";
}

TEST_F(BossMovesTest, AShotInFlightShowsTheStretchAheadOfItUntilItEnds) {
  // What a player sees coming: the next second of its path, as wide as the shot.
  shot = Make("Shot");
  // This template is made before MakeShooter so that it is used in place of the long-lived
  // default.
  shot->SetActive(false);
  auto* flying = shot->AddComponent<SimpleEnemyProjectileBehavior>();
  flying->lifetime = 2.0f;
  flying->speed = 3.0f;
  shot->AddComponent<Engine::CircleCollider2D>()->radius = 0.25f;
  MakeShooter(4.0f, [](RangedEnemyBehavior& s) { s.rangedAttackCooldown = 1.0f; });
  ASSERT_TRUE(Until([&] { return !Flying().empty(); }, 3.0f));
  std::vector<Brannoch::Telegraph> shown;
  Brannoch::TelegraphRegistry::Of(*world).Telegraphs(shown);
  ASSERT_FALSE(shown.empty());
  // Starting values for a search of the smallest and largest x: the first is beyond any centre
  // here, the second is the hero's end of the line.
  float nearest = 1e9f, farthest = 0.0f;
  for (const Brannoch::Telegraph& t : shown) {
    EXPECT_FLOAT_EQ(t.radius, 0.25f);
    EXPECT_NEAR(t.center.y, 0.0f, 1e-3f) << "along the line to the hero";
    nearest = std::min(nearest, t.center.x);
    farthest = std::max(farthest, t.center.x);
  }
  // The path is measured by the spread of the circles' centres, so their radius adds nothing to
  // it. The tolerance allows for the spacing of the circles.
  EXPECT_NEAR(farthest - nearest, 3.0f, 0.3f) << "a second of flight at 3 units a second";
  Seconds(2.1f);
  ASSERT_TRUE(Flying().empty());
  // The vector still holds the earlier circles, so it ends empty only if the call replaces its
  // contents instead of adding to them.
  Brannoch::TelegraphRegistry::Of(*world).Telegraphs(shown);
  EXPECT_TRUE(shown.empty()) << "an ended shot leaves no path behind";
}

}  // namespace
