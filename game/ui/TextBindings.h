#pragma once
// Lets localized texts write into the UI toolkit's Text: the localization
// components find their text element and typing effect through hooks, and
// these bindings answer them with the Text (and TextTyper) on the object.
namespace Brannoch::UI {

// Installs the bindings; called once per process with the game's types. They
// are the same for every world, so they are not world services.
void InstallTextBindings();

}  // namespace Brannoch::UI
