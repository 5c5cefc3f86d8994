# chgtool dump IN must print exactly the committed listing.
execute_process(COMMAND ${CHGTOOL} dump ${IN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dump failed (${rc}): ${err}")
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "dump of ${IN} differs from ${EXPECTED}")
endif()
