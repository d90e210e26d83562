/*
 * Moves and recolours scene objects frame by frame, using the engine's delta time, so a fixed time
 * step gives repeatable pictures. One behaviour circles a point, one loops material effects on a
 * sprite, and one sets up a stage's field and camera and then walks in a straight line. The two
 * that move can also feed the Speed, MoveX and MoveY values of an Animator on the same object.
 * Both register a "Footstep" operation in Start with themselves as owner and remove it by that
 * owner in OnDestroy.
 */
#include "apps/brannoch-tool/Showcase.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/core/CameraManager.h"
#include "game/field/StageFieldManager.h"

namespace Tool {

void ShowcaseOrbitBehavior::Fields(Engine::FieldVisitor& v) {
  v("radius", radius);
  v("degreesPerSecond", degreesPerSecond);
  v("phase", phase);
  v("driveAnimator", driveAnimator);
}

void ShowcaseOrbitBehavior::Start() {
  // The position at Start becomes the centre, not a point on the circle: with radius 1 and phase 0
  // the first Update moves the object about one unit along x.
  center_ = GetTransform().LocalPosition().XY();
  angle_ = phase;
  // The walk clip marks each step for the footstep sound the player will
  // make; the showcase has no sound for it, so it only counts them.
  if (!driveAnimator) return;
  if (auto* animator = GetComponent<Engine::Animator>()) {
    // The callback captures this, so it must not outlive the behaviour; OnDestroy unregisters it.
    animator->RegisterOperation("Footstep", this, [this] { ++footsteps_; });
  }
}

void ShowcaseOrbitBehavior::OnDestroy() {
  if (auto* animator = GetComponent<Engine::Animator>()) animator->UnregisterOperations(this);
}

void ShowcaseOrbitBehavior::Update() {
  // The angle is kept in degrees and converted only for the trigonometry: 90 degrees per second at
  // 1/60 s adds 1.5 degrees a frame.
  angle_ += degreesPerSecond * Engine::Time::DeltaTime();
  const float r = angle_ * Engine::Math::DEG_TO_RAD;
  const Engine::Vec3 p = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({center_.x + std::cos(r) * radius, center_.y + std::sin(r) * radius, p.z});
  if (!driveAnimator) return;
  if (auto* animator = GetComponent<Engine::Animator>()) {
    const float sign = degreesPerSecond >= 0 ? 1.0f : -1.0f;
    animator->SetFloat("Speed", 1.0f);
    // The direction of travel is the circle's tangent, already of length 1. At angle 0 it is (0,
    // 1) for a positive speed and (0, -1) for a negative one.
    animator->SetFloat("MoveX", -std::sin(r) * sign);
    animator->SetFloat("MoveY", std::cos(r) * sign);
  }
}

void ShowcasePulseBehavior::Fields(Engine::FieldVisitor& v) {
  v("overlay", overlay);
  v("flashPeriod", flashPeriod);
  v("dissolvePeriod", dissolvePeriod);
  v("offset", offset);
}

void ShowcasePulseBehavior::Update() {
  auto* sprite = GetComponent<Engine::SpriteRenderer>();
  if (sprite == nullptr) return;
  // The offset is taken on the first update that finds a sprite, because the field can still
  // change after construction.
  if (!started_) {
    time_ = offset;
    started_ = true;
  }
  time_ += Engine::Time::DeltaTime();
  Engine::Material& m = sprite->MaterialInstance();
  if (flashPeriod > 0.0f) {
    const float f = std::fmod(time_, flashPeriod) / flashPeriod;  // a sharp flash, then a fade
    Engine::Color c = overlay;
    // The alpha falls to zero over the first third of the period, then stays there. With a period
    // of 1.5 s and alpha 1 it is 1 at 0 s, 0.5 at 0.25 s and 0 from 0.5 s on.
    c.a = overlay.a * std::max(0.0f, 1.0f - f * 3.0f);
    m.SetColor(Engine::Material::OVERLAY, c);
  }
  if (dissolvePeriod > 0.0f) {
    const float f = std::fmod(time_, dissolvePeriod) / dissolvePeriod;
    // The dissolve is complete at 80% of the period and holds for the rest. The tint below
    // replaces the flash colour when both periods are set, since it is written later.
    m.SetFloat(Engine::Material::DISOLVE, std::min(1.0f, f * 1.25f));
    m.SetColor(Engine::Material::OVERLAY, {0.1f, 0.0f, 0.15f, std::min(0.6f, f)});
  }
}

void ShowcaseStageBehavior::Fields(Engine::FieldVisitor& v) {
  v("stages", stages);
  v("stageId", stageId);
  v("velocity", velocity);
}

void ShowcaseStageBehavior::Start() {
  // The walk clips mark each step for the player's footstep sound; this walker makes none.
  if (auto* animator = GetComponent<Engine::Animator>()) animator->RegisterOperation("Footstep", this, [] {});
  // An unset stage list or an unknown id leaves field and camera alone, yet Update still walks the
  // object.
  const Brannoch::StageData* stage = stages ? stages->GetStage(stageId) : nullptr;
  if (stage == nullptr) return;
  Engine::World* world = GetWorld();
  if (auto* field = world->Services().Get<Brannoch::StageFieldManager>()) field->Init(*stage, nullptr);
  if (auto* camera = world->Services().Get<Brannoch::CameraManager>()) camera->Init(*stage);
}

void ShowcaseStageBehavior::OnDestroy() {
  if (auto* animator = GetComponent<Engine::Animator>()) animator->UnregisterOperations(this);
}

void ShowcaseStageBehavior::Update() {
  const Engine::Vec3 p = GetTransform().Position();
  const float dt = Engine::Time::DeltaTime();
  GetTransform().SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
  if (auto* animator = GetComponent<Engine::Animator>()) {
    const float length = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y);
    animator->SetFloat("Speed", length > 0.0f ? 1.0f : 0.0f);
    // Guards the division: at zero velocity the animator keeps its last direction. The default
    // (2.5, 0.8) has length about 2.62 and gives about (0.95, 0.30).
    if (length > 0.0f) {
      animator->SetFloat("MoveX", velocity.x / length);
      animator->SetFloat("MoveY", velocity.y / length);
    }
  }
}

void RegisterShowcaseTypes() {
  Engine::TypeRegistry::Instance().RegisterComponent<ShowcaseStageBehavior>();
  Engine::TypeRegistry::Instance().RegisterComponent<ShowcaseOrbitBehavior>();
  Engine::TypeRegistry::Instance().RegisterComponent<ShowcasePulseBehavior>();
}

}  // namespace Tool
