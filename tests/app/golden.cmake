# Runs zmtcalc with ARGS ("|"-separated) in WORKDIR and compares its standard output and
# error with the golden file and its exit status with EXIT. With GB_UPDATE_GOLDEN set in the environment it rewrites the
# golden file instead.
string(REPLACE "|" ";" args "${ARGS}")
set(out_file "${OUT_DIR}/${NAME}.stdout")
set(err_file "${OUT_DIR}/${NAME}.stderr")
# STDIN: a file (relative to WORKDIR) given to the program as its standard input.
set(input_args)
if(DEFINED STDIN)
  set(input_args INPUT_FILE ${WORKDIR}/${STDIN})
endif()
execute_process(COMMAND ${EXE} ${args} WORKING_DIRECTORY ${WORKDIR} ${input_args}
                OUTPUT_FILE ${out_file} ERROR_FILE ${err_file} RESULT_VARIABLE rc)
file(READ ${out_file} out)
file(READ ${err_file} err)
set(actual "${out}--- stderr ---\n${err}--- exit ${rc} ---\n")
if(UPDATE OR DEFINED ENV{GB_UPDATE_GOLDEN})
  file(WRITE ${GOLDEN} "${actual}")
  return()
endif()
if(NOT rc STREQUAL "${EXIT}")
  message(FATAL_ERROR "exit status ${rc}, expected ${EXIT}\n${actual}")
endif()
file(WRITE "${OUT_DIR}/${NAME}.actual" "${actual}")
file(SHA256 "${OUT_DIR}/${NAME}.actual" got)
file(SHA256 ${GOLDEN} want)
if(NOT got STREQUAL want)
  message(FATAL_ERROR "output differs from ${GOLDEN}:\n${actual}")
endif()
