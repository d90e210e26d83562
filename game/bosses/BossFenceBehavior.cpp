/*
 * Keeps the posts that the arena shapes share. Init builds the pool, SpawnFence records the
 * centre, PlaceLink takes a post for each point that passes, and RemoveFence returns them. Init
 * has to come before PlaceLink, which places nothing without a pool.
 */
#include "game/bosses/BossFenceBehavior.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/field/StageFieldManager.h"
#include "game/services/pool/PoolObject.h"

namespace Brannoch {

BossFenceBehavior::BossFenceBehavior() = default;
BossFenceBehavior::~BossFenceBehavior() = default;

void BossFenceBehavior::Fields(Engine::FieldVisitor& v) {
  v("fenceLink", fenceLink);
  v("linkDistance", linkDistance);
}

float BossFenceBehavior::UsableLinkDistance() const {
  // NaN fails this test as well and gives 1.
  if (linkDistance > 0.0f) return linkDistance;
  Engine::Log::Write(Engine::LogLevel::Warning, "fence.bad_link_distance",
                     "fence '" + GetGameObject().Name() + "': linkDistance " + std::to_string(linkDistance) +
                         " must be above 0; using 1");
  return 1.0f;
}

void BossFenceBehavior::Init() {
  // The size starts at 0, so a shape that sets none still gets a pool of one post.
  if (fencePoolSize_ <= 0) fencePoolSize_ = 1;
  Engine::GameObject* link = fenceLink.Get();
  if (link == nullptr) {
    Engine::Log::Write(Engine::LogLevel::Warning, "fence.no_link",
                       "fence '" + GetGameObject().Name() + "' has no fenceLink; its arena has no posts");
    // With no pool, PlaceLink returns early and RemoveFence only clears the list.
    fenceLinkPool_.reset();
    return;
  }
  fenceLinkPool_ = std::make_unique<Pool::PoolObject>(*link, fencePoolSize_);
}

void BossFenceBehavior::SpawnFence(Engine::Vec2 center) {
  center_ = center;
  // Only the list is emptied; posts taken from the pool go back in RemoveFence.
  fenceLinks_.clear();
}

void BossFenceBehavior::RemoveFence() {
  if (fenceLinkPool_) fenceLinkPool_->DisableAllEntities();
  fenceLinks_.clear();
}

void BossFenceBehavior::PlaceLink(Engine::Vec2 point) {
  Engine::World* world = GetWorld();
  const StageFieldManager* field = world != nullptr ? world->Services().Get<StageFieldManager>() : nullptr;
  // The field alone decides here: the arena is not up yet for its own posts.
  if (field != nullptr && !field->ValidatePosition(point, {}, false)) return;
  // Comes after the field's check, so a refused point takes no post from the pool.
  if (!fenceLinkPool_) return;
  Engine::GameObject* post = fenceLinkPool_->GetEntity();
  if (post == nullptr) return;
  post->GetTransform().SetLocalPositionAndRotation({point.x, point.y, 0.0f}, 0.0f);
  fenceLinks_.push_back(post);
}

}  // namespace Brannoch
