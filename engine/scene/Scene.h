#pragma once
// A loaded scene: a name and its root objects. The world owns scenes; a scene
// owns its root objects, and each object owns its children.
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class World;

class Scene {
 public:
  Scene(std::string name, int buildIndex, bool live);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }  // -1 when not in the build list
  uint32_t Handle() const { return handle_; }
  // Live scenes run: their active objects get every lifecycle call. Templates
  // and scenes still loading are not live.
  bool IsLive() const { return live_; }
  // The world that runs it; null for the templates and other scenes outside a world.
  World* GetWorld() const { return world_; }
  const std::vector<GameObject*>& Roots() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }

 private:
  friend class World;
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);

  std::string name_;
  int buildIndex_ = -1;
  bool live_ = false;
  World* world_ = nullptr;
  uint32_t handle_ = 0;
  std::vector<GameObject*> roots_;
};

}  // namespace Engine
