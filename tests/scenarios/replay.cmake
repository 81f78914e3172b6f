# `borough run --record` on a fresh folder, then `borough replay`: every hash matches and the
# replay's event log equals the run's. A recording with one input changed stops at a mismatch.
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
# The look joystick is held hard right from the first frame.
file(READ ${WORK}/run.rec text)
string(REGEX REPLACE "\nbegin\n0 ([^\n]*)\n" "\nbegin\n0 \\1 x1\n" changed "${text}")
file(WRITE ${WORK}/changed.rec "${changed}")
execute_process(COMMAND ${BOROUGH} replay ${WORK}/changed.rec RESULT_VARIABLE rc
  OUTPUT_VARIABLE out ERROR_QUIET)
if(NOT rc EQUAL 1 OR NOT out MATCHES "diverged at frame 60 ")
  message(FATAL_ERROR "the changed recording replayed (${rc}): ${out}")
endif()
