# Compiler settings shared by every target: warnings, sanitizers, ccache.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE_PROGRAM})
endif()

add_compile_options(-Wall -Wextra)

if(CALIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Executables keep their relative relocations packed and their debug sections compressed: the
# sanitizers' per-check data and relocations otherwise make the test build several gigabytes.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" CALIX_LINKER_PACKS_RELOCATIONS)
if(CALIX_LINKER_PACKS_RELOCATIONS)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()
check_linker_flag(CXX "-gz" CALIX_LINKER_COMPRESSES_DEBUG)
if(CALIX_LINKER_COMPRESSES_DEBUG)
  add_link_options(-gz)
endif()
if(CALIX_FUZZ)
  # libFuzzer builds: every library is instrumented for coverage (so the fuzzer sees the code it
  # drives) and runs under AddressSanitizer and UndefinedBehaviorSanitizer; only the fuzz targets
  # link libFuzzer itself (tests/fuzz/CMakeLists.txt). Optimised a little, asserts kept.
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CALIX_FUZZ needs clang: configure with CC=clang CXX=clang++ (scripts/fuzz does)")
  endif()
  add_compile_options(-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(CALIX_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# calix_library(NAME SOURCES... [DEPENDS libs...] [PRIVATE_DEPENDS libs...]): one static library
# per source folder. Its sources may include the headers of its own folder and of the libraries it
# depends on, directly or through theirs; every build checks that (calix_check_layering below).
function(calix_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  if(CALIX_WERROR)
    target_compile_options(${name} PRIVATE -Werror)
  endif()
  set_property(GLOBAL APPEND PROPERTY CALIX_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY CALIX_LIBRARY_DIR_${name} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL PROPERTY CALIX_LIBRARY_DEPENDS_${name} ${ARG_DEPENDS} ${ARG_PRIVATE_DEPENDS})
endfunction()

# After every calix_library is declared: writes the layering manifest (each library, its folder
# and its dependencies) and makes each library's compilation wait for the check of its includes
# (cmake/check_layering.py), which runs again whenever one of its files changes. An include of a
# library it does not depend on fails the build with the file, the line and both libraries.
function(calix_check_layering)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  get_property(libraries GLOBAL PROPERTY CALIX_LIBRARIES)
  set(manifest_text "")
  foreach(library IN LISTS libraries)
    get_property(folder GLOBAL PROPERTY CALIX_LIBRARY_DIR_${library})
    get_property(depends GLOBAL PROPERTY CALIX_LIBRARY_DEPENDS_${library})
    string(APPEND manifest_text "${library}\t${folder}\t${depends}\n")
  endforeach()
  set(manifest ${CMAKE_BINARY_DIR}/layering/manifest.txt)
  file(CONFIGURE OUTPUT ${manifest} CONTENT "${manifest_text}")
  set(checker ${PROJECT_SOURCE_DIR}/cmake/check_layering.py)
  foreach(library IN LISTS libraries)
    get_property(folder GLOBAL PROPERTY CALIX_LIBRARY_DIR_${library})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    set(stamp ${CMAKE_BINARY_DIR}/layering/${library}.ok)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${Python3_EXECUTABLE} ${checker} ${manifest} ${library} ${stamp}
      DEPENDS ${files} ${manifest} ${checker}
      COMMENT "Checking the includes of ${library}"
      VERBATIM)
    add_custom_target(${library}_layering DEPENDS ${stamp})
    add_dependencies(${library} ${library}_layering)
  endforeach()
  # Every library and nothing else (the second compiler's build in continuous integration).
  add_custom_target(calix-libraries)
  add_dependencies(calix-libraries ${libraries})
endfunction()
