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
