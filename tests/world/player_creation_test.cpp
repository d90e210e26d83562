// The hero as the game scene creates it: the selected character (or the
// first one when the save names one that does not exist), every stat
// computed once, the health bar full and hidden, and the shipped template.
#include "engine/content/AssetStore.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/player/CharacterBehavior.h"
#include "game/player/FollowPlayerBehavior.h"
#include "game/save/CharactersSave.h"
#include "game/save/SaveManager.h"
#include "tests/fixtures/PlayerKit.h"
#include "tests/fixtures/TempFolder.h"

namespace Testing {
namespace {

using Brannoch::PlayerBehavior;

// Creates heroes from the fixture's character list, a saved selection, the bought upgrades or the
// shipped template, and checks what they hold right after creation. Upgrades, authored fields and
// the selected id are set before the hero is made, because creation is when they are read. Saves
// and preferences live under process-wide paths, so the fixture points them at a temporary folder
// and puts the defaults back afterwards.
class PlayerCreationTest : public PlayerWorldTest {
 protected:
  PlayerCreationTest() {
    Engine::Storage::SetPersistentDataPath(folder.Path());
    Engine::PreferenceStore::ResetDefault();
  }
  // Members of this class are destroyed before those of its base. Left to the base, the world
  // would go only after the folder had been removed, hence the explicit reset.
  ~PlayerCreationTest() override {
    world.reset();  // a save manager's last write goes to our folder, before it is removed
    Engine::Storage::SetPersistentDataPath("");
    Engine::PreferenceStore::ResetDefault();
  }
  TempFolder folder;
};

TEST_F(PlayerCreationTest, EveryStatIsComputedOnceWithTheUpgrades) {
  upgrades.bought = {{Brannoch::UpgradeType::Damage, 1.2f},
                     {Brannoch::UpgradeType::Health, 20.0f},
                     {Brannoch::UpgradeType::Armor, 0.9f}};
  PlayerBehavior* player = MakePlayer([](PlayerBehavior& p) {
    // All these numbers differ from each other, so a stat computed from the wrong field fails its
    // check.
    p.speed = 3;
    p.defaultMagnetRadius = 2;
    p.xpMultiplier = 1.5f;
    p.cooldownMultiplier = 0.8f;
    p.initialDamageReductionPercent = 10;
    p.initialProjectileSpeedMultiplier = 1.1f;
    p.initialSizeMultiplier = 1.2f;
    p.initialDurationMultiplier = 1.3f;
    p.initialGoldMultiplier = 1.4f;
  });
  // Compares addresses: the hero points at the entry in the character list and does not hold a
  // copy.
  ASSERT_EQ(player->Data(), &characters.characters[0]);
  EXPECT_EQ(PlayerBehavior::Player(), player);
  EXPECT_FLOAT_EQ(player->Damage(), 12.0f);
  // The health upgrade is added to the maximum: 100 + 20 = 120.
  EXPECT_FLOAT_EQ(player->Healthbar()->MaxHP(), 120.0f);
  EXPECT_FLOAT_EQ(player->Healthbar()->HP(), 120.0f) << "the raise of the health upgrade heals too";
  EXPECT_FALSE(player->Healthbar()->IsShown());
  EXPECT_FLOAT_EQ(player->Speed(), 3.0f);
  EXPECT_FLOAT_EQ(player->MagnetRadiusSqr(), 4.0f);
  EXPECT_TRUE(player->IsInsideMagnetRadius({1.9f, 0, 0}));
  // Each coordinate is below the radius of 2, but the squared distance 2.25 + 2.25 = 4.5 is above
  // 4. The point before it gives 1.9 * 1.9 = 3.61 and is inside.
  EXPECT_FALSE(player->IsInsideMagnetRadius({1.5f, 1.5f, 0}));
  EXPECT_FLOAT_EQ(player->XPMultiplier(), 1.5f);
  EXPECT_FLOAT_EQ(player->CooldownMultiplier(), 0.8f);
  // The authored 10 percent leaves 0.9, and the armour upgrade multiplies that again: 0.9 * 0.9 =
  // 0.81.
  EXPECT_FLOAT_EQ(player->DamageReductionMultiplier(), 0.81f);
  EXPECT_FLOAT_EQ(player->ProjectileSpeedMultiplier(), 1.1f);
  EXPECT_FLOAT_EQ(player->SizeMultiplier(), 1.2f);
  EXPECT_FLOAT_EQ(player->DurationMultiplier(), 1.3f);
  EXPECT_FLOAT_EQ(player->GoldMultiplier(), 1.4f);
  EXPECT_EQ(player->PierceBonus(), 0);
  EXPECT_TRUE(player->IsMovingAlowed());

  player->RecalculateMaxHP(1.5f);  // an ability: the HP keeps its fraction
  EXPECT_FLOAT_EQ(player->Healthbar()->MaxHP(), 180.0f);
  EXPECT_FLOAT_EQ(player->Healthbar()->HP(), 180.0f);
  player->AddPierce(1);
  player->AddPierce(2);
  EXPECT_EQ(player->PierceBonus(), 3);
}

TEST_F(PlayerCreationTest, ASelectedCharacterOutsideTheDatabasePlaysTheFirstWithAWarning) {
  struct Case {
    const char* name;
    int32_t selected;
    const char* expected;
    int warnings;
  };
  const Case cases[] = {
      {"the second", 1, "Second", 0},
      {"past the end", 7, "First", 1},
      {"negative", -3, "First", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject* saves = Make("Save");
    // On an inactive object the manager does not wake when it is added, only at the
    // SetActive(true) that follows.
    saves->SetActive(false);
    auto* manager = saves->AddComponent<Brannoch::Save::SaveManager>();
    saves->SetActive(true);
    manager->GetSave<Brannoch::Save::CharactersSave>("Characters")->selectedCharacterId = c.selected;
    // The log keeps its entries from case to case, so only the difference counts: the negative id
    // starts at 1 and ends at 2.
    const int before = logs.Count("player.unknown_character");
    PlayerBehavior* player = MakePlayer();
    EXPECT_EQ(player->Data()->name, c.expected);
    EXPECT_EQ(logs.Count("player.unknown_character") - before, c.warnings);
    Engine::Destroy(&player->GetGameObject());
    Engine::Destroy(saves);
    Frames(1);
  }
}

TEST_F(PlayerCreationTest, NoCharacterAtAllStillGivesAHeroWithSafeNumbers) {
  characters.characters.clear();
  PlayerBehavior* player = MakePlayer();
  EXPECT_EQ(logs.Count("player.no_characters"), 1);
  ASSERT_NE(player->Data(), nullptr);
  EXPECT_GE(player->Healthbar()->MaxHP(), 1.0f);
  // Data falls back to something usable but Character stays null, so code that goes through
  // Character has to check it first.
  EXPECT_EQ(player->Character(), nullptr);
  player->TakeDamage(10.0f);  // and it can still be hurt
  Frames(2);
}

TEST_F(PlayerCreationTest, TheShippedTemplateWiresTheHeroTogether) {
  Engine::GameObject* prefab = world->Assets().LoadTemplate("templates/player/player.json");
  ASSERT_NE(prefab, nullptr);
  Engine::GameObject* object = world->Instantiate(*prefab);
  auto* player = object->GetComponent<PlayerBehavior>();
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->Data(), nullptr);
  EXPECT_EQ(player->Data()->name, "Wren");
  ASSERT_NE(player->Character(), nullptr);
  EXPECT_NE(player->Character()->CenterTransform(), nullptr);
  EXPECT_NE(player->collisionHelper.Get(), nullptr);
  EXPECT_NE(player->reviveBackgroundSpriteRenderer.Get(), nullptr);
  EXPECT_NE(player->reviveBottomSpriteRenderer.Get(), nullptr);
  // The overlay objects are wired from the start but stay inactive until the hero dies.
  EXPECT_FALSE(player->reviveBackgroundSpriteRenderer->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(player->Healthbar()->MaxHP(), 100.0f);
  EXPECT_EQ(logs.Count("player.character_no_behavior"), 0);
  EXPECT_EQ(logs.Count("player.no_healthbar"), 0);
  object->GetTransform().SetPosition({3, 4, 0});
  // Read after the move, so the comparison fails if the hero answers with a centre from before it.
  const Engine::Vec3 center = player->Character()->CenterTransform()->Position();
  EXPECT_EQ(PlayerBehavior::CenterPosition(), (Engine::Vec2{center.x, center.y}))
      << "enemies aim at the character's centre";
  // The hero's origin is at y = 4 and the character's centre sits above it.
  EXPECT_GT(center.y, 4.0f);

  // Dying brings both overlays in on real time, even with the game stopped.
  player->TakeDamage(1000.0f);
  // Game time stands still from here, so a fade driven by it would never reach the alphas checked
  // below.
  Engine::Time::SetTimeScale(0.0f);
  StepSeconds(1.0f);
  EXPECT_TRUE(player->reviveBackgroundSpriteRenderer->GetGameObject().ActiveSelf());
  EXPECT_NEAR(player->reviveBackgroundSpriteRenderer->color.a, player->reviveBackgroundAlpha, 1e-3f);
  EXPECT_NEAR(player->reviveBottomSpriteRenderer->color.a, player->reviveBottomAlpha, 1e-3f);
  // The time scale is static and would otherwise stay at zero for whatever runs next.
  Engine::Time::SetTimeScale(1.0f);
  player->Revive();
  StepSeconds(1.0f);
  // The way out ends with the objects switched off, not merely faded to nothing.
  EXPECT_FALSE(player->reviveBackgroundSpriteRenderer->GetGameObject().ActiveSelf());
  EXPECT_FALSE(player->reviveBottomSpriteRenderer->GetGameObject().ActiveSelf());
}

TEST_F(PlayerCreationTest, AFollowerKeepsItsOffsetFromTheHeroInTheFrameTheHeroMoves) {
  PlayerBehavior* player = MakePlayer();
  auto* follower = Make("Follower")->AddComponent<Brannoch::FollowPlayerBehavior>();
  follower->offset = {0, 2, -1};
  // The key stays down through the last frame. The hero is still moving when the positions are
  // compared, so a follower that ran before the hero would be one step behind and fail the exact
  // comparison.
  Key(SDL_SCANCODE_D, true);
  Frames(5);
  const Engine::Vec3 hero = player->GetGameObject().GetTransform().Position();
  EXPECT_GT(hero.x, 0.0f);
  EXPECT_EQ(follower->GetGameObject().GetTransform().Position(), (hero + Engine::Vec3{0, 2, -1}));
}

}  // namespace
}  // namespace Testing
