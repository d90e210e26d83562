// The brute's moves against a hero standing still: charges while kept at a
// distance (two in a row, then only walking), strikes when close (which gives
// the charges back), one hit per dash, and nothing of a life that ended
// reaching the next: killed mid-charge it charges again when played again,
// killed mid-swing it never lands the blow.
#include <string>

#include "game/enemies/MeleeMiniBossBehavior.h"
#include "tests/fixtures/EnemyKit.h"

namespace {

using Brannoch::Enemy::MeleeMiniBossBehavior;
using Move = MeleeMiniBossBehavior::Move;

class MeleeMiniBossTest : public Testing::EnemyWorldTest {
 protected:
  // A brute `distance` units right of the hero, slow enough to stay there.
  MeleeMiniBossBehavior* MakeBrute(float distance) {
    hero = MakePlayer();
    MakeSpawner();
    Engine::GameObject* root = Make("Brute");
    root->SetActive(false);  // off the enemy layer: only its moves hurt, never a touch
    auto* collider = root->AddComponent<Engine::CircleCollider2D>();
    collider->radius = 0.3f;
    collider->isTrigger = true;
    Engine::GameObject* stripe = Make("Stripe");
    stripe->GetTransform().SetParent(&root->GetTransform());
    auto* brute = root->AddComponent<MeleeMiniBossBehavior>();
    brute->enemyCollider = collider;
    brute->chargeSprite = stripe->AddComponent<Engine::SpriteRenderer>();
    brute->hp = 500.0f;
    brute->speed = 0.0f;
    brute->chargeSpeed = 0.01f;
    brute->chargeCooldown = 0.5f;
    root->GetTransform().SetPosition({distance, 0.0f, 0.0f});
    root->SetActive(true);
    spawner->AddBoss(*brute);
    brute->Play();
    return brute;
  }
  float HeroHP() const { return hero->Healthbar()->HP(); }
  // Its next life, as a pool hands it out again.
  void Replay(MeleeMiniBossBehavior& brute) {
    brute.GetGameObject().SetActive(true);
    brute.Play();
  }

  // Counts the charges begun over `seconds`.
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

  Brannoch::PlayerBehavior* hero = nullptr;
};

TEST_F(MeleeMiniBossTest, KeptAtADistanceItChargesTwiceThenOnlyWalks) {
  MeleeMiniBossBehavior* brute = MakeBrute(8.0f);
  EXPECT_EQ(ChargesOver(*brute, 12.0f), 2);
  EXPECT_EQ(brute->CurrentChargeCount(), 2);
  EXPECT_FALSE(brute->IsCharging());
  EXPECT_FALSE(brute->chargeSprite->GetGameObject().ActiveSelf()) << "the stripe shows only before a dash";
}

TEST_F(MeleeMiniBossTest, CloseByItStrikesAndTheStrikeGivesItsChargesBack) {
  MeleeMiniBossBehavior* brute = MakeBrute(8.0f);
  ChargesOver(*brute, 12.0f);
  ASSERT_EQ(brute->CurrentChargeCount(), 2);
  const float before = HeroHP();
  brute->GetTransform().SetPosition({0.8f, 0.0f, 0.0f});
  Seconds(0.8f);  // within one melee cooldown
  EXPECT_EQ(brute->CurrentChargeCount(), 0);
  EXPECT_FLOAT_EQ(HeroHP(), before - brute->damage * brute->meleeDamageMultiplier) << "one blow";
}

TEST_F(MeleeMiniBossTest, ADashHurtsOnceHoweverLongItRunsThroughTheHero) {
  // 3 units away it dashes 7 units a second for 0.7 s, straight through the
  // hero: some fifteen frames within reach.
  MeleeMiniBossBehavior* brute = MakeBrute(3.0f);
  brute->chargeSpeed = 7.0f;
  const float before = HeroHP();
  int charges = 0;
  Move last = brute->CurrentMove();
  while (charges == 0 || brute->CurrentMove() != Move::Resting) {
    Frames(1);
    if (brute->CurrentMove() == Move::ChargeWarning && last != Move::ChargeWarning) ++charges;
    last = brute->CurrentMove();
    ASSERT_LT(charges, 2);
  }
  EXPECT_LT(brute->GetTransform().Position().x, -1.0f) << "it ran through";
  EXPECT_FLOAT_EQ(HeroHP(), before - brute->damage * brute->chargeDamageMultiplier);
}

TEST_F(MeleeMiniBossTest, NothingOfALifeThatEndedReachesTheNext) {
  MeleeMiniBossBehavior* brute = MakeBrute(8.0f);
  for (int i = 0; i < 200 && brute->CurrentMove() != Move::ChargeWarning; ++i) Frames(1);
  ASSERT_EQ(brute->CurrentMove(), Move::ChargeWarning);
  brute->Die(false);
  EXPECT_FALSE(brute->IsCharging());
  EXPECT_FALSE(brute->chargeSprite->GetGameObject().ActiveSelf());
  Replay(*brute);
  EXPECT_EQ(ChargesOver(*brute, 3.0f), 1) << "killed mid-charge, it charges again in its next life";

  // Killed between the swing and the blow: the blow never lands.
  brute->Die(false);
  Seconds(1.0f);  // dissolved and put away
  Replay(*brute);
  brute->GetTransform().SetPosition({0.8f, 0.0f, 0.0f});
  for (int i = 0; i < 200 && brute->CurrentMove() != Move::MeleeWindUp; ++i) Frames(1);
  ASSERT_EQ(brute->CurrentMove(), Move::MeleeWindUp);
  const float before = HeroHP();
  brute->Die(false);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(HeroHP(), before);
}

}  // namespace
