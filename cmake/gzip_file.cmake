# Compresses INPUT into OUTPUT with GZIP (gzip -9 -n: without the file's
# name and time, so the same input gives the same bytes). Run with cmake -P.
execute_process(COMMAND ${GZIP} -9 -n -c ${INPUT} OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "gzip could not compress ${INPUT}")
endif()
