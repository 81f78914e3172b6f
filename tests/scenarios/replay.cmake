# `borough run --record` on a fresh folder, then `borough replay`: every hash matches and the
# replay's event log equals the run's (a changed input or rule: tests/app/recording_test.cpp).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${BOROUGH} run --scene ${SCENE} --seconds 20 --seed 1 --data-dir ${WORK}/data
  --record ${WORK}/run.rec --log ${WORK}/run.log RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "borough run --record failed: ${rc}")
endif()
execute_process(COMMAND ${BOROUGH} replay ${WORK}/run.rec --log ${WORK}/replay.log
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET)
if(NOT rc EQUAL 0 OR NOT out MATCHES "20 hashes matched")
  message(FATAL_ERROR "the replay did not match (${rc}): ${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/run.log ${WORK}/replay.log
  RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the replay's event log differs from the run's")
endif()
