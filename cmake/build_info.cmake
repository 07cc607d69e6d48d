# Writes OUT from src/options/build_info.h.in: PROJECT_VERSION, the git commit of SOURCE_DIR ("" when
# it is not a git checkout) and TANGLEFIN_DATA_FROM_BINARY. The file is left alone when unchanged.
cmake_minimum_required(VERSION 3.25)
set(TANGLEFIN_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=12 HEAD WORKING_DIRECTORY ${SOURCE_DIR}
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  RESULT_VARIABLE result)
  if(result EQUAL 0)
    set(TANGLEFIN_COMMIT ${commit})
  endif()
endif()
configure_file(${SOURCE_DIR}/src/options/build_info.h.in ${OUT} @ONLY)
