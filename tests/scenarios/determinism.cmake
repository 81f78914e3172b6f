# Runs `borough run` twice with the same seed on fresh data folders and compares the event logs.
file(REMOVE_RECURSE ${WORK})
foreach(n A B)
  file(MAKE_DIRECTORY ${WORK}/data${n})
  execute_process(COMMAND ${BOROUGH} run --scene ${SCENE} --seconds 20 --seed 7 --data-dir ${WORK}/data${n}
      --log ${WORK}/${n}.log
    RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "borough run ${n} exited with ${rc}")
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/A.log ${WORK}/B.log RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the event logs differ: ${WORK}/A.log ${WORK}/B.log")
endif()
file(SIZE ${WORK}/A.log size)
message(STATUS "event logs identical (${size} bytes)")
