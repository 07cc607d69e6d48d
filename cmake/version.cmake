# The version the program reports (tanglefin --version): the project's version and, when the source
# is a git checkout, its commit at configure time; and where an installed program finds its files.
include(GNUInstallDirs)
set(TANGLEFIN_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=12 HEAD
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE TANGLEFIN_COMMIT OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET RESULT_VARIABLE git_result)
  if(NOT git_result EQUAL 0)
    set(TANGLEFIN_COMMIT "")
  endif()
endif()

# The game goes to games/ (as Debian's games are in /usr/games), its files to share/tanglefin/;
# the program finds them relative to itself, so any prefix works.
set(TANGLEFIN_GAME_BINDIR games CACHE STRING "Where the game is installed, under the prefix")
set(TANGLEFIN_DATADIR ${CMAKE_INSTALL_DATADIR}/tanglefin)
file(RELATIVE_PATH TANGLEFIN_DATA_FROM_BINARY /prefix/${TANGLEFIN_GAME_BINDIR}
     /prefix/${TANGLEFIN_DATADIR})
