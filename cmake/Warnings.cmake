# Every target of ours gets the same strict warnings. They are errors in the
# project's presets and CI, where the compiler is known; a plain configure
# (a packager's, a newcomer's, a newer compiler's) only reports them, so a
# new compiler's new false positive cannot stop someone else's build.
option(BRANNOCH_WARNINGS_AS_ERRORS "Treat compiler warnings as errors (on in the presets)" OFF)

add_library(brannoch_warnings INTERFACE)
target_compile_options(brannoch_warnings INTERFACE
  -Wall -Wextra -Wpedantic $<$<BOOL:${BRANNOCH_WARNINGS_AS_ERRORS}>:-Werror>
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local> -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough
  -Wno-missing-field-initializers
  # GCC 12 reports out-of-bounds accesses inside inlined std::string and
  # std::vector code that cannot happen (string concatenation, small sorts);
  # its optimiser-only array-bounds analysis is not trustworthy there. The
  # sanitizer build checks every real access at run time instead.
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<NOT:$<CONFIG:Debug>>>:-Wno-array-bounds -Wno-stringop-overflow -Wno-restrict>)

add_library(brannoch_sanitizers INTERFACE)
if(BRANNOCH_SANITIZE)
  target_compile_options(brannoch_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(brannoch_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# The options every target of ours carries.
add_library(brannoch_options INTERFACE)
target_link_libraries(brannoch_options INTERFACE brannoch_warnings brannoch_sanitizers)
