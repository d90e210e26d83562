#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {
namespace {
uint32_t g_nextSceneHandle = 1;
}

Scene::Scene(std::string name, int buildIndex, bool live)
    : name_(std::move(name)), buildIndex_(buildIndex), live_(live), handle_(g_nextSceneHandle++) {}

Scene::~Scene() {
  // Objects still here were never live (templates, abandoned loads): no callbacks to run.
  auto roots = roots_;
  roots_.clear();
  for (GameObject* root : roots) delete root;
}

// Callers add an object only after taking it out of its old place, so no
// duplicate check: pools add thousands of roots and a search would make that quadratic.
void Scene::AddRoot(GameObject* object) { roots_.push_back(object); }

void Scene::RemoveRoot(GameObject* object) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end());
}

}  // namespace Engine
