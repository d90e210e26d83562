/*
 * Makes a single attempt to drop a quest scroll around the player and hand it to the quest
 * manager. SpawnQuest first checks for an active quest, a player and a drop manager, then searches
 * for a position, and only then drops. A failed check ends the attempt for good, because Update
 * does not try again.
 */
#include "game/quests/QuestSpawner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/core/StageController.h"
#include "game/drops/DropManager.h"
#include "game/field/StageFieldManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/quests/QuestManager.h"

namespace Game::Quests {

namespace {

constexpr int PLACEMENT_TRIES = 30;
constexpr float DEGREES_TO_RADIANS = 0.0174532925f;

}  // namespace

void QuestSpawner::Update() {
  if (done_) return;
  // The attempt counts as used whatever SpawnQuest finds, so a missing player is logged once and
  // not on each frame.
  done_ = true;
  SpawnQuest();
}

void QuestSpawner::SpawnQuest() {
  QuestManager* quests = QuestManager::Of(*GetWorld());
  if (quests == nullptr || quests->ActiveQuest() == nullptr) return;  // the manager said so once
  Brannoch::PlayerBehavior* player = Brannoch::PlayerBehavior::Player();
  if (player == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "quest.no_player", "QuestSpawner: Player not found");
    return;
  }
  Brannoch::DropManager* drops = GetWorld()->Services().Get<Brannoch::DropManager>();
  if (drops == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "quest.no_drops", "QuestSpawner: DropManager not found");
    return;
  }
  auto* field = GetWorld()->Services().Get<Brannoch::StageFieldManager>();
  const Engine::Vec3 hero = player->GetTransform().Position();
  Engine::Vec3 place{};
  bool placed = false;
  // Each try takes a new random angle on the circle of radius spawnDistance around the hero; 90
  // degrees from (0, 0) at 350 gives about (0, 350).
  for (int i = 0; i < PLACEMENT_TRIES && !placed; ++i) {
    const float r = Engine::Random::Range(0.0f, 360.0f) * DEGREES_TO_RADIANS;
    const Engine::Vec2 at = hero.XY() + Engine::Vec2{std::cos(r), std::sin(r)} * spawnDistance;
    // Without a field the first point is accepted, so placed can stay false only when a field
    // refused every try.
    if (field == nullptr || field->ValidatePosition(at, {}, true)) {
      place = {at.x, at.y, hero.z};
      placed = true;
    }
  }
  // The border point ignores spawnDistance, and its z is 0 where the circle points take the hero's
  // z.
  if (!placed && field != nullptr) {
    const Engine::Vec2 border = field->GetRandomPositionOnBorder();
    place = {border.x, border.y, 0.0f};
  }
  if (Brannoch::DropBehavior* scroll = drops->Drop(Brannoch::DropType::QuestScroll, place)) {
    quests->RegisterQuestObject(scroll->GetGameObject());
  }
}

}  // namespace Game::Quests
