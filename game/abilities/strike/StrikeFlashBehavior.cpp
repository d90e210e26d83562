/*
 * Plays one pooled lightning flash. Show places it and starts its clock, Update fades the bolt and
 * counts down, and Stop switches the object off when the time is spent.
 */
#include "game/abilities/strike/StrikeFlashBehavior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace Brannoch::Abilities {

void StrikeFlashBehavior::Fields(Engine::FieldVisitor& v) {
  v("lifetime", lifetime);
  v("fadeTime", fadeTime);
  v("bolt", bolt);
  v("sparks", sparks);
}

void StrikeFlashBehavior::Show(Engine::Vec2 at) {
  GetGameObject().GetTransform().SetPosition({at.x, at.y, 0.0f});
  remaining_ = lifetime > 0.0f ? lifetime : DEFAULT_LIFETIME;
  shown_ = 0.0f;
  if (Engine::SpriteRenderer* sprite = bolt.Get()) {
    sprite->SetAlpha(1.0f);
    // Mirrored half of the time, so two strikes side by side do not look stamped.
    const float side = Engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
    // The sign is put on the absolute scale, as a reused bolt may still be mirrored from its last
    // strike.
    Engine::Transform& transform = sprite->GetGameObject().GetTransform();
    const Engine::Vec3 scale = transform.LocalScale();
    transform.SetLocalScale({side * std::abs(scale.x), scale.y, scale.z});
  }
  if (Engine::ParticleSystem* particle = sparks.Get()) {
    particle->Stop(true);
    particle->Play();
  }
}

void StrikeFlashBehavior::Update() {
  if (remaining_ <= 0.0f) return;
  const float dt = Engine::Time::DeltaTime();
  shown_ += dt;
  remaining_ -= dt;
  if (Engine::SpriteRenderer* sprite = bolt.Get()) {
    // The fade is squared, so the bolt dims fast at first: with a fadeTime of 0.35, after 0.175 s
    // the fade is 0.5 and the alpha 0.25. A fadeTime of 0 hides it at the first update.
    const float fade = fadeTime > 0.0f ? std::clamp(1.0f - shown_ / fadeTime, 0.0f, 1.0f) : 0.0f;
    sprite->SetAlpha(fade * fade);
  }
  if (remaining_ <= 0.0f) Stop();
}

void StrikeFlashBehavior::Stop() {
  remaining_ = 0.0f;
  GetGameObject().SetActive(false);
}

void StrikeFlashBehavior::OnDisable() {
  remaining_ = 0.0f;
}

}  // namespace Brannoch::Abilities
