# Installation: `cmake --install <build> --prefix <prefix>` puts the program
# in <prefix>/bin, its shared libraries in <prefix>/lib/harbinlow (found
# through the run path), and the installation folder in
# <prefix>/share/harbinlow: the build's assembled T2Data, Harbinlow.ini and
# a machine registry file whose INSTALLDIR names that folder. A desktop
# entry and its 48 x 48 icon go to the desktop's own folders. Tests, tools
# and benchmarks are not installed.
if(NOT TARGET harbinlow)
  return()
endif()

set(harbinlow_libraries platform platform_wx GRX Sundry VexaExt)
set_target_properties(harbinlow PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/harbinlow")
set_target_properties(${harbinlow_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS harbinlow RUNTIME DESTINATION bin)
install(TARGETS ${harbinlow_libraries} LIBRARY DESTINATION lib/harbinlow)
install(DIRECTORY ${PROJECT_BINARY_DIR}/T2Data/ DESTINATION share/harbinlow/T2Data)
install(FILES ${PROJECT_SOURCE_DIR}/Ledgerly/res/Harbinlow.ini DESTINATION share/harbinlow)
install(FILES ${PROJECT_SOURCE_DIR}/Ledgerly/res/harbinlow.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/Ledgerly/res/harbinlow.png
  DESTINATION share/icons/hicolor/48x48/apps)

# The machine registry file names the folder the installation chose, known
# only when it installs; it is written whole (a temporary name, then renamed).
install(CODE "set(harbinlow_registry_key \"Software\\\\\\\\brimwell\\\\\\\\Harbinlow T2 ${PROJECT_VERSION}\")")
install(CODE [[
  set(folder "${CMAKE_INSTALL_PREFIX}/share/harbinlow")
  string(REPLACE "\\" "\\\\" quoted "${folder}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  set(target "$ENV{DESTDIR}${folder}/registry-machine.txt")
  message(STATUS "Installing: ${target}")
  file(WRITE "${target}.tmp"
    "# Harbinlow registry: machine-wide values of this installation\n"
    "key \"${harbinlow_registry_key}\"\n"
    "value \"INSTALLDIR\" sz \"${quoted}\"\n")
  file(RENAME "${target}.tmp" "${target}")
]])
