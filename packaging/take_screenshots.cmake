# Runs GAME headless with SCRIPT in a fresh copy of the installed game files SHARE and keeps the
# PNGs its dump-png lines write (to @OUT@/...) in OUT.
cmake_minimum_required(VERSION 3.25)
set(work ${OUT}.work)
file(REMOVE_RECURSE ${work} ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(COPY ${SHARE}/ DESTINATION ${work})
file(READ ${SCRIPT} text)
string(REPLACE "@OUT@" "${OUT}" text "${text}")
file(WRITE ${work}/screenshots.txt "${text}")
# The script stops at the fishing view, so the run ends as a script out of keys does (code 2).
execute_process(COMMAND ${GAME} --headless=screenshots.txt WORKING_DIRECTORY ${work}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE said)
file(GLOB taken ${OUT}/*.png)
list(LENGTH taken count)
if(NOT result MATCHES "^[02]$" OR count EQUAL 0)
  message(FATAL_ERROR "the screenshot run failed (${result}): ${said}")
endif()
foreach(name title map fishing)
  if(NOT EXISTS ${OUT}/${name}.png)
    message(FATAL_ERROR "the screenshot run made no ${name}.png: ${said}")
  endif()
endforeach()
file(REMOVE_RECURSE ${work})
