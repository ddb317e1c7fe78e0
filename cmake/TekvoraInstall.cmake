# Installation in the FHS layout and the Debian package.
#   bin/                                  tekvora, tekvora-cli, tekvora-scanner-emu
#   share/tekvora/                        read-only resources (manual pages, sounds), found by the programs
#                                         as ../share/tekvora beside their own directory
#   share/applications/tekvora.desktop    the menu entry, with the demo as a second action
#   share/icons/hicolor/scalable/apps/    the program's icon
#   lib/udev/rules.d/                     the optional rule for the OPN-2001 (documented in the file)
# The build tree mirrors share/tekvora in build/share/tekvora, so programs run from build/src find them too.
include(GNUInstallDirs)

set(TEKVORA_RESOURCES ${CMAKE_SOURCE_DIR}/resources)
add_custom_target(tekvora-resources ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${TEKVORA_RESOURCES} ${CMAKE_BINARY_DIR}/share/tekvora
    COMMENT "Resources into share/tekvora of the build tree")

install(TARGETS tekvora tekvora-cli tekvora-scanner-emu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${TEKVORA_RESOURCES}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tekvora)
install(FILES packaging/tekvora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/tekvora.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/60-tekvora-opn2001.rules DESTINATION lib/udev/rules.d)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tekvora)

# The package's dependencies are the runtime packages that scripts/install-deps.sh installs.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/runtime-packages TEKVORA_RUNTIME_PACKAGES REGEX "^[^#]")
list(JOIN TEKVORA_RUNTIME_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tekvora)
set(CPACK_PACKAGE_VENDOR "Tekvora")
set(CPACK_PACKAGE_CONTACT "Tekvora <tekvora@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Zeiterfassung mit dem Barcode-Scanner Opticon OPN-2001")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[Liest den Scanner aus, verbucht die Scans als Objektbesuche, Mitarbeiter- und
Tätigkeitszeiten und wertet sie aus; mit Stammdaten, Listen, Etiketten und
Datensicherung. Mit tekvora --demo zeigt es einen Beispielbetrieb.]])
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
