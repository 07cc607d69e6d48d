# Puts the files an installation carries into OUT: the program's content files of GAME_DIR
# (catalogue, tiles, worlds, manual), the user worlds made from USER_WORLDS sources, and the
# starting records RECORDS. USER_WORLDS is a list separated by "|".
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" USER_WORLDS "${USER_WORLDS}")
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB content LIST_DIRECTORIES false ${GAME_DIR}/file??.tq3 ${GAME_DIR}/tiletext.tq3
     ${GAME_DIR}/world*.tq2 ${GAME_DIR}/brack2.doc)
foreach(source ${USER_WORLDS})
  get_filename_component(name ${source} NAME)
  string(REGEX REPLACE "\\.txt$" "" name ${name})
  string(TOUPPER ${name} name)
  if(NOT EXISTS ${GAME_DIR}/${name})
    message(FATAL_ERROR "${GAME_DIR}/${name} was not built")
  endif()
  list(APPEND content ${GAME_DIR}/${name})
endforeach()
if(NOT EXISTS ${GAME_DIR}/file01.tq3)
  message(FATAL_ERROR "${GAME_DIR} holds no catalogue")
endif()
file(COPY ${content} ${RECORDS} DESTINATION ${OUT})
