# Runs a generator and fails unless its output equals the committed file.
# Run as: cmake -DGENERATOR=<program> [-DARGS=<arguments before the output>] -DOUTPUT=<file>
#               -DEXPECTED=<file> -P check_generated.cmake
execute_process(COMMAND "${GENERATOR}" ${ARGS} "${OUTPUT}" RESULT_VARIABLE status TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} failed: ${status}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT}" "${EXPECTED}"
  RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${EXPECTED} is not what ${GENERATOR} ${ARGS} writes")
endif()
