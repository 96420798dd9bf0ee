# What `cmake --install` puts on a Linux desktop, and the .deb that CPack makes of it.
include(GNUInstallDirs)
set(NEARMISS_APP_ID com.nearmiss.game)
set(DIST ${CMAKE_SOURCE_DIR}/dist/linux)

install(TARGETS nearmiss RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${DIST}/${NEARMISS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DIST}/${NEARMISS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${DIST}/${NEARMISS_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${DIST}/nearmiss.6 ${CMAKE_BINARY_DIR}/nearmiss.6 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/nearmiss.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/CHANGELOG.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nearmiss)
set(CPACK_PACKAGE_VENDOR "The Near Miss developers")
set(CPACK_PACKAGE_CONTACT "The Near Miss developers <nearmiss@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Traffic-driving game: miss the traffic by inches")
set(CPACK_PACKAGE_DESCRIPTION "Pick a mode, a stage, a time of day and a direction, choose and \
upgrade a car, and drive through traffic for coins and experience.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The text is drawn in DejaVu Sans, found through fontconfig. libcurl is opened at run time, so
# the library scan does not see it; the options and calls used need 7.85.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4 (>= 7.85.0)")
include(CPack)
