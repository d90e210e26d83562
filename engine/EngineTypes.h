#pragma once
// Registers the engine's own component types (renderers, colliders, ...) and
// content kinds. Called once at start-up before the game registers its own.
namespace Engine {

void RegisterEngineTypes();

}  // namespace Engine
