/*
 * Shows short texts over world positions and animates them with a parallel job. SpawnText takes a
 * text from the pool, poses it at age zero and adds it to the active arrays, or to a waiting list
 * while those arrays are in use. Update points the job at the arrays and starts it; LateUpdate
 * waits for it, applies the poses, retires finished texts and lets the waiting ones join. The
 * active arrays share one index per text, so they must grow, shrink and move entries together.
 */
#include "game/ui/WorldSpaceTextManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/CurrentService.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace Brannoch::UI {
namespace {
constexpr float DEFAULT_DURATION = 0.8f;
constexpr int32_t MAX_POOL_SIZE = 5000;  // past this a start would stall on clones no fight needs
constexpr size_t INITIAL_WAITING = 32;

// A pooled text can be destroyed from outside (its canvas unloaded); so can
// its object, whose components then live to the end of the frame.
TextIndicatorBehavior* Live(const Engine::Ref<TextIndicatorBehavior>& ref) {
  TextIndicatorBehavior* t = ref.Get();
  if (t == nullptr || t->IsDestroying() || t->GetGameObject().IsDestroying()) return nullptr;
  return t;
}

std::string Number(float v) {
  // std::to_string writes six decimals, so 0.8 reads "0.800000" in the log.
  return std::to_string(v);
}
}  // namespace

WorldSpaceTextManager* WorldSpaceTextManager::Instance() {
  return Engine::FindCurrentService<WorldSpaceTextManager>();
}

void WorldSpaceTextManager::Awake() {
  // Registered before Start, so a SpawnText can arrive first; Init then runs from there, and Start
  // finds it done.
  GetWorld()->Services().Register(*this);
}

void WorldSpaceTextManager::Start() {
  if (!initialised_) Init();
}

void WorldSpaceTextManager::LogOnce(bool& said, const char* id, const char* text) {
  if (said) return;
  // The flag is the caller's own member, so one kind of warning does not silence another.
  said = true;
  Engine::Log::Write(Engine::LogLevel::Warning, id, "WorldSpaceTextManager '" + GetGameObject().Name() + "': " + text);
}

void WorldSpaceTextManager::Init() {
  // Set before the work, so a missing template is reported once and not retried by later spawns.
  initialised_ = true;
  const std::string who = "WorldSpaceTextManager '" + GetGameObject().Name() + "': ";
  // A life of 0 or less would never end (1 / duration is infinite or
  // negative): every text would stay and the pool would grow without bound.
  duration_ = duration;
  // Written as a negated test so that NaN fails it too; infinity passes it and is caught by the
  // second half.
  if (!(duration_ > 0.0f) || !std::isfinite(duration_)) {
    Engine::Log::Write(Engine::LogLevel::Warning, "world_text.bad_duration",
                       who + "duration " + Number(duration) + " must be above 0; using " + Number(DEFAULT_DURATION));
    duration_ = DEFAULT_DURATION;
  }
  invertedDuration_ = 1.0f / duration_;
  if (!std::isfinite(maxScale)) {
    Engine::Log::Write(Engine::LogLevel::Warning, "world_text.bad_number", who + "maxScale is not a number; using 1");
    maxScale = 1.0f;
  }
  if (!std::isfinite(maxY)) {
    Engine::Log::Write(Engine::LogLevel::Warning, "world_text.bad_number", who + "maxY is not a number; using 0");
    maxY = 0.0f;
  }
  // The curves are sampled once here; SpawnText and the job both read this table, so a text's
  // first pose matches its animation.
  samples_.Build(scaleCurve, positionCurve, alphaCurve);

  indicators_.reserve(INITIAL_CAPACITY);
  waitingIndicators_.reserve(INITIAL_WAITING);
  freedIndicators_.reserve(static_cast<size_t>(std::clamp(poolSize, 0, MAX_POOL_SIZE)) + 1);
  spawnTimes_.reserve(INITIAL_CAPACITY);
  worldPositions_.reserve(INITIAL_CAPACITY);
  animationParameters_.reserve(INITIAL_CAPACITY);
  isFinished_.reserve(INITIAL_CAPACITY);
  epoch_ = Engine::Time::TimeSinceStart();
  mainCamera_ = Engine::Camera::Main();

  Engine::GameObject* prefab = textIndicatorPrefab.Get();
  if (prefab == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "world_text.no_template",
                       who + "no textIndicatorPrefab; damage numbers are not shown");
    return;
  }
  Engine::UI::RectTransform* parent = canvasRect.Get();
  if (parent == nullptr) parent = GetGameObject().GetComponent<Engine::UI::RectTransform>();
  int32_t size = poolSize;
  if (size < 0 || size > MAX_POOL_SIZE) {
    // A poolSize of 6000 becomes 5000, and -3 becomes 0.
    size = std::clamp(size, 0, MAX_POOL_SIZE);
    Engine::Log::Write(Engine::LogLevel::Warning, "world_text.bad_pool_size",
                       who + "poolSize " + std::to_string(poolSize) + " is outside 0.." +
                           std::to_string(MAX_POOL_SIZE) + "; using " + std::to_string(size));
  }
  indicatorsPool_ = std::make_unique<Pool::PoolComponent<TextIndicatorBehavior>>(
      "World Space Text", *prefab, size, parent != nullptr ? &parent->GetTransform() : &GetTransform());
}

float WorldSpaceTextManager::Now() const {
  // The subtraction is done in double and only the small result is narrowed. Near 100000 s a float
  // moves in steps of about 0.008 s, too coarse for a life of 0.8 s.
  return static_cast<float>(Engine::Time::TimeSinceStart() - epoch_);
}

Engine::Camera* WorldSpaceTextManager::MainCamera() {
  Engine::Camera* camera = mainCamera_.Get();
  // The cached camera is looked up again once it is gone or switched off. With no camera found,
  // the next call searches again.
  if (camera == nullptr || !camera->IsActiveAndEnabled()) {
    camera = Engine::Camera::Main();
    mainCamera_ = camera;
  }
  return camera;
}

void WorldSpaceTextManager::SpawnText(Engine::Vec2 worldPos, std::string_view text) {
  if (!initialised_) Init();
  // Tested before a text is taken, so a bad position costs the pool nothing.
  if (!std::isfinite(worldPos.x) || !std::isfinite(worldPos.y)) {
    LogOnce(saidBadPosition_, "world_text.bad_position", "a text at a position that is not a number was skipped");
    return;
  }
  if (indicatorsPool_ == nullptr) return;  // said at start
  TextIndicatorBehavior* indicator = TakeIndicator();
  if (indicator == nullptr) return;  // the pool said why
  // The view is read at spawn because the camera may have moved since the last Update.
  if (Engine::Camera* camera = MainCamera()) {
    camera->ViewProjection(viewProj_);
  } else {
    LogOnce(saidNoCamera_, "world_text.no_camera", "no camera; texts are placed by the last view known");
  }
  indicator->SetText(text);
  // The text is drawn as its curves begin even if a job only reaches it next frame.
  const CurveSample first = samples_.Evaluate(0.0f);
  indicator->SetAnimationParameters(
      {first.scale * maxScale, first.position * maxY, WorldToViewport(viewProj_, worldPos), first.alpha});
  const IndicatorData data{indicator, Now(), worldPos};
  // Appending now would change arrays the job is using or FinishJob is walking. The text is
  // already visible in its first pose; it just starts to animate after it joins, with its true
  // spawn time kept.
  if (isJobRunning_ || applying_) {
    waitingIndicators_.push_back(data);
  } else {
    AddToActive(data);
  }
}

TextIndicatorBehavior* WorldSpaceTextManager::TakeIndicator() {
  while (!freedIndicators_.empty()) {
    TextIndicatorBehavior* t = Live(freedIndicators_.back());
    // Popped whether usable or not, so dead or reused entries leave the list as they are met.
    freedIndicators_.pop_back();
    // Free means inactive, as in the pool: one taken by someone else is skipped.
    if (t != nullptr && !t->GetGameObject().ActiveSelf()) {
      t->GetGameObject().SetActive(true);
      return t;
    }
  }
  return indicatorsPool_->GetEntity();
}

void WorldSpaceTextManager::AddToActive(const IndicatorData& data) {
  indicators_.push_back(data);
  spawnTimes_.push_back(data.spawnTime);
  worldPositions_.push_back(data.worldPosition);
  // Blank outputs keep the indexes aligned; the next Update's job fills them before FinishJob
  // reads them.
  animationParameters_.push_back({});
  isFinished_.push_back(0);
}

void WorldSpaceTextManager::RemoveAt(size_t index) {
  // With five entries, removing index 1 copies entry 4 into slot 1 and cuts the arrays to four.
  // Removing index 4 copies nothing. The order of the texts is not kept.
  const size_t last = indicators_.size() - 1;
  if (index != last) {
    indicators_[index] = indicators_[last];
    spawnTimes_[index] = spawnTimes_[last];
    worldPositions_[index] = worldPositions_[last];
    animationParameters_[index] = animationParameters_[last];
    isFinished_[index] = isFinished_[last];
  }
  indicators_.pop_back();
  spawnTimes_.resize(last);
  worldPositions_.resize(last);
  animationParameters_.resize(last);
  isFinished_.resize(last);
}

void WorldSpaceTextManager::Update() {
  if (isJobRunning_) FinishJob();  // only when a LateUpdate was skipped
  // No job is started for an empty list, and LateUpdate then takes its other branch.
  if (indicators_.empty()) return;
  if (Engine::Camera* camera = MainCamera()) {
    camera->ViewProjection(viewProj_);
  } else {
    LogOnce(saidNoCamera_, "world_text.no_camera", "no camera; texts are placed by the last view known");
  }
  IndicatorJob& job = indicatorJob_;
  job.samples = &samples_;
  // The pointers are fetched anew each frame, since texts added in between may have made the
  // arrays grow and move.
  job.spawnTimes = spawnTimes_.JobData();
  job.worldPositions = worldPositions_.JobData();
  job.animationParameters = animationParameters_.JobData();
  job.isFinished = isFinished_.JobData();
  // The job gets its own copy of the matrix, because SpawnText may rewrite viewProj_ while the job
  // runs.
  std::copy(std::begin(viewProj_), std::end(viewProj_), std::begin(job.viewProjMatrix));
  job.duration = duration_;
  job.invertedDuration = invertedDuration_;
  job.time = Now();
  job.maxY = maxY;
  job.maxScale = maxScale;
  // The body keeps only a pointer: the job's data stays put in the manager until LateUpdate.
  const IndicatorJob* body = &indicatorJob_;
  // With 100 texts, batches of 32 give three full ones and one of 4. An index reads and writes its
  // own text's entries, so batches need no order among themselves.
  indicatorJobHandle_ =
      Engine::Jobs::ParallelFor(static_cast<int>(indicators_.size()), BATCH_SIZE, [body](int i) { body->Run(i); });
  // From here until Complete the four arrays must not be touched by this thread; isJobRunning_ is
  // what tells SpawnText so.
  indicatorJobHandle_.Hold(spawnTimes_).Hold(worldPositions_).Hold(animationParameters_).Hold(isFinished_);
  isJobRunning_ = true;
}

void WorldSpaceTextManager::LateUpdate() {
  if (isJobRunning_) {
    FinishJob();
  } else {
    JoinWaiting();
  }
}

void WorldSpaceTextManager::FinishJob() {
  // Must come first: the results below are not ready, and the arrays not free, until the job is
  // done.
  indicatorJobHandle_.Complete();
  isJobRunning_ = false;
  // Switching a text off can run other components' code, which may call SpawnText. The flag sends
  // such a text to the waiting list, so the loop's arrays do not change under it.
  applying_ = true;
  for (size_t i = 0; i < indicators_.size();) {
    TextIndicatorBehavior* indicator = Live(indicators_[i].indicator);
    if (indicator == nullptr) {
      RemoveAt(i);  // the same index holds the moved last entry: look at it again
      continue;
    }
    if (isFinished_[i] != 0) {
      indicator->GetGameObject().SetActive(false);  // back to the pool
      // Stored before RemoveAt, which overwrites this slot with the last entry.
      freedIndicators_.push_back(indicators_[i].indicator);
      RemoveAt(i);
      continue;
    }
    indicator->SetAnimationParameters(animationParameters_[i]);
    ++i;
  }
  applying_ = false;
  JoinWaiting();
}

void WorldSpaceTextManager::CancelJob() {
  // The texts keep the pose they had. Waiting ones still join, so none is lost with the dropped
  // results.
  indicatorJobHandle_.Complete();
  isJobRunning_ = false;
  JoinWaiting();
}

void WorldSpaceTextManager::JoinWaiting() {
  for (const IndicatorData& data : waitingIndicators_) {
    // A text destroyed while it waited is dropped here.
    if (Live(data.indicator) != nullptr) AddToActive(data);
  }
  waitingIndicators_.clear();
}

void WorldSpaceTextManager::OnDisable() {
  // A manager switched off between its Update and LateUpdate must not leave
  // the arrays held; the next Update computes the frame again.
  if (isJobRunning_) CancelJob();
}

void WorldSpaceTextManager::OnDestroy() {
  // The job reads the arrays and samples_, so it has to end before they are released.
  indicatorJobHandle_.Complete();
  isJobRunning_ = false;
  // Texts on a canvas that outlives the manager would stay frozen on screen.
  for (const IndicatorData& data : indicators_) {
    if (TextIndicatorBehavior* t = Live(data.indicator)) t->GetGameObject().SetActive(false);
  }
  // Waiting texts were activated when they were spawned, so they are on screen as well and need
  // hiding too.
  for (const IndicatorData& data : waitingIndicators_) {
    if (TextIndicatorBehavior* t = Live(data.indicator)) t->GetGameObject().SetActive(false);
  }
  indicators_.clear();
  waitingIndicators_.clear();
  freedIndicators_.clear();
  spawnTimes_.Release();
  worldPositions_.Release();
  animationParameters_.Release();
  isFinished_.Release();
  indicatorsPool_.reset();
  GetWorld()->Services().Unregister(*this);
}

}  // namespace Brannoch::UI
