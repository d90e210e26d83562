/*
 * Tallies the batches each draw would submit, without drawing anything.
 */
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteBatch.h"

namespace Engine {

void NullRenderDevice::Draw(const SpriteBatch& batch, const float*) {
  drawCalls_ += static_cast<int>(batch.Batches().size());
}

}  // namespace Engine
