# Precompiled headers: the Qt and standard headers nearly every library and QML file
# includes are parsed once into a header of their own target and reused by the libraries,
# programs and QML modules. GCC falls back to the plain headers when a target's definitions
# differ from the owner's, so a mismatch costs time, never correctness.
set(VYR_PCH_HEADERS
  <algorithm> <functional> <memory> <vector>
  <QObject> <QString> <QStringList> <QByteArray> <QList> <QHash> <QMap> <QVariant> <QPointer>
  <QJsonObject> <QJsonArray> <QJsonDocument> <QJsonValue> <QDebug> <QTimer> <QFile> <QDir>
  <QDateTime> <QUrl> <QRegularExpression> <QCoreApplication> <QMetaEnum>
  <QAbstractListModel> <QJSValue> <QQmlEngine> <QQmlComponent> <QQmlContext> <QtQml/qqml.h>)
set(VYR_PCH_QML_HEADERS <cmath> <limits> <type_traits>
  <QObject> <QString> <QStringList> <QVariant> <QDateTime> <QUrl> <QHash> <QDir>
  <QJSEngine> <QJSValue> <QJSPrimitiveValue> <QQmlEngine> <QQmlComponent> <QQmlContext>
  <QtQml/qqmlprivate.h>)

# A precompiled header belongs to a small object library whose only job is to own it, built
# with its users' definitions: vyr_pch for the libraries and programs, vyr_pch_qml for the
# QML modules' generated C++ (which sees fewer Qt modules). vyr_pch holds no Qt Test header,
# since those read the paths Qt Test defines for each test folder and a header built with one
# folder's paths fits no other: a test folder adds its own (see vyr_add_layer_tests).
#   vyr_add_precompiled_header(<owner> HEADERS headers... LIBS targets...)
function(vyr_add_precompiled_header owner)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS" ${ARGN})
  if(NOT VYR_PRECOMPILED_HEADERS)
    return()
  endif()
  set(_empty ${CMAKE_BINARY_DIR}/vyr_pch_empty.cpp)
  if(NOT EXISTS ${_empty})
    file(CONFIGURE OUTPUT ${_empty} CONTENT "// Owner of a precompiled header.\n")
  endif()
  add_library(${owner} OBJECT ${_empty})
  set_target_properties(${owner} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_compile_options(${owner} PRIVATE -Wall -Wextra)
  target_link_libraries(${owner} PRIVATE ${ARG_LIBS})
  target_precompile_headers(${owner} PRIVATE ${ARG_HEADERS})
endfunction()

function(vyr_add_precompiled_headers)
  vyr_add_precompiled_header(vyr_pch HEADERS ${VYR_PCH_HEADERS}
    LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Qml)
  vyr_add_precompiled_header(vyr_pch_qml HEADERS ${VYR_PCH_QML_HEADERS} LIBS Qt6::Core Qt6::Qml)
endfunction()

#   vyr_use_precompiled_headers(<target> [FROM <owner>])   (vyr_pch unless told)
function(vyr_use_precompiled_headers target)
  cmake_parse_arguments(ARG "" "FROM" "" ${ARGN})
  set(_owner vyr_pch)
  if(ARG_FROM)
    set(_owner ${ARG_FROM})
  endif()
  if(TARGET ${_owner})
    target_precompile_headers(${target} REUSE_FROM ${_owner})
  endif()
endfunction()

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
  vyr_use_precompiled_headers(vyr_${name})
  vyr_unity_build(vyr_${name})
endfunction()

# Unity builds (several sources compiled as one) only where CI asks for them: a developer's
# incremental build recompiles one file, not its batch. File-local names (anonymous
# namespaces, statics) must differ between the files of one library, of one folder's test
# support and of the Quick tests' runner.
function(vyr_unity_build target)
  if(VYR_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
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
    vyr_use_precompiled_headers(vyr_${label}_testsupport)
    vyr_unity_build(vyr_${label}_testsupport)
    # A layer whose tests are left out builds its support only for the tests that link it.
    if(NOT label IN_LIST VYR_TEST_LAYERS)
      set_target_properties(vyr_${label}_testsupport PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
    set(_support_lib vyr_${label}_testsupport)
  endif()
  # A folder whose tests are all built parses Qt Test once for them: every test of the folder
  # compiles with the same definitions (Qt Test's paths of this folder among them), so one
  # header built with those fits them all. Building it costs about what it saves five tests,
  # so a folder of fewer tests, or a test built alone, takes the shared one.
  set(_test_pch vyr_pch)
  list(LENGTH _tests _test_count)
  if(label IN_LIST VYR_TEST_LAYERS AND _test_count GREATER 5)
    set(_test_pch vyr_${label}_testpch)
    vyr_add_precompiled_header(${_test_pch} HEADERS ${VYR_PCH_HEADERS} <QTest> <QSignalSpy> <QTemporaryDir>
      LIBS ${ARG_LIBS} ${_support_lib} Qt6::Test)
    if(TARGET ${_test_pch})
      target_compile_definitions(${_test_pch} PRIVATE VYR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    endif()
  endif()
  foreach(_file ${_tests})
    get_filename_component(_name ${_file} NAME_WE)
    set(_target ${label}_${_name})
    if((NOT label IN_LIST VYR_TEST_LAYERS AND NOT _target IN_LIST VYR_EXTRA_TESTS) OR _target IN_LIST VYR_OMIT_TESTS)
      continue()
    endif()
    add_executable(${_target} ${_file})
    target_link_libraries(${_target} PRIVATE ${ARG_LIBS} ${_support_lib} Qt6::Test)
    target_compile_definitions(${_target} PRIVATE VYR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    vyr_use_precompiled_headers(${_target} FROM ${_test_pch})
    # A test includes its own moc output, so the file AUTOMOC adds beside it stays empty:
    # loading the precompiled header there would cost more than the file.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${_target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    add_test(NAME ${_target} COMMAND ${_target})
    set_tests_properties(${_target} PROPERTIES
      LABELS ${label}
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endfunction()

# A fresh checkout has no record of how long each test takes, and CTest would start the
# longest ones in the order they were defined: one starting last holds up the whole run.
# These start first.
#   vyr_start_first(tests...)
function(vyr_start_first)
  foreach(_test ${ARGN})
    if(TEST ${_test})
      set_tests_properties(${_test} PROPERTIES COST 1000)
    endif()
  endforeach()
endfunction()
