# `cmake --install build --prefix DIR` after building `kidora` and `content`: the program, the
# launcher's screens and the unit archives that it installs from by default, a desktop entry
# and an icon.
include(GNUInstallDirs)
install(TARGETS kidora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_BINARY_DIR}/content/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/kidora/data)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kidora.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kidora.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
