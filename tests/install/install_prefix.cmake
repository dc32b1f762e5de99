# Installs the build into PREFIX afresh, as a user would, and takes away the right to write there,
# as a system's prefix is for an ordinary user.
if(EXISTS ${PREFIX})
  execute_process(COMMAND chmod -R u+w ${PREFIX})
  file(REMOVE_RECURSE ${PREFIX})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD} --prefix ${PREFIX} failed")
endif()
execute_process(COMMAND chmod -R a-w ${PREFIX})
