# One recorded session replayed; on a mismatch the replay's own report (frame, game time, object,
# fields) and how to record the sessions again when the change was meant.
execute_process(COMMAND ${BOROUGH} replay ${FILE} RESULT_VARIABLE rc OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${out}${err}(exit ${rc}) If the change of behaviour was meant, record the "
    "sessions again with scripts/record_replays.sh and commit them (docs/SCENARIOS.md).")
endif()
message(STATUS "${out}")
