#pragma once
// Registers every component type and data-asset kind of the game, so that
// content files can name them. Called once at start-up by the game, the tool
// and the tests, after Engine::RegisterEngineTypes; calling it again is
// harmless. Each game folder registers its own types in its own *Types.cpp;
// a new folder adds one call here.
namespace Brannoch {

void RegisterTypes();

}  // namespace Brannoch
