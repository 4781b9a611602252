# harbinlow_form_templates(TARGET name SOURCE_DIR dir OUTPUT_DIR dir [DEPENDS files...])
# Compiles a folder of form template sources (forms.tsv, forms/*.tpl,
# ref.tpl, barcode.tpl and the shared .tpl files beside them) into OUTPUT_DIR:
# one CODE.t per form source, barcode.t and main.t. Each template depends
# on its own source, the forms list, the shared files, the tax facts
# (facts/*.tsv and the lists/sources.tsv they name) and its tool, so
# editing a form remakes only its own file; main.t also follows ref.tpl and
# the sources of the flagged forms S5, S7 and S53. DEPENDS names the rules
# that put the sources in place when SOURCE_DIR is itself made by the build.
function(harbinlow_form_templates)
  cmake_parse_arguments(T "" "TARGET;SOURCE_DIR;OUTPUT_DIR" "DEPENDS;FORMS;SHARED" ${ARGN})
  set(src ${T_SOURCE_DIR})
  set(out ${T_OUTPUT_DIR})
  file(MAKE_DIRECTORY ${out})
  if(NOT T_FORMS AND NOT T_SHARED)
    file(GLOB T_SHARED CONFIGURE_DEPENDS ${src}/*.tpl)
    list(REMOVE_ITEM T_SHARED ${src}/ref.tpl ${src}/barcode.tpl)
    file(GLOB T_FORMS CONFIGURE_DEPENDS RELATIVE ${src} ${src}/forms/*.tpl)
  endif()
  # The tax facts and the sources they name: every template knows the
  # facts' names and refuses their numbers, and main.t holds their block.
  file(GLOB facts CONFIGURE_DEPENDS ${src}/facts/*.tsv)
  if(facts)
    list(APPEND facts ${src}/lists/sources.tsv)
  endif()
  set(common ${src}/forms.tsv ${T_SHARED} ${facts})
  set(outputs)
  set(flagged)
  foreach(f ${T_FORMS} barcode.tpl)
    get_filename_component(name ${f} NAME_WE)
    add_custom_command(OUTPUT ${out}/${name}.t
      COMMAND ${HARBINLOW_RUN_TOOL} $<TARGET_FILE:tplc> --src ${src} --out ${out}/${name}.t ${f}
      DEPENDS tplc ${src}/${f} ${common} ${T_DEPENDS}
      COMMENT "Form template ${name}" VERBATIM)
    list(APPEND outputs ${out}/${name}.t)
    if(name MATCHES "^(S5|S7|S53)$")
      list(APPEND flagged ${src}/${f})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${out}/main.t
    COMMAND ${HARBINLOW_RUN_TOOL} $<TARGET_FILE:mkmain> --src ${src} --out ${out}/main.t
    DEPENDS mkmain ${src}/ref.tpl ${common} ${flagged} ${T_DEPENDS}
    COMMENT "Form template main" VERBATIM)
  list(APPEND outputs ${out}/main.t)
  add_custom_target(${T_TARGET} ALL DEPENDS ${outputs})
endfunction()

# A test's fixture templates: the committed sources under DATA_DIR and the
# shipped shared styles are put together under COPY_DIR in the build tree,
# then compiled into OUTPUT_DIR as the build compiles T2Data's. Each
# template waits for every copied file, so a form may read any of them;
# with OWN_FILES_ONLY each follows only the files harbinlow_form_templates
# names for it, as the shipped templates do.
function(harbinlow_fixture_templates)
  cmake_parse_arguments(F "OWN_FILES_ONLY" "TARGET;DATA_DIR;COPY_DIR;OUTPUT_DIR" "" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${F_DATA_DIR} ${F_DATA_DIR}/*)
  set(copies)
  foreach(f ${sources})
    add_custom_command(OUTPUT ${F_COPY_DIR}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy ${F_DATA_DIR}/${f} ${F_COPY_DIR}/${f} DEPENDS ${F_DATA_DIR}/${f} VERBATIM)
    list(APPEND copies ${F_COPY_DIR}/${f})
  endforeach()
  add_custom_command(OUTPUT ${F_COPY_DIR}/styles.tpl
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/T2Data/src/styles.tpl ${F_COPY_DIR}/styles.tpl
    DEPENDS ${PROJECT_SOURCE_DIR}/T2Data/src/styles.tpl VERBATIM)
  set(forms ${sources})
  list(FILTER forms INCLUDE REGEX "^forms/.*\\.tpl$")
  if(F_OWN_FILES_ONLY)
    set(copies)
  endif()
  harbinlow_form_templates(TARGET ${F_TARGET} SOURCE_DIR ${F_COPY_DIR} OUTPUT_DIR ${F_OUTPUT_DIR}
    FORMS ${forms} SHARED ${F_COPY_DIR}/styles.tpl DEPENDS ${copies})
endfunction()
