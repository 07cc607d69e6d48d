# Installing the game (cmake --install build --prefix P) and packing it for Debian
# (cpack -G DEB in build/ makes tanglefin_2.31-1_amd64.deb). The layout follows Debian's games:
# the game in games/, the content tools in bin/, the game files in share/tanglefin/.
add_subdirectory(${PROJECT_SOURCE_DIR}/packaging ${CMAKE_BINARY_DIR}/packaging)
set(PKG ${CMAKE_BINARY_DIR}/packaging)
set(DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tanglefin)

install(TARGETS tanglefin RUNTIME DESTINATION ${TANGLEFIN_GAME_BINDIR})
install(TARGETS tfdata tfworld tfrecords tfbalance RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PKG}/share/ DESTINATION ${TANGLEFIN_DATADIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tanglefin.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/io.github.tanglefin.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PKG}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${PKG}/tanglefin.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PKG}/tfdata.1.gz ${PKG}/tfworld.1.gz ${PKG}/tfrecords.1.gz ${PKG}/tfbalance.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PKG}/changelog.Debian.gz
        DESTINATION ${DOCDIR})
install(DIRECTORY ${PKG}/screenshots/ DESTINATION ${DOCDIR}/screenshots)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tanglefin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Bluegill Bay Software")
set(CPACK_PACKAGE_CONTACT "Bluegill Bay Software <anglers@tanglefin.github.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fishing game for one to four players at one keyboard")
# The package's synopsis above is the first line of its long text; this is the rest.
set(CPACK_PACKAGE_DESCRIPTION
    "TANGLEFIN is a fishing game made in the manner of a DOS program. Each
player owns a character, walks or boats across worlds of lakes and rivers
against a game clock, rigs rod, reel, line and bait, casts, feels bites and
fights fish against line strength and drag, in relaxing sessions or
tournaments. It plays in a window or, without a desktop, in the terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tanglefin.github.io/)
# The libraries the programs link (SDL2, libpng, zlib, the C++ runtime) are found by
# dpkg-shlibdeps; the console fonts are read at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "console-data, console-setup-linux")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build.*/;/\\\\.git/")
include(CPack)
