// The physics settings file: named layers, the pairs that meet, separated
// layers; a bad name is reported with the file and skipped.
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSettings2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "tests/fixtures/WorldFixture.h"

namespace {

using Engine::Physics2D;

class PhysicsSettingsTest : public Testing::WorldTest {};

TEST_F(PhysicsSettingsTest, OnlyListedPairsMeetAndBadNamesAreReported) {
  Engine::PhysicsSettings2D settings;
  // A layer's number is its place in this list, so Player is 6, Enemy 7 and PlayerProjectile 8.
  // Empty places keep the numbers and have no name.
  settings.layers = {"Default", "", "", "", "", "", "Player", "Enemy", "PlayerProjectile"};
  settings.collisions = {{"Player", "Enemy"}, {"Enemy", "PlayerProjectile"}, {"Enemy", "Ghosts"}, {"9", "9"}};
  settings.separatedLayers = {"Enemy", "Nobody"};
  settings.cellSize = -2.0f;
  Physics2D::ApplySettings(settings, "data/physics.json");

  EXPECT_EQ(Physics2D::NameToLayer("Enemy"), 7);
  EXPECT_EQ(Physics2D::NameToLayer("7"), 7) << "numbers name layers too";
  EXPECT_EQ(Physics2D::NameToLayer("Ghosts"), -1);
  EXPECT_TRUE(Physics2D::GetLayerCollision(6, 7));
  EXPECT_TRUE(Physics2D::GetLayerCollision(8, 7));
  EXPECT_TRUE(Physics2D::GetLayerCollision(9, 9));
  // Pairs not listed do not meet, and that includes a layer with itself.
  EXPECT_FALSE(Physics2D::GetLayerCollision(7, 7)) << "enemies never test against enemies";
  EXPECT_FALSE(Physics2D::GetLayerCollision(0, 0));
  EXPECT_TRUE(Physics2D::Scene().GetSeparation(7));
  // A cell size below zero is refused, reported once and replaced by 1.
  EXPECT_EQ(Physics2D::Scene().CellSize(), 1.0f);
  // One report for Ghosts in the pairs and one for Nobody in the separated layers; the good
  // entries around them still apply.
  EXPECT_EQ(logs.Count("physics.unknown_layer"), 2);
  EXPECT_EQ(logs.Count("physics.bad_cell_size"), 1);
  EXPECT_EQ(Physics2D::GetMask({"Player", "Enemy"}), (1u << 6) | (1u << 7));
}

TEST_F(PhysicsSettingsTest, TheShippedSettingsLoad) {
  auto fresh = std::make_unique<Engine::World>();
  fresh->SetContentRoot(BRANNOCH_CONTENT_DIR);
  // Building the physics system on a world with the shipped content root is what loads the
  // settings.
  Engine::PhysicsSystem physics(*fresh);
  EXPECT_EQ(Physics2D::NameToLayer("Enemy"), 7);
  EXPECT_FALSE(Physics2D::GetLayerCollision(7, 7));
  EXPECT_TRUE(Physics2D::GetLayerCollision(6, 7));
  EXPECT_EQ(logs.Count("physics.unknown_layer"), 0);
  // The layer settings are global, so they are reset here for the tests that follow.
  Physics2D::ResetSettings();
}

}  // namespace
