/*
 * Rewrites the links of the cards and the reroll button in place, after dropping null cards so
 * that the neighbours of a gap link to each other.
 */
#include "game/abilities/window/CardNavigation.h"

#include "engine/ui/Selectable.h"

namespace Brannoch::UI {

void LinkCardNavigation(const std::vector<Engine::UI::Selectable*>& cards, Engine::UI::Selectable* reroll) {
  std::vector<Engine::UI::Selectable*> order;
  order.reserve(cards.size());
  for (Engine::UI::Selectable* card : cards) {
    if (card != nullptr) order.push_back(card);
  }
  for (size_t i = 0; i < order.size(); ++i) {
    Engine::UI::Navigation& nav = order[i]->navigation;
    nav.mode = Engine::UI::NavigationMode::Explicit;
    nav.selectOnUp = i > 0 ? order[i - 1] : nullptr;
    // With cards A, B and C, C leads down to the reroll button; without one, C leads nowhere and
    // does not wrap to A.
    nav.selectOnDown = i + 1 < order.size() ? order[i + 1] : reroll;
    nav.selectOnLeft = nullptr;
    nav.selectOnRight = nullptr;
  }
  if (reroll == nullptr) return;
  Engine::UI::Navigation& nav = reroll->navigation;
  nav.mode = Engine::UI::NavigationMode::Explicit;
  // With no cards the button links nowhere.
  nav.selectOnUp = order.empty() ? nullptr : order.back();
  nav.selectOnDown = order.empty() ? nullptr : order.front();
  nav.selectOnLeft = nullptr;
  nav.selectOnRight = nullptr;
}

}  // namespace Brannoch::UI
