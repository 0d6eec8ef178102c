# Translations. Each area of the interface keeps its own sources,
#   resources/translations/<area>_<code>.ts
# (areas such as shell, widgets, main, editor, maneuvers, transfer; codes en_US, es_ES,
# fr_FR), so engineers never edit one shared file. The build merges every <area>_<code>.ts
# of a language into ":/translations/vyr_<code>.qm".
# Adding texts: run lupdate over your own files into your area's three files, e.g.
#   lupdate qml/widgets -ts resources/translations/widgets_es_ES.ts
# and translate every entry (en_US repeats the source). The test app_translations fails
# while an entry is unfinished or a qsTr()/tr() text of qml/ or src/ lacks an entry in any
# of the three languages. Never run the update_translations target: there is none.
set(VYR_LANGUAGES en_US es_ES fr_FR)

function(vyr_add_translations target)
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/translations)
  set(_qms "")
  foreach(_code ${VYR_LANGUAGES})
    file(GLOB _ts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/translations/*_${_code}.ts)
    if(NOT _ts)
      continue()
    endif()
    set(_qm ${_out}/vyr_${_code}.qm)
    add_custom_command(OUTPUT ${_qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${_out}
      COMMAND Qt6::lrelease -silent ${_ts} -qm ${_qm}
      DEPENDS ${_ts}
      VERBATIM)
    list(APPEND _qms ${_qm})
  endforeach()
  if(_qms)
    qt_add_resources(${target} vyr_translations PREFIX /translations BASE ${_out} FILES ${_qms})
  endif()
endfunction()
