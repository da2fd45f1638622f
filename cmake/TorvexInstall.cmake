# The installed tree: the programs, their libraries and files side by side in one folder (as in
# the build tree, so each finds the others beside itself), the programs linked from bin/, and the
# desktop's files. `cmake --install build --prefix ~/.local` works without root.
include(GNUInstallDirs)
set(TORVEX_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/torvex)

get_property(layers GLOBAL PROPERTY TORVEX_LAYERS)
install(TARGETS ${layers} LIBRARY DESTINATION ${TORVEX_PROGRAM_DIR})
foreach(program torvex ombrix_app zelvane)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${TORVEX_PROGRAM_DIR})
    get_target_property(name ${program} OUTPUT_NAME)
    if(NOT name)
      set(name ${program})
    endif()
    file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${TORVEX_PROGRAM_DIR}/${name})
    install(CODE "
      set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${name}\")
      file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
      file(REMOVE \"\${link}\")
      file(CREATE_LINK \"${link_target}\" \"\${link}\" SYMBOLIC)
      message(STATUS \"Linking: \${link} -> ${link_target}\")")
  endif()
endforeach()

foreach(file torvex.hlp torvex.png hiddenpic.png)
  if(EXISTS ${CMAKE_SOURCE_DIR}/data/${file})
    install(FILES ${CMAKE_SOURCE_DIR}/data/${file} DESTINATION ${TORVEX_PROGRAM_DIR})
  endif()
endforeach()
if(TARGET torvex_setup_files)
  install(FILES ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/setup.ex_ DESTINATION ${TORVEX_PROGRAM_DIR})
endif()

set(desktop ${CMAKE_SOURCE_DIR}/data/desktop)
install(FILES ${desktop}/torvex.desktop ${desktop}/ombrix.desktop ${desktop}/zelvane.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop}/torvex-sif.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/data/torvex.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps)
install(FILES ${CMAKE_SOURCE_DIR}/data/torvex.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/mimetypes
  RENAME application-x-scenery-install-file.png)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/torvex)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/torvex RENAME copyright)

# The Debian package: `cpack -G DEB` in the build folder (scripts/build-deb.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvex)
set(CPACK_PACKAGE_VENDOR "Torvex")
set(CPACK_PACKAGE_CONTACT "Torvex developers <torvex@users.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Scenery installer and library manager for Flight Simulator 2000/2002")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Torvex installs add-on scenery described by SIF files into Flight Simulator
2000 and 2002 running under Wine, and keeps the simulator's scenery library
(scenery.cfg) in order with a backup of every save. It brings the installer
wizard torvex, the scenery library manager ombrix and the package compiler
zelvane for scenery authors.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/bin)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "shared-mime-info, desktop-file-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
