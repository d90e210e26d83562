# Where `cmake --install` puts the game (the usual Linux places under the
# prefix) and how the installed programs find what they need from there:
#   bin/brannoch, bin/brannoch-tool
#   lib/brannoch/          the engine and game libraries of a shared build
#   share/brannoch/        content/ and the built assets/
#   share/applications/    brannoch.desktop
#   share/icons/hicolor/   the icon at 48, 64, 128 and 256 pixels, and as SVG
# Everything is found relative to the executable, so an install can be moved.
include(GNUInstallDirs)
set(BRANNOCH_INSTALL_DATA_DIR "${CMAKE_INSTALL_DATADIR}/brannoch")
set(BRANNOCH_INSTALL_LIB_DIR "${CMAKE_INSTALL_LIBDIR}/brannoch")
file(RELATIVE_PATH BRANNOCH_INSTALLED_DATA_FROM_BIN "/${CMAKE_INSTALL_BINDIR}" "/${BRANNOCH_INSTALL_DATA_DIR}")
file(RELATIVE_PATH _brannoch_lib_from_bin "/${CMAKE_INSTALL_BINDIR}" "/${BRANNOCH_INSTALL_LIB_DIR}")
set(CMAKE_INSTALL_RPATH "$ORIGIN/${_brannoch_lib_from_bin}")
