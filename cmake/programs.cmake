# The program names and kinds come from the table in common/programs.h,
# read here once for the whole build.
file(STRINGS ${CMAKE_SOURCE_DIR}/common/programs.h _rows REGEX "^PROGRAM\\(")
# Each row ends in the macro's line continuation, whose backslash would escape the
# list separator and glue every row into one item.
string(REPLACE "\\" "" _rows "${_rows}")
# GCDSUM_PROGRAM_NAMES in table order; GCDSUM_KIND_<name>: exact, restricted or side.
set(GCDSUM_PROGRAM_NAMES "")
foreach(row IN LISTS _rows)
  string(REGEX REPLACE "^PROGRAM\\(([a-z_]+), *([a-z]+),.*" "\\1;\\2" name_kind "${row}")
  list(GET name_kind 0 name)
  list(GET name_kind 1 GCDSUM_KIND_${name})
  list(APPEND GCDSUM_PROGRAM_NAMES ${name})
endforeach()

# Statically linked where the toolchain can: a dynamic start (loader,
# relocations) cost about 0.5 ms of a 1 ms one-value run here. The
# sanitizers' runtimes need the dynamic loader.
include(CheckLinkerFlag)
if(NOT GCDSUM_SANITIZE)
  check_linker_flag(CXX -static GCDSUM_LINK_STATIC)
endif()

function(gcdsum_program_settings target)
  if(GCDSUM_LINK_STATIC)
    target_link_options(${target} PRIVATE -static)
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${GCDSUM_BIN_DIR})
  # Linux gives the main thread the stack of `ulimit -s`; only a linker that
  # honours a reserve gets the 256 MiB.
  if(WIN32)
    target_link_options(${target} PRIVATE -Wl,--stack,268435456)
  endif()
endfunction()

function(gcdsum_add_program program)
  add_executable(${program} ${program}/${program}.cpp)
  gcdsum_program_settings(${program})
endfunction()

