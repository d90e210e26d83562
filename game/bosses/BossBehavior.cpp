/*
 * Checks an authored boss clip and turns it into a fight request. CheckFields replaces bad waits
 * and reports problems while content is read. CreateBehaviour copies the clip's values into a
 * BossBehavior, which needs nothing from the clip afterwards. When the play head arrives,
 * OnClipStart finds the BossfightRunner through the director's world and passes those values on as
 * one Fight.
 */
#include "game/bosses/BossBehavior.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/content/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/bosses/BossTrack.h"
#include "game/bosses/BossfightData.h"
#include "game/bosses/BossfightRunner.h"

namespace Brannoch::Bossfight {

void Boss::CheckFields(Engine::ReadContext& ctx) {
  // Each row holds a reference, so writing 0 below changes the clip's own field. The name serves
  // both as the problem's path and in its text.
  const struct {
    const char* name;
    float& value;
  } waits[] = {{"bossUIWarningDuration", bossUIWarningDuration},
               {"bossRedCircleSpawnDuration", bossRedCircleSpawnDuration},
               {"bossRedCircleStayDuration", bossRedCircleStayDuration}};
  for (const auto& wait : waits) {
    // NaN fails the first test and infinity the second, so either is reported and replaced just
    // like -1.
    if (wait.value >= 0.0f && std::isfinite(wait.value)) continue;
    ctx.Push(wait.name);
    ctx.Problem(std::string(wait.name) + " " + std::to_string(wait.value) +
                " must be a number of seconds, 0 or more; using 0");
    ctx.Pop();
    wait.value = 0.0f;
  }
  // The warning runs while the play head moves: the clip must still be under
  // it when the fight starts, or a continued run saved then misses the fight.
  if (duration < static_cast<double>(bossUIWarningDuration)) {
    // A clip of 1.5 s with a warning of 2 s lands here and is reported, not changed. A warning of
    // -1 has already become 0 above, so the same clip would pass.
    char text[128];
    std::snprintf(text, sizeof text, "the clip lasts %g s, less than its warning of %g s", duration,
                  static_cast<double>(bossUIWarningDuration));
    ctx.Problem(text);
  }
  // A fight the list does not hold is skipped at run time: the timeline would
  // promise a boss that never comes.
  Engine::AssetStore* assets = ctx.Assets();
  // Without an asset store or a shipped list there is nothing to compare with, so the check is
  // left out.
  if (assets == nullptr || !assets->Resolve(BossfightDatabase::SHIPPED_PATH)) return;
  const auto* fights = assets->Load<BossfightDatabase>(BossfightDatabase::SHIPPED_PATH);
  if (fights != nullptr && fights->GetBossfight(bossType) == nullptr) {
    ctx.Push("bossType");
    ctx.Problem("boss type " + std::string(BossTypeName(bossType)) + " has no fight in " +
                std::string(BossfightDatabase::SHIPPED_PATH) + "; the fight would be skipped");
    ctx.Pop();
  }
}

std::unique_ptr<Engine::ClipBehaviour> Boss::CreateBehaviour(const Engine::TimelineTrack&) {
  auto behaviour = std::make_unique<BossBehavior>();
  behaviour->BossType = bossType;
  behaviour->WarningDuration = bossUIWarningDuration;
  behaviour->BossRedCircleSpawnDuration = bossRedCircleSpawnDuration;
  behaviour->BossRedCircleStayDuration = bossRedCircleStayDuration;
  behaviour->BossSpawnOffset = bossSpawnOffsetFromPlayer;
  behaviour->ShouldSpawnChest = shouldSpawnChest;
  return behaviour;
}

void BossBehavior::OnClipStart(const Engine::ClipPlayback& playback) {
  if (hasStarted_) return;
  // Set before the runner is looked up, so a start that finds no runner, or one that Begin
  // refuses, is not tried again.
  hasStarted_ = true;
  Engine::World* world = playback.director != nullptr ? playback.director->GetWorld() : nullptr;
  BossfightRunner* runner = world != nullptr ? world->Services().Get<BossfightRunner>() : nullptr;
  if (runner == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "boss.no_runner",
                       "a boss clip for boss type " + std::to_string(static_cast<int>(BossType)) +
                           " started in a run without a BossfightRunner; no fight");
    return;
  }
  runner->Begin({.bossType = BossType,
                 .warningDuration = WarningDuration,
                 .circleSpawnDuration = BossRedCircleSpawnDuration,
                 .circleStayDuration = BossRedCircleStayDuration,
                 .spawnOffset = BossSpawnOffset,
                 .shouldSpawnChest = ShouldSpawnChest},
                playback.director);
}

}  // namespace Brannoch::Bossfight
