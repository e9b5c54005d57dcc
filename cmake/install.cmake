# Installing and packaging: the programs, the plug-in and the host library in
# one folder (the programs find the plug-in beside them), the programs also on
# the command path with their manual pages, and the README with its pictures
# where its links point, the examples, the licence and the changelog as docs.
# `cpack -G DEB` in a build folder makes the Debian package.
include(GNUInstallDirs)
# libexec rather than lib: the host library and the plug-in are the programs'
# own, for no other program to link or the dynamic linker's cache to list.
set(velbrik_libdir ${CMAKE_INSTALL_LIBEXECDIR}/velbrik)
set(velbrik_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/velbrik)
set(package_dir ${CMAKE_SOURCE_DIR}/cmake/package)
set_target_properties(velbrik-run velbrik-play PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS velbrik-run velbrik-play Velbrik velbrik_standin
        RUNTIME DESTINATION ${velbrik_libdir} LIBRARY DESTINATION ${velbrik_libdir})
foreach(program velbrik-run velbrik-play)
  install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ../${velbrik_libdir}/${program}
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\" SYMBOLIC)")
endforeach()
install(FILES README.md DESTINATION ${velbrik_docdir})
install(DIRECTORY docs examples DESTINATION ${velbrik_docdir})
install(FILES ${package_dir}/copyright DESTINATION ${velbrik_docdir})

# The manual pages and the changelog, compressed as Debian keeps them (gzip
# -9n: no name or time in the header, so the bytes depend on the text alone).
# The pages are made from each program's --help by help2man.
find_program(GZIP gzip REQUIRED)
find_program(HELP2MAN help2man)
set(changelog ${CMAKE_BINARY_DIR}/package/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${GZIP} -9nc ${package_dir}/changelog > ${changelog}
  DEPENDS ${package_dir}/changelog VERBATIM)
set(package_files ${changelog})
if(HELP2MAN)
  set(velbrik-run_name "run a display module on a session script and write its call trace")
  set(velbrik-play_name "play display modules in a cockpit of two multi-function displays")
  foreach(program velbrik-run velbrik-play)
    set(page ${CMAKE_BINARY_DIR}/package/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${HELP2MAN} --no-info --section 1 --name "${${program}_name}" --output ${page} $<TARGET_FILE:${program}>
      COMMAND ${GZIP} -9nf ${page}
      DEPENDS ${program} VERBATIM)
    list(APPEND package_files ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
else()
  message(STATUS "help2man not found: no manual pages (apt-get install help2man)")
endif()
add_custom_target(velbrik_package_files ALL DEPENDS ${package_files})
install(FILES ${changelog} DESTINATION ${velbrik_docdir})

set(CPACK_PACKAGE_NAME velbrik)
set(CPACK_PACKAGE_VENDOR "Velbrik")
# The address the project's commits carry; the project has no other.
set(CPACK_PACKAGE_CONTACT "Velbrik developers <maintainers@users.noreply.c-seed-6b257c30.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "brick-breaker game for cockpit displays, and a workbench for display modules")
set(CPACK_PACKAGE_DESCRIPTION
    "Velbrik is a display mode for the multi-function displays of a space-flight
simulator's cockpit: a one-screen brick-breaker game, written as a plug-in
module. This package carries the module together with a stand-in host that
runs it without the simulator.
.
velbrik-play shows two cockpit displays in a window, with their side buttons
and labels, and plays the game on them with the mouse and keyboard.
.
velbrik-run loads any display module, drives it from a session script and
writes the call trace of everything it does, with PNG and animated GIF
pictures of its displays on request.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A game, but also developer tools, and its programs live in /usr/bin.
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# Library versions from the binaries themselves; the plug-in and the host
# library beside the programs are the package's own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${velbrik_libdir})
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-dejavu-core)
include(CPack)
