# Precompiled headers: the Qt and standard headers nearly every file includes are parsed
# once into a header of their own target and reused by every library, test and program
# (parsing them again per file was most of the compile time). GCC falls back to the plain
# headers when a target's definitions differ from the owner's, so a mismatch costs time,
# never correctness.
set(VYR_PCH_HEADERS
  <algorithm> <functional> <memory> <vector>
  <QObject> <QString> <QStringList> <QByteArray> <QList> <QHash> <QMap> <QVariant> <QPointer>
  <QJsonObject> <QJsonArray> <QJsonDocument> <QJsonValue> <QDebug> <QTimer> <QFile> <QDir>
  <QDateTime> <QUrl> <QRegularExpression> <QCoreApplication> <QMetaEnum>
  <QAbstractListModel> <QJSValue> <QQmlEngine> <QQmlComponent> <QQmlContext> <QtQml/qqml.h>)
set(VYR_PCH_TEST_HEADERS ${VYR_PCH_HEADERS} <QTest> <QSignalSpy> <QTemporaryDir>)
set(VYR_PCH_QML_HEADERS <cmath> <limits> <type_traits>
  <QObject> <QString> <QStringList> <QVariant> <QDateTime> <QUrl> <QHash> <QDir>
  <QJSEngine> <QJSValue> <QJSPrimitiveValue> <QQmlEngine> <QQmlComponent> <QQmlContext>
  <QtQml/qqmlprivate.h>)

# vyr_pch (libraries, programs), vyr_pch_test (tests and their support) and vyr_pch_qml (the
# QML modules' generated C++, which sees fewer Qt modules): each an object library whose only
# job is to own a precompiled header built with its users' definitions.
function(vyr_add_precompiled_headers)
  if(NOT VYR_PRECOMPILED_HEADERS)
    return()
  endif()
  set(_empty ${CMAKE_BINARY_DIR}/vyr_pch_empty.cpp)
  file(CONFIGURE OUTPUT ${_empty} CONTENT "// Owner of the shared precompiled header.\n")
  foreach(_kind pch pch_test pch_qml)
    add_library(vyr_${_kind} OBJECT ${_empty})
    set_target_properties(vyr_${_kind} PROPERTIES AUTOMOC OFF)
    target_compile_options(vyr_${_kind} PRIVATE -Wall -Wextra)
  endforeach()
  target_link_libraries(vyr_pch PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Qml)
  target_link_libraries(vyr_pch_test PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network Qt6::Qml)
  target_link_libraries(vyr_pch_qml PRIVATE Qt6::Core Qt6::Qml)
  target_link_libraries(vyr_pch_test PRIVATE Qt6::Test)
  target_precompile_headers(vyr_pch PRIVATE ${VYR_PCH_HEADERS})
  target_precompile_headers(vyr_pch_test PRIVATE ${VYR_PCH_TEST_HEADERS})
  target_precompile_headers(vyr_pch_qml PRIVATE ${VYR_PCH_QML_HEADERS})
endfunction()

#   vyr_use_precompiled_headers(<target> [TEST|QML])
function(vyr_use_precompiled_headers target)
  cmake_parse_arguments(ARG "TEST;QML" "" "" ${ARGN})
  set(_owner vyr_pch)
  if(ARG_TEST)
    set(_owner vyr_pch_test)
  elseif(ARG_QML)
    set(_owner vyr_pch_qml)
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
# namespaces, statics) must differ between the files of one library.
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
    vyr_use_precompiled_headers(vyr_${label}_testsupport TEST)
    set(_support_lib vyr_${label}_testsupport)
  endif()
  foreach(_file ${_tests})
    get_filename_component(_name ${_file} NAME_WE)
    set(_target ${label}_${_name})
    add_executable(${_target} ${_file})
    target_link_libraries(${_target} PRIVATE ${ARG_LIBS} ${_support_lib} Qt6::Test)
    target_compile_definitions(${_target} PRIVATE VYR_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data")
    vyr_use_precompiled_headers(${_target} TEST)
    add_test(NAME ${_target} COMMAND ${_target})
    set_tests_properties(${_target} PROPERTIES
      LABELS ${label}
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ASAN_OPTIONS=detect_leaks=0")
  endforeach()
endfunction()
