# Writes the manual page from the program's own command-line table and compresses it without a
# time stamp. Called at build time: cmake -DPROGRAMM=... -DZIEL=.../tafelgrafix.1 -DGZIP=... -P
execute_process(COMMAND "${PROGRAMM}" --manpage OUTPUT_FILE "${ZIEL}" RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  file(REMOVE "${ZIEL}")
  message(FATAL_ERROR "${PROGRAMM} --manpage endete mit ${ergebnis}")
endif()
execute_process(COMMAND "${GZIP}" -9 -n -k -f "${ZIEL}" RESULT_VARIABLE ergebnis)
if(NOT ergebnis EQUAL 0)
  message(FATAL_ERROR "gzip ${ZIEL} endete mit ${ergebnis}")
endif()
