# Run by `cmake --install` after the files: updates the file-type and menu caches of the prefix the
# way a Debian package's triggers do. A package build (DESTDIR set) leaves that to the triggers.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
find_program(update_mime update-mime-database)
find_program(update_desktop update-desktop-database)
if(update_mime)
  execute_process(COMMAND ${update_mime} "${CMAKE_INSTALL_PREFIX}/${zq_datadir}/mime")
endif()
if(update_desktop)
  execute_process(COMMAND ${update_desktop} -q "${CMAKE_INSTALL_PREFIX}/${zq_datadir}/applications")
endif()
