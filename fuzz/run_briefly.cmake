# A short fuzz run for CTest: the whole seed corpus, then a fixed number of
# mutations from a fixed seed, so a run finds the same as the run before.
# New inputs go to a scratch folder made afresh, never into the corpus in the
# source tree; an input that fails is kept in the build folder.
#   cmake -DFUZZER=<target> -DCORPUS=<folder> -DWORK=<folder> -DRUNS=<n> [-DOPTIONS=<a;b>] -P run_briefly.cmake
file(REMOVE_RECURSE "${WORK}/scratch")
file(MAKE_DIRECTORY "${WORK}/scratch" "${WORK}/found")
execute_process(COMMAND "${FUZZER}" -seed=1 -runs=${RUNS} -artifact_prefix=${WORK}/found/ ${OPTIONS}
                        "${WORK}/scratch" "${CORPUS}"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} stopped with status ${result}; the failing input is in ${WORK}/found/")
endif()
