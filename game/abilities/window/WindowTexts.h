#pragma once
// The few texts the level-up window writes itself (the level badge, the
// reroll counter), in the player's language.
#include <string>
#include <string_view>

namespace Brannoch::UI {

// The text of `key` in the player's language; `fallback` when no
// localization manager serves or no table has the key.
std::string LocalizedOr(std::string_view key, std::string_view fallback);

// `pattern` with every "{0}" replaced by `first` and every "{1}" by `second`.
std::string FormatTexts(std::string_view pattern, std::string_view first, std::string_view second = {});

}  // namespace Brannoch::UI
