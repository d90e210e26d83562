#pragma once
// Floating damage numbers over the world, drawn on a UI canvas. Each text
// sits at the screen point of a world position and, over a fixed life on
// scaled game time, rises, scales and fades along authored curves, then goes
// back to its pool (time scale 0 freezes them where they are).
//
// Hundreds live at once in a fight, so their animation is a parallel job
// over structure-of-arrays data: scheduled in Update in batches of 32,
// completed in LateUpdate, which applies the results and retires the texts
// whose life is over. Between the two the arrays belong to the job (JobArray
// asserts on a main-thread write); texts spawned meanwhile wait in a list and
// join when the job is done. Texts come from a pool made when the manager
// starts, so a dense fight neither clones nor allocates.
//
// One per run scene; while it lives it is its world's WorldSpaceTextManager
// service (the one woken last serves).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/jobs/JobArray.h"
#include "engine/jobs/Jobs.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/services/easing/EasingCurve.h"
#include "game/services/pool/PoolComponent.h"
#include "game/ui/CurveSampleTable.h"
#include "game/ui/IndicatorJob.h"
#include "game/ui/TextAnimationParameters.h"
#include "game/ui/TextIndicatorBehavior.h"

namespace Brannoch::UI {

class WorldSpaceTextManager final : public Engine::Behaviour {
  ENGINE_COMPONENT(WorldSpaceTextManager)

 public:
  static constexpr int BATCH_SIZE = 32;            // texts per job batch
  static constexpr size_t INITIAL_CAPACITY = 100;  // of the active arrays, kept for the manager's life

  // The current world's manager, or null (enemies skip their numbers then).
  static WorldSpaceTextManager* Instance();

  // ---- authored ----
  Engine::Ref<Engine::UI::RectTransform> canvasRect;    // parent of every text; this object's rect when unset
  Engine::Ref<Engine::GameObject> textIndicatorPrefab;  // template with a TextIndicatorBehavior
  Easing::EasingCurve scaleCurve;                       // over normalised age 0..1, times maxScale
  Easing::EasingCurve positionCurve;                    // over normalised age 0..1, times maxY
  Easing::EasingCurve alphaCurve;                       // over normalised age 0..1; no keys: opaque all its life
  float maxScale = 1.0f;
  float maxY = 100.0f;     // canvas units the position curve's 1 rises
  float duration = 0.8f;   // seconds of scaled game time a text lives; must be above 0
  int32_t poolSize = 500;  // texts made at start (one more than this), so dense fights never clone

  void Fields(Engine::FieldVisitor& v) override {
    v("canvasRect", canvasRect);
    v("textIndicatorPrefab", textIndicatorPrefab);
    v("scaleCurve", scaleCurve);
    v("positionCurve", positionCurve);
    v("alphaCurve", alphaCurve);
    v("maxScale", maxScale);
    v("maxY", maxY);
    v("duration", duration);
    v("poolSize", poolSize);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Shows `text` over `worldPos` (world units) from now for `duration`
  // seconds. Works before the manager's first frame too.
  void SpawnText(Engine::Vec2 worldPos, std::string_view text);

  // ---- for tests, tools and benchmarks ----
  size_t ActiveCount() const { return indicators_.size(); }
  size_t WaitingCount() const { return waitingIndicators_.size(); }
  bool IsJobRunning() const { return isJobRunning_; }
  // Texts the pool holds, in use or free (0 before the manager starts).
  size_t PoolCount() const { return indicatorsPool_ != nullptr ? indicatorsPool_->Count() : 0; }
  // The duration in use (the authored one, or the default after a bad value).
  float Duration() const { return duration_; }
  const CurveSampleTable& Samples() const { return samples_; }

 private:
  struct IndicatorData {
    Engine::Ref<TextIndicatorBehavior> indicator;
    float spawnTime = 0.0f;  // scaled game time, from epoch_
    Engine::Vec2 worldPosition;
  };

  void Init();
  // A free text: the last one this manager gave back when it is still free,
  // else the pool's first free one (or a new one).
  TextIndicatorBehavior* TakeIndicator();
  Engine::Camera* MainCamera();
  float Now() const;
  void AddToActive(const IndicatorData& data);
  void RemoveAt(size_t index);  // the last entry moves into its place
  // Waits for the job, retires the finished texts and applies the rest.
  void FinishJob();
  // Waits for the job and drops what it computed (the next Update runs it again).
  void CancelJob();
  void JoinWaiting();
  // Takes a plain text so that the calls after the first, every frame, build no string.
  void LogOnce(bool& said, const char* id, const char* text);

  bool initialised_ = false;
  std::unique_ptr<Pool::PoolComponent<TextIndicatorBehavior>> indicatorsPool_;
  std::vector<IndicatorData> indicators_;
  std::vector<IndicatorData> waitingIndicators_;
  // Texts this manager gave back, newest last. The pool finds a free text by
  // walking every text it holds, a cost that grows with the fight; these are
  // known to be free (if nobody took them meanwhile), so a spawn costs the same
  // with two thousand texts alive as with two.
  std::vector<Engine::Ref<TextIndicatorBehavior>> freedIndicators_;
  Engine::Ref<Engine::Camera> mainCamera_;
  float duration_ = 0.8f;
  float invertedDuration_ = 1.25f;
  double epoch_ = 0.0;  // game time the spawn times count from: floats stay exact over a long session

  CurveSampleTable samples_;
  // One entry per active text, index-aligned with indicators_.
  Engine::Jobs::JobArray<float> spawnTimes_;
  Engine::Jobs::JobArray<Engine::Vec2> worldPositions_;
  Engine::Jobs::JobArray<TextAnimationParameters> animationParameters_;  // the job's output
  Engine::Jobs::JobArray<uint8_t> isFinished_;  // the job's output (bytes: a bit vector is no array to share)

  bool isJobRunning_ = false;
  bool applying_ = false;  // results are being applied: a text spawned now waits too
  IndicatorJob indicatorJob_;
  Engine::Jobs::JobHandle indicatorJobHandle_;
  float viewProj_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // the last camera's

  bool saidNoTemplate_ = false;
  bool saidNoCamera_ = false;
  bool saidBadPosition_ = false;
};

}  // namespace Brannoch::UI
