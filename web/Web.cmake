# The web build (emcmake): the game as a page in ${CMAKE_BINARY_DIR}/dist: index.html, the
# script, the wasm, its thread worker, the data package with resources/ and the page's icons.
set(DUSKMOOR_DIST ${CMAKE_BINARY_DIR}/dist)
set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
set(RESOURCE_INDEX ${CMAKE_BINARY_DIR}/package/files.index)
set(RESOURCE_STAMP ${CMAKE_BINARY_DIR}/package/resources.stamp)

add_custom_target(duskmoor_resource_index
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR}/resources -DINDEX=${RESOURCE_INDEX}
          -DSTAMP=${RESOURCE_STAMP} -P ${WEB_DIR}/ResourceIndex.cmake
  BYPRODUCTS ${RESOURCE_INDEX} ${RESOURCE_STAMP}
  COMMENT "" VERBATIM)
add_dependencies(duskmoor duskmoor_resource_index)

set_target_properties(duskmoor PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${DUSKMOOR_DIST}
  LINK_DEPENDS "${RESOURCE_INDEX};${RESOURCE_STAMP};${WEB_DIR}/pre.js")
target_link_options(duskmoor PRIVATE
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/resources@/resources"
  "SHELL:--preload-file ${RESOURCE_INDEX}@/resources/files.index"
  "SHELL:--pre-js ${WEB_DIR}/pre.js"
  # The saves live in IndexedDB through a mounted folder.
  -lidbfs.js -sFORCE_FILESYSTEM=1
  # The pictures of a room are tens of megabytes while they are decoded.
  -sINITIAL_MEMORY=268435456 -sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=2147483648
  # Workers started with the page: the save writer and the picture decoders.
  -sPTHREAD_POOL_SIZE=6 -sEXIT_RUNTIME=0 -Wno-pthreads-mem-growth
  "-sEXPORTED_FUNCTIONS=['_main','_duskmoor_page_hidden','_duskmoor_locate','_duskmoor_scene','_duskmoor_walkthrough_done','_duskmoor_music']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','UTF8ToString']"
  # SDL's audio starts the page's sound on the first touch with these (read from a file: the
  # build tools would mangle their dollar signs).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_DIR}/library-funcs.json")

# The page and what "Add to home screen" takes.
add_custom_target(duskmoor_web ALL
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_DIR}/shell.html ${DUSKMOOR_DIST}/index.html
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_DIR}/manifest.webmanifest ${DUSKMOOR_DIST}/
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/icons/256x256/org.duskmoor.Duskmoor.png
          ${DUSKMOOR_DIST}/icon-256.png
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/icons/512x512/org.duskmoor.Duskmoor.png
          ${DUSKMOOR_DIST}/icon-512.png
  VERBATIM)
add_dependencies(duskmoor_web duskmoor)
