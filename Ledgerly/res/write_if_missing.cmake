# Copies SOURCE to TARGET unless TARGET exists: a developer's own settings
# survive every build.
if(NOT EXISTS "${TARGET}")
  configure_file("${SOURCE}" "${TARGET}" COPYONLY)
endif()
