# "setup.ex_" beside zelvane: a SIF package of the stub (under the name "setup.ex_") and the
# installer's setup files, everything the installer needs beside it on a machine with the runtime
# libraries. The compiler copies the stub, and with "Include Torvex Setup files" all of them, into
# every self-installing program.
if(NOT TARGET torvex-setup-stub OR NOT TARGET zelvane)
  return()
endif()
set(setup_stage ${CMAKE_BINARY_DIR}/setup-files)
# The programs keep their debugging data, so that a crash on a user's machine can be read (and
# "setup.ex_" is over the size the compiler demands of it by what it holds: stripped, it is not).
set(setup_programs)
set(setup_depends torvex-setup-stub zelvane)
if(TARGET torvex)
  list(APPEND setup_programs torvex)
endif()
get_property(layers GLOBAL PROPERTY TORVEX_LAYERS)
foreach(layer ${layers})
  if(NOT layer MATCHES "^torvex_compiler")
    list(APPEND setup_programs ${layer})
  endif()
endforeach()
list(APPEND setup_depends ${setup_programs})

set(stage_commands
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${setup_stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${setup_stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:torvex-setup-stub> ${setup_stage}/setup.ex_)
set(setup_files ${setup_stage}/setup.ex_)
foreach(program ${setup_programs})
  list(APPEND stage_commands COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${program}> ${setup_stage}/)
  list(APPEND setup_files ${setup_stage}/$<TARGET_FILE_NAME:${program}>)
endforeach()
foreach(file torvex.hlp torvex.png)
  if(EXISTS ${CMAKE_SOURCE_DIR}/data/${file})
    list(APPEND setup_files ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${file})
    list(APPEND setup_depends ${CMAKE_SOURCE_DIR}/data/${file})
  endif()
endforeach()

# The packer reads host paths through the drive map; Z: = / whatever the builder's map says.
add_custom_command(OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/setup.ex_
  ${stage_commands}
  COMMAND ${CMAKE_COMMAND} -E env TORVEX_DRIVES=Z:=/ WINEPREFIX=${setup_stage}/no-wine
    $<TARGET_FILE:zelvane> --pack ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/setup.ex_ ${setup_files}
  DEPENDS ${setup_depends}
  COMMENT "Packing setup.ex_"
  VERBATIM)
add_custom_target(torvex_setup_files ALL DEPENDS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/setup.ex_)
