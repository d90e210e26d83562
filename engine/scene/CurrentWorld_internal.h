#pragma once
// The bookkeeping behind World::Current(), for World.cpp only.
namespace Engine {

class World;

namespace CurrentWorld {
void Add(World& world);     // a world was made: it is the newest live one
void Remove(World& world);  // a world dies: nothing can reach it afterwards
World* Stepping();          // the world inside Frame, or null
void SetStepping(World* world);
}  // namespace CurrentWorld

}  // namespace Engine
