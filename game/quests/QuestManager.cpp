/*
 * Runs the rescue as a chain driven by callbacks. The scroll opens the dialog, whose callback
 * reaches OnQuestAccepted; SpawnRescueNpc drops a target, which registers itself and later reports
 * its pickup. That starts an escape stepped by Update, and its end either spawns the next target
 * or completes the quest with a chest. The counts, the current target and the single escape_
 * record are the shared state. Dialog, arrow and progress are looked up at each use, since any of
 * them may be absent.
 */
#include "game/quests/QuestManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/CameraManager.h"
#include "game/core/StageController.h"
#include "game/drops/DropManager.h"
#include "game/field/StageFieldManager.h"
#include "game/player/PlayerBehavior.h"
#include "game/quests/IQuestWidgets.h"

namespace Game::Quests {

namespace {

// Applies to each of the two placement loops separately, so at most 50 points are tried.
constexpr int PLACEMENT_TRIES = 25;
constexpr float OUTSIDE_VIEW_PADDING = 1.5f;
constexpr float DEGREES_TO_RADIANS = 0.0174532925f;

void Info(const std::string& text) {
  Engine::Log::Write(Engine::LogLevel::Info, "quest.progress", text);
}

Engine::Vec2 UnitAt(float degrees) {
  const float r = degrees * DEGREES_TO_RADIANS;
  return {std::cos(r), std::sin(r)};
}

}  // namespace

void QuestManager::Fields(Engine::FieldVisitor& v) {
  v("npcSpawnDistance", npcSpawnDistance);
  v("npcRunDistance", npcRunDistance);
  v("npcRunTime", npcRunTime);
  v("chestOffset", chestOffset);
  v("stageQuests", stageQuests);
}

QuestManager* QuestManager::Of(const Engine::World& world) {
  return world.Services().Get<QuestManager>();
}

void QuestManager::Awake() {
  // A second manager in one run would place a second chain of targets.
  if (!GetWorld()->Services().RegisterSole(*this)) {
    Engine::Log::Write(Engine::LogLevel::Warning, "quest.second_manager",
                       "QuestManager: a second quest manager in this world removes itself");
    // Returning with registered_ still false keeps this copy's Start idle and stops its OnDestroy
    // from unregistering the manager that holds the place.
    Engine::Destroy(&GetGameObject());
    return;
  }
  registered_ = true;
}

void QuestManager::OnDestroy() {
  // The next run's manager must find the place free.
  if (registered_) GetWorld()->Services().Unregister(*this);
  registered_ = false;
}

// Picks the first config whose stageId matches, so a later duplicate is ignored. The pointer kept
// leads into stageQuests, which must not be resized or reassigned afterwards.
void QuestManager::Start() {
  if (!registered_) return;
  const int32_t stage = Brannoch::StageController::CurrentStageId();
  for (const QuestStageConfig& config : stageQuests) {
    if (config.stageId != stage) continue;
    activeQuestConfig_ = &config;
    break;
  }
  if (activeQuestConfig_ == nullptr) {
    Info("QuestManager: Tiada quest untuk stage " + std::to_string(stage));
    // Stops the updates only. The service stays registered, and acceptance is refused because
    // there is no active config.
    SetEnabled(false);
    return;
  }
  const Engine::ServiceTable& services = GetWorld()->Services();
  if (IQuestProgress* progress = services.Get<IQuestProgress>()) progress->Hide();
  if (IQuestDialog* dialog = services.Get<IQuestDialog>()) {
    // The text is handed over once here; the later Show only displays what the dialog has stored.
    dialog->OverrideText(activeQuestConfig_->GetLocalizedTitle(), activeQuestConfig_->GetLocalizedBody());
  }
}

// Checks activity itself, so a chest already picked up reads as null even before Update clears the
// reference.
Engine::GameObject* QuestManager::FinalChest() const {
  Engine::GameObject* chest = finalChest_.Get();
  return chest != nullptr && chest->ActiveInHierarchy() ? chest : nullptr;
}

// Called by a target as it is enabled, which is how the arrow finds each new one without
// SpawnRescueNpc passing it on.
void QuestManager::RegisterQuestObject(Engine::GameObject& target) {
  currentTarget_ = &target;
  if (IQuestArrow* arrow = GetWorld()->Services().Get<IQuestArrow>()) {
    arrow->SetTarget(&target);
    arrow->Show();
  }
}

void QuestManager::OnQuestScrollPickedUp() {
  Info("QuestManager: OnQuestScrollPickedUp");
  currentTarget_ = nullptr;
  if (IQuestArrow* arrow = GetWorld()->Services().Get<IQuestArrow>()) arrow->Hide();
  ShowRescueQuestDialog();
}

void QuestManager::ShowRescueQuestDialog() {
  IQuestDialog* dialog = GetWorld()->Services().Get<IQuestDialog>();
  if (dialog == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "quest.no_dialog", "QuestManager: questDialogWindow belum assign");
    return;
  }
  // The callback holds a reference rather than a bare this, so accepting after the manager is gone
  // does nothing.
  Engine::Ref<QuestManager> self(this);
  dialog->Show([self] {
    if (QuestManager* manager = self.Get()) manager->OnQuestAccepted();
  });
}

// Sets the counts once. SpawnRescueNpc calls it for every target, so a direct spawn also begins
// the quest, while later spawns pass through without resetting progress.
void QuestManager::BeginAcceptance() {
  if (questAccepted_ || activeQuestConfig_ == nullptr) return;
  questAccepted_ = true;
  completedRescues_ = 0;
  npcSpawnDistance = activeQuestConfig_->npcSpawnDistance;
  remainingRescues_ = totalRescues_ = activeQuestConfig_->Rescues();
  Info("QuestManager: Quest accepted. Rescues = " + std::to_string(totalRescues_));
}

// The check is repeated here because BeginAcceptance returns silently; without it a second accept
// would reset the display to 0 and place another target.
void QuestManager::OnQuestAccepted() {
  // An accept that arrives twice (two presses, a late callback) starts one rescue.
  if (questAccepted_ || activeQuestConfig_ == nullptr) return;
  BeginAcceptance();
  if (IQuestProgress* progress = GetWorld()->Services().Get<IQuestProgress>()) progress->ShowProgress(0, totalRescues_);
  SpawnRescueNpc();
}

// Tries a random point on a circle around the hero, then points outside the camera's view, then
// settles for a fixed spot, so a target always gets a position.
Engine::Vec3 QuestManager::RescuePlacement(Engine::Vec3 hero) const {
  const Brannoch::StageData* stage = Brannoch::StageController::Stage();
  const auto* field = GetWorld()->Services().Get<Brannoch::StageFieldManager>();
  const bool narrow = stage != nullptr && (stage->stageType == Brannoch::StageType::VerticalEndless ||
                                           stage->stageType == Brannoch::StageType::HorizontalEndless);
  for (int i = 0; i < PLACEMENT_TRIES; ++i) {
    const Engine::Vec2 at = hero.XY() + UnitAt(Engine::Random::Range(0.0f, 360.0f)) * npcSpawnDistance;
    // On stages that are not narrow the first point is taken unchecked; only the vertical and
    // horizontal endless ones repeat until the field accepts a point.
    if (!narrow || field == nullptr || field->ValidatePosition(at, {}, true)) return {at.x, at.y, hero.z};
  }
  for (int i = 0; i < PLACEMENT_TRIES; ++i) {
    const Engine::Vec2 at = Brannoch::CameraManager::GetRandomPointOutsideCamera(OUTSIDE_VIEW_PADDING);
    if (field == nullptr || field->ValidatePosition(at, {}, true)) return {at.x, at.y, 0.0f};
  }
  // Last resort, not checked against the field: straight up at half the distance, so 175 units for
  // a distance of 350.
  return {hero.x, hero.y + npcSpawnDistance * 0.5f, hero.z};
}

void QuestManager::SpawnRescueNpc() {
  BeginAcceptance();
  Brannoch::PlayerBehavior* player = Brannoch::PlayerBehavior::Player();
  if (player == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "quest.no_player",
                       "QuestManager: Player not found, tak boleh spawn NPC/buku.");
    return;
  }
  Brannoch::DropManager* drops = GetWorld()->Services().Get<Brannoch::DropManager>();
  if (drops == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "quest.no_drops", "QuestManager: DropManager missing");
    return;
  }
  if (activeQuestConfig_ == nullptr) return;
  // The index counts finished rescues: with 3 in total and 2 remaining it is 1, the second entry.
  const Brannoch::DropType type = activeQuestConfig_->RescueDropType(totalRescues_ - remainingRescues_);
  drops->Drop(type, RescuePlacement(player->GetTransform().Position()));
}

// Counts the rescue at pickup, while remainingRescues_ falls only when the escape ends. With 3
// targets, the first pickup gives 1 completed and 3 remaining, then 2 remaining once the run is
// over.
void QuestManager::OnRescueNpcPickedUp(Engine::GameObject& npc, bool stays) {
  // A target picked up while the last one still runs: that one is done first.
  if (escape_.running) FinishEscape();
  completedRescues_ += 1;
  if (IQuestProgress* progress = GetWorld()->Services().Get<IQuestProgress>()) {
    progress->ShowProgress(completedRescues_, totalRescues_);
  }
  currentTarget_ = nullptr;
  if (IQuestArrow* arrow = GetWorld()->Services().Get<IQuestArrow>()) arrow->Hide();

  escape_ = {};
  escape_.running = true;
  // A target already back in its pool is not held, but the escape still runs its time, so the next
  // target comes after the same delay.
  escape_.target = stays ? &npc : nullptr;
  escape_.start = npc.GetTransform().Position();
  Engine::Vec3 direction{1.0f, 0.0f, 0.0f};
  if (const Brannoch::PlayerBehavior* player = Brannoch::PlayerBehavior::Player()) {
    const Engine::Vec3 away = escape_.start - player->GetTransform().Position();
    const float length = away.Magnitude();
    // With the hero right on top of the target, or no hero, there is no usable direction; the run
    // then goes along +x instead of dividing by almost zero.
    if (length > 1e-5f) direction = away * (1.0f / length);
  }
  // Hero at (0, 0), target at (2, 0) and a run of 1.5 end the escape at (3.5, 0).
  escape_.end = escape_.start + direction * npcRunDistance;
  if (stays) {
    if (auto* animator = npc.GetComponentInChildren<Engine::Animator>()) animator->SetTrigger("Run");
  }
}

// A reference kept past the pickup would make FinalChest return an unrelated chest once the pool
// hands the object out again.
void QuestManager::Update() {
  if (escape_.running) StepEscape(Engine::Time::DeltaTime());
  // Picked up, the chest went back to its pool and may come back as another one.
  if (Engine::GameObject* chest = finalChest_.Get(); chest != nullptr && !chest->ActiveInHierarchy()) {
    finalChest_ = nullptr;
  }
}

void QuestManager::StepEscape(float dt) {
  // Progress is a share of the run time: at 0.6 s a frame of 0.03 s adds 0.05. A run time of zero
  // or less finishes in one step.
  escape_.t += npcRunTime > 0.0f ? dt / npcRunTime : 1.0f;
  // The clamp keeps a long frame from carrying the target past its end, while the raw value below
  // still decides when to finish.
  const float t = std::clamp(escape_.t, 0.0f, 1.0f);
  if (Engine::GameObject* target = escape_.target.Get(); target != nullptr && target->ActiveInHierarchy()) {
    target->GetTransform().SetPosition(escape_.start + (escape_.end - escape_.start) * t);
  }
  if (escape_.t >= 1.0f) FinishEscape();
}

// Also called early, when another pickup interrupts the run. The target's actual position then
// replaces the planned end, so the final chest lies where the target really was.
void QuestManager::FinishEscape() {
  Engine::Vec3 end = escape_.end;
  // The freed target leaves before the next arrives, so a pool handing out
  // the same object again never has it taken away by this escape.
  if (Engine::GameObject* target = escape_.target.Get(); target != nullptr && target->ActiveInHierarchy()) {
    end = target->GetTransform().Position();
    target->SetActive(false);
  }
  // Reset before the call below, which may spawn the next target; clearing it afterwards could
  // wipe out an escape begun in the meantime.
  escape_ = {};
  HandleRescueFinished(end);
}

// Takes one off the remaining count, never below 0, then either continues the chain or closes the
// quest.
void QuestManager::HandleRescueFinished(Engine::Vec3 endPosition) {
  remainingRescues_ = std::max(0, remainingRescues_ - 1);
  Info("QuestManager: Rescue selesai, baki = " + std::to_string(remainingRescues_));
  IQuestProgress* progress = GetWorld()->Services().Get<IQuestProgress>();
  if (progress != nullptr) progress->ShowProgress(completedRescues_, totalRescues_);
  if (remainingRescues_ > 0) {
    SpawnRescueNpc();
    return;
  }
  currentTarget_ = nullptr;
  // From here on the targets' own checks keep them from registering with the arrow or reporting a
  // pickup.
  questCompleted_ = true;
  if (progress != nullptr) progress->ShowComplete(totalRescues_);
  if (auto* drops = GetWorld()->Services().Get<Brannoch::DropManager>()) {
    Brannoch::DropBehavior* chest =
        drops->Drop(Brannoch::DropType::Chest, endPosition + Engine::Vec3{chestOffset.x, chestOffset.y, 0.0f});
    // Drop can give back no chest; the reference is then empty and FinalChest returns null.
    finalChest_ = chest != nullptr ? &chest->GetGameObject() : nullptr;
  }
  if (IQuestArrow* arrow = GetWorld()->Services().Get<IQuestArrow>()) arrow->Hide();
}

}  // namespace Game::Quests
