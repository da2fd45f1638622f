# A layer library from the .cpp files of its folder (sub-folders are layers of their own).
# Layers are shared libraries, so that a process holds one copy of each layer's code and state,
# however many of its libraries use it (the installer hosts the ombrix component and both use the
# library model). PUBLIC names what the layer's headers need, PRIVATE what only its sources use.
# The objects are also a library of their own, <target>_objects, for a program
# that must run without the shared libraries beside it (the self-installing program's stub).
function(torvex_layer target)
  cmake_parse_arguments(ARG "SHARED" "" "PUBLIC;PRIVATE" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "torvex_layer(${target}): links are PUBLIC or PRIVATE, not ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target}_objects OBJECT ${sources})
  target_link_libraries(${target}_objects PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  add_library(${target} SHARED $<TARGET_OBJECTS:${target}_objects>)
  set_target_properties(${target} PROPERTIES WINDOWS_EXPORT_ALL_SYMBOLS ON)
  target_link_libraries(${target} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  set_property(GLOBAL APPEND PROPERTY TORVEX_LAYERS ${target})
endfunction()

# One test executable per tests/<dir>/test_*.cpp, named <prefix>_<file>, linked to LINKS. One that
# skips tests as root (tests/support/skipasroot.h) is labelled "asuser": CI runs it as a normal user too.
function(torvex_tests prefix)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.cpp)
  foreach(src ${tests})
    get_filename_component(base ${src} NAME_WE)
    set(name ${prefix}_${base})
    add_executable(${name} ${src})
    target_link_libraries(${name} PRIVATE torvex_testsupport Qt6::Test ${ARG_LINKS})
    add_test(NAME ${name} COMMAND ${name})
    file(READ ${src} text)
    if(text MATCHES "TORVEX_SKIP_AS_ROOT\\(")
      set_property(TEST ${name} PROPERTY LABELS asuser)
    endif()
    set_tests_properties(${name} PROPERTIES TIMEOUT 600
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TORVEX_TESTDATA=${TORVEX_TESTDATA};TORVEX_BIN=${CMAKE_BINARY_DIR}/bin;TORVEX_SOURCE=${CMAKE_SOURCE_DIR}")
  endforeach()
endfunction()
