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
          bin/${SUBSTANCES} share/gorbesil/SOURCES.md share/metainfo/${APP_ID}.metainfo.xml
          share/doc/gorbesil/examples/column_cat2.zmt share/doc/gorbesil/copyright
          share/doc/gorbesil/changelog.gz ${MAN_PAGES})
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
# The metainfo software centres read must pass AppStream's own check.
find_program(APPSTREAMCLI appstreamcli REQUIRED)
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --pedantic
                        ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${out}")
endif()
# The newest release of the metainfo and of the CHANGELOG is the project's version.
file(READ ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml metainfo)
if(NOT metainfo MATCHES "<releases>[ \n]*<release version=\"${VERSION}\"")
  message(FATAL_ERROR "the metainfo's newest release is not ${VERSION}")
endif()
file(STRINGS ${SOURCE_DIR}/CHANGELOG newest REGEX "^## " LIMIT_COUNT 1)
if(NOT newest MATCHES "^## ${VERSION} ")
  message(FATAL_ERROR "the CHANGELOG's newest entry is not ${VERSION}: ${newest}")
endif()
file(REMOVE_RECURSE ${PREFIX})
