/*
 * Anchors the clip interface by defining its virtual destructor out of line.
 */
#include "engine/timeline/ClipBehaviour.h"

namespace Engine {

ClipBehaviour::~ClipBehaviour() = default;

}  // namespace Engine
