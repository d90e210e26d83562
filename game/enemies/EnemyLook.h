#pragma once
// Turns a behaviour template into one kind: the entry's numbers go onto the
// EnemyBehavior, its look onto the body, the shadow and the collider. Run once
// on the inactive prototype a kind's pool clones from, never per spawn.
namespace Engine {
class GameObject;
}

namespace Brannoch {

struct EnemyData;

namespace Enemy {

// False (after one error line naming the kind) when `prototype` carries no EnemyBehavior.
bool ApplyEnemyData(const EnemyData& data, Engine::GameObject& prototype);

}  // namespace Enemy
}  // namespace Brannoch
