#pragma once
// The player's rebound controls, in the save beside the "Input" record (which
// keeps only the active input type): the binding overrides as JSON text.
#include <string>

#include "game/save/RecordMembers.h"
#include "game/save/SaveKeys.h"  // INPUT_BINDINGS_SAVE_KEY

namespace Brannoch::Save {

class InputBindingsSave final : public Record<InputBindingsSave> {
 public:
  static constexpr std::string_view TYPE_NAME = "InputBindingsSave";
  std::string bindingOverrides;  // empty: the shipped bindings

  template <class V>
  void Members(V& v) {
    v("bindingOverrides", bindingOverrides);
  }
  void Flush() override {}
};

}  // namespace Brannoch::Save
