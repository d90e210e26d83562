/*
 * Writes the entry's numbers straight onto the behaviour, then multiplies or shifts what the
 * template already holds: colour, scales, body position, collider radius and offset. Because those
 * later steps build on current values, applying an entry twice to one prototype would compound
 * them. The check for the behaviour comes before the first write, so a false return leaves the
 * prototype as it was. Body, animator, shadow and collider are each optional and skipped when
 * absent.
 */
#include "game/enemies/EnemyLook.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyBehavior.h"
#include "game/enemies/EnemyData.h"

namespace Brannoch::Enemy {

namespace {

// A size that is not a positive finite number would hide the enemy or blow up its collider.
float SafeScale(float value) {
  // Zero, negatives, NaN and infinities become 1, which keeps the template's own size.
  return std::isfinite(value) && value > 0.0f ? value : 1.0f;
}

void ScaleTransform(Engine::Transform& transform, float factor) {
  const Engine::Vec3 s = transform.LocalScale();
  transform.SetLocalScale({s.x * factor, s.y * factor, s.z});
}

}  // namespace

bool ApplyEnemyData(const EnemyData& data, Engine::GameObject& prototype) {
  EnemyBehavior* enemy = prototype.GetComponent<EnemyBehavior>();
  if (enemy == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Error, "enemies.template_without_behavior",
                       "EnemiesSpawner: the template of '" + std::string(EnemyTypeName(data.type)) +
                           "' has no EnemyBehavior on its root; its spawns are skipped");
    return false;
  }
  enemy->hp = data.hp;
  enemy->damage = data.damage;
  enemy->speed = data.speed;
  enemy->knockbackResistance = data.knockbackResistance;

  const float size = SafeScale(data.size);
  if (Engine::SpriteRenderer* body = enemy->spriteRenderer.Get()) {
    if (!data.sprite.empty()) body->SetSprite(data.sprite);
    // Multiplied per channel, so a template red of 0.5 under a tint red of 0.5 gives 0.25.
    body->color = {body->color.r * data.tint.r, body->color.g * data.tint.g, body->color.b * data.tint.b,
                   body->color.a * data.tint.a};
    Engine::Transform& transform = body->GetTransform();
    // The body is a child: the root's scale belongs to the hit squash.
    if (&transform != &prototype.GetTransform()) {
      ScaleTransform(transform, size);
      const Engine::Vec3 p = transform.LocalPosition();
      const float hover = std::isfinite(data.hover) ? data.hover : 0.0f;
      // Hover is added unscaled: a local y of 0.2 with hover 0.5 becomes 0.7 whatever the size.
      transform.SetLocalPosition({p.x, p.y + hover, p.z});
    }
  }
  if (Engine::Animator* animator = enemy->enemyAnimator.Get(); animator != nullptr && data.animation) {
    animator->controller = data.animation;
  }
  if (Engine::SpriteRenderer* shadow = enemy->shadowSprite.Get()) {
    ScaleTransform(shadow->GetTransform(), size * SafeScale(data.shadowScale));
  }
  // Other collider shapes keep the template's dimensions.
  if (auto* circle = dynamic_cast<Engine::CircleCollider2D*>(enemy->enemyCollider.Get())) {
    circle->SetRadius(circle->Radius() * size);
    circle->offset = circle->offset * size;
  }
  return true;
}

}  // namespace Brannoch::Enemy
