#pragma once
// Deep copy of an object tree: objects, components and their authored
// fields. References from inside the tree to inside the tree are remapped to
// the copy; references to outside keep their target.
namespace Engine {

class GameObject;

// The copy belongs to no scene and has had no lifecycle call.
GameObject* CloneObjectTree(const GameObject& original);

}  // namespace Engine
