#pragma once
// The full C++ name of a type ("Brannoch::Audio::AudioManager"), for messages
// that must tell apart classes whose short names match. Content files keep the
// short names; this one is only ever shown to a programmer. Taken from the
// compiler's own spelling of the function name, so it costs nothing at run time.
#include <string_view>

namespace Engine {

template <class T>
constexpr std::string_view QualifiedTypeName() {
#if defined(__clang__) || defined(__GNUC__)
  // GCC: "... QualifiedTypeName() [with T = NS::Type; std::string_view = ...]"
  // Clang: "... QualifiedTypeName() [T = NS::Type]"
  constexpr std::string_view pretty = __PRETTY_FUNCTION__;
  constexpr std::string_view key = "T = ";
  constexpr auto start = pretty.find(key) + key.size();
  constexpr auto end = pretty.find_first_of(";]", start);
  return pretty.substr(start, end - start);
#else
#error "QualifiedTypeName needs GCC or Clang"
#endif
}

}  // namespace Engine
