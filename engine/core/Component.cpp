/*
 * Finds a component's world through its owner, or null without one.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace Engine {

Component::~Component() = default;

World* Component::GetWorld() const { return gameObject_ != nullptr ? gameObject_->GetWorld() : nullptr; }

}  // namespace Engine
