# The faces the sample menu fonts are rasterised from (calix-mkdata) and that the font tests
# render themselves: DejaVu Sans and DejaVu Sans Bold, found through fontconfig, and FreeType.
find_package(Freetype REQUIRED)
find_program(CALIX_FC_MATCH fc-match REQUIRED)

function(calix_find_face variable pattern file)
  if(${variable})
    return()
  endif()
  execute_process(COMMAND ${CALIX_FC_MATCH} -f "%{file}" "${pattern}"
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE result)
  get_filename_component(name "${found}" NAME)
  if(NOT result EQUAL 0 OR NOT name STREQUAL "${file}")
    message(FATAL_ERROR "fontconfig finds no ${file} for \"${pattern}\" (scripts/setup installs fonts-dejavu-core)")
  endif()
  set(${variable} "${found}" CACHE INTERNAL "the font file of ${pattern}")
endfunction()

calix_find_face(CALIX_FACE_SANS "DejaVu Sans:style=Book" DejaVuSans.ttf)
calix_find_face(CALIX_FACE_SANS_BOLD "DejaVu Sans:style=Bold" DejaVuSans-Bold.ttf)
