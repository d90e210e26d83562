#pragma once
// Registers every component type and data-asset kind of the game, so that
// content files can name them. Called once at start-up by the game, the tool
// and the tests, after Engine::RegisterEngineTypes.
namespace Brannoch {

void RegisterTypes();

}  // namespace Brannoch
