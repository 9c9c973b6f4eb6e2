# Installs the build into PREFIX and checks where the files landed.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/gorbesil bin/zmtcalc share/applications/gorbesil.desktop
          share/icons/hicolor/32x32/apps/gorbesil.png share/icons/hicolor/scalable/apps/gorbesil.svg
          share/mime/packages/gorbesil-block.xml bin/${PRINT_MODULE} bin/${PDF_MODULE}
          bin/${SUBSTANCES} share/gorbesil/SOURCES.md)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
find_program(VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/gorbesil.desktop
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
# The icon must really be a 32x32 PNG: bytes 16..23 of a PNG hold its width and height.
file(READ ${PREFIX}/share/icons/hicolor/32x32/apps/gorbesil.png head LIMIT 24 HEX)
string(SUBSTRING "${head}" 32 16 size)
if(NOT size STREQUAL "0000002000000020")
  message(FATAL_ERROR "the icon is not 32x32: ${size}")
endif()
# The scalable icon must be an SVG document with a view box, so that it scales to any size.
file(READ ${PREFIX}/share/icons/hicolor/scalable/apps/gorbesil.svg svg)
if(NOT svg MATCHES "<svg[^>]* viewBox=\"0 0 32 32\"")
  message(FATAL_ERROR "the scalable icon is not an SVG with a view box")
endif()
