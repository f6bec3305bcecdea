# Fails when a library of the host includes a header of a library it must not use: the object
# model uses no other host library, each engine only the model, and only the host application
# (platform/host itself) composes them all (docs/architecture.md). Folders share one include path,
# so the compiler would not stop such an include. Run as: cmake -DHOST_DIR=<platform/host> -P ...
cmake_minimum_required(VERSION 3.25)

set(allowed_model model)
set(allowed_calculation model calculation)
set(allowed_loads model loads)
set(allowed_design model design)
set(allowed_notes model notes)

set(faults "")
foreach(folder model calculation loads design notes)
  file(GLOB sources "${HOST_DIR}/${folder}/*.h" "${HOST_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include \"platform/host/")
    foreach(line IN LISTS includes)
      if(line MATCHES "^#include \"platform/host/([a-z]+)/")
        set(used "${CMAKE_MATCH_1}")
      else()
        set(used application)
      endif()
      if(NOT used IN_LIST allowed_${folder})
        file(RELATIVE_PATH name "${HOST_DIR}" "${source}")
        list(APPEND faults "  ${name}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes against the host's layers:\n${text}")
endif()
message(STATUS "The host's libraries include one way")
