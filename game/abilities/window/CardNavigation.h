#pragma once
// The window's explicit navigation: up and down walk the cards in order; the
// last card's down leads to the reroll button while it is offered, whose up
// goes back to the last card and whose down wraps to the first. Left and
// right go nowhere, so a stick pushed sideways never leaves the window.
#include <vector>

namespace Engine::UI {
class Selectable;
}

namespace Brannoch::UI {

// `cards` in their shown order (null entries are skipped); `reroll` null
// when the button is hidden.
void LinkCardNavigation(const std::vector<Engine::UI::Selectable*>& cards, Engine::UI::Selectable* reroll);

}  // namespace Brannoch::UI
