#pragma once
// Lets localized texts write into the UI toolkit's Text: the localization
// components find their text element and typing effect through hooks, and
// these bindings answer them with the Text (and TextTyper) on the object.
namespace Brannoch::UI {

// Installs the hooks; called once at start-up with the game's types.
void InstallTextBindings();

}  // namespace Brannoch::UI
