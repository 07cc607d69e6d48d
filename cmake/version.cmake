# The version the program reports (tanglefin --version): the project's version and, when the source
# is a git checkout, the commit it was built from (looked up at every build, so it never goes
# stale); and where an installed program finds its files.
include(GNUInstallDirs)

# The game goes to games/ (as Debian's games are in /usr/games), its files to share/tanglefin/;
# the program finds them relative to itself, so any prefix works.
set(TANGLEFIN_GAME_BINDIR games CACHE STRING "Where the game is installed, under the prefix")
set(TANGLEFIN_DATADIR ${CMAKE_INSTALL_DATADIR}/tanglefin)
file(RELATIVE_PATH TANGLEFIN_DATA_FROM_BINARY /prefix/${TANGLEFIN_GAME_BINDIR}
     /prefix/${TANGLEFIN_DATADIR})

set(TANGLEFIN_BUILD_INFO ${CMAKE_BINARY_DIR}/generated/options/build_info.h)
set(build_info_args -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${TANGLEFIN_BUILD_INFO}
    -DPROJECT_VERSION=${PROJECT_VERSION} -DTANGLEFIN_DATA_FROM_BINARY=${TANGLEFIN_DATA_FROM_BINARY}
    -P ${PROJECT_SOURCE_DIR}/cmake/build_info.cmake)
# Made once now, so that a fresh tree has it; then at every build (rewritten only when it changes).
execute_process(COMMAND ${CMAKE_COMMAND} ${build_info_args})
add_custom_target(build_info COMMAND ${CMAKE_COMMAND} ${build_info_args}
                  BYPRODUCTS ${TANGLEFIN_BUILD_INFO} VERBATIM)
