# One static library per subsystem folder; sources are picked up from the folder so
# adding a file never means editing a shared list.
#   vyr_add_layer(<name> [DEPENDS targets...])
function(vyr_add_layer name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(vyr_${name} STATIC ${_sources})
  target_include_directories(vyr_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vyr_${name} PUBLIC ${ARG_DEPENDS})
  target_compile_options(vyr_${name} PRIVATE -Wall -Wextra)
endfunction()

# Every tst_*.cpp in the calling folder becomes one Qt Test executable, labelled with
# the subsystem. Files under support/ are shared by the folder's tests.
#   vyr_add_layer_tests(<label> LIBS targets...)
function(vyr_add_layer_tests label)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB_RECURSE _support CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/*.h)
  set(_support_lib "")
  if(_support)
    add_library(vyr_${label}_testsupport STATIC ${_support})
    target_link_libraries(vyr_${label}_testsupport PUBLIC ${ARG_LIBS} Qt6::Test)
    target_include_directories(vyr_${label}_testsupport PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support)
    set(_support_lib vyr_${label}_testsupport)
  endif()
  foreach(_file ${_tests})
    get_filename_component(_name ${_file} NAME_WE)
    set(_target ${label}_${_name})
    add_executable(${_target} ${_file})
    target_link_libraries(${_target} PRIVATE ${ARG_LIBS} ${_support_lib} Qt6::Test)
    target_compile_definitions(${_target} PRIVATE VYR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    add_test(NAME ${_target} COMMAND ${_target})
    set_tests_properties(${_target} PROPERTIES
      LABELS ${label}
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endfunction()
