# Compiles cmake/lsan.supp into every sanitised program as the leak
# checker's default suppressions, and names the file for ctest's LSAN_OPTIONS.
set(BRANNOCH_LSAN_SUPPRESSIONS "${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
if(BRANNOCH_SANITIZE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${BRANNOCH_LSAN_SUPPRESSIONS}")
  file(READ "${BRANNOCH_LSAN_SUPPRESSIONS}" BRANNOCH_LSAN_TEXT)
  set(generated "${CMAKE_BINARY_DIR}/generated/LeakSuppressions.cpp")
  file(CONFIGURE OUTPUT "${generated}" @ONLY CONTENT [=[
// Generated from cmake/lsan.supp; edit that file instead.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return R"supp(@BRANNOCH_LSAN_TEXT@)supp";
}
]=])
  target_sources(brannoch_sanitizers INTERFACE "${generated}")
endif()
