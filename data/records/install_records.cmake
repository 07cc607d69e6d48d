# Copies the starting records file RECORDS_FILE into GAME_DIR unless a records file is there
# already (under any case of its name, since the game finds names without regard to case): a player's records are never
# overwritten.
file(GLOB existing "${GAME_DIR}/[Rr][Ee][Cc][Oo][Rr][Dd][Ss].[Tt][Qq]3")
if(existing)
  return()
endif()
file(MAKE_DIRECTORY "${GAME_DIR}")
file(COPY_FILE "${RECORDS_FILE}" "${GAME_DIR}/records.tq3")
message(STATUS "Installed the starting records in ${GAME_DIR}")
