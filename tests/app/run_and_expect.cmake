# Runs the game and checks its exit code and output (standard output and the log):
#   cmake -DPROGRAM=... -DARGS="a|b" -DEXIT_CODE=1 [-DEXPECT_1=regex ...] [-DREJECT=regex] [-DALLOW=regex]
#         [-DFRESH_DIR=dir] [-DWORKING_DIR=dir] [-DINPUT_FILE=file] -P run_and_expect.cmake
# Lines matching ALLOW are left out before REJECT is tried, for a known line a run may log.
# Arguments are separated by "|" so that paths and regexes pass through ctest unchanged.
if(DEFINED FRESH_DIR)
  file(REMOVE_RECURSE "${FRESH_DIR}")
  file(MAKE_DIRECTORY "${FRESH_DIR}")
endif()
string(REPLACE "|" ";" args "${ARGS}")
if(NOT DEFINED WORKING_DIR)
  set(WORKING_DIR ".")
endif()
# Standard input is the given file, else nothing, so that no run waits on a terminal.
if(NOT DEFINED INPUT_FILE)
  set(INPUT_FILE /dev/null)
endif()
execute_process(COMMAND "${PROGRAM}" ${args}
  WORKING_DIRECTORY "${WORKING_DIR}"
  INPUT_FILE "${INPUT_FILE}"
  RESULT_VARIABLE code
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 240)
message("${out}${err}")
if(NOT "${code}" STREQUAL "${EXIT_CODE}")
  message(FATAL_ERROR "exit code ${code}, expected ${EXIT_CODE}")
endif()
foreach(i RANGE 1 9)
  if(DEFINED EXPECT_${i} AND NOT "${out}${err}" MATCHES "${EXPECT_${i}}")
    message(FATAL_ERROR "the output does not match: ${EXPECT_${i}}")
  endif()
endforeach()
set(checked "${out}${err}")
if(DEFINED ALLOW)
  string(REGEX REPLACE "[^\n]*(${ALLOW})[^\n]*" "" checked "${checked}")
endif()
if(DEFINED REJECT AND "${checked}" MATCHES "${REJECT}")
  message(FATAL_ERROR "the output matches what it must not: ${CMAKE_MATCH_0}")
endif()
