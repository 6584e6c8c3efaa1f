# What every project that builds the toolkit-free core shares (the desktop's and the browser
# module's): the compile options that give the same bits on every target, the include roots of
# the layers and the folder of the header-only libraries.

# The r-test and the class bounds rely on plain IEEE double arithmetic: no contraction into
# fused multiply-adds, no fast-math, SSE2 rather than the x87 unit.
add_compile_options(-Wall -Wextra -Wpedantic -ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  add_compile_options(-msse2 -mfpmath=sse)
endif()
if(SOUKAN_WERROR)
  add_compile_options(-Werror)
endif()

# A library's include root holds only its own folder: a layer reaches the headers of the
# libraries it links, and no others.
function(soukan_include_root target)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# The header-only libraries of the core (Boost.Math, fast_float, fmt) from the system's
# /usr/include, through a folder that holds only them: the Emscripten build must not see the
# C library's headers that sit beside them.
set(SOUKAN_HEADER_ONLY_ROOT ${CMAKE_BINARY_DIR}/header-only)
file(MAKE_DIRECTORY ${SOUKAN_HEADER_ONLY_ROOT})
foreach(library boost fast_float fmt)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing: make deps installs it")
  endif()
  file(CREATE_LINK /usr/include/${library} ${SOUKAN_HEADER_ONLY_ROOT}/${library} SYMBOLIC)
endforeach()
add_library(soukan_header_only INTERFACE)
target_include_directories(soukan_header_only SYSTEM INTERFACE ${SOUKAN_HEADER_ONLY_ROOT})
