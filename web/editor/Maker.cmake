# The stage editor page's module: the editor's document and commands, the
# stage reader and writer, the solver and the game's host for test-play, from the very sources of the
# desktop programs, compiled for wasm32-wasi into plimoMaker.wasm; and the
# page around it, build/web/plimoMaker.html. Included by web/CMakeLists.txt
# after the player (it shares the player's libraries and tables).

# The stage writer's Shift_JIS table, from the desktop's encoder.
set(MAKER_ENCODE_TABLE "${CMAKE_CURRENT_BINARY_DIR}/generated/Cp932EncodeTable.inc")
add_custom_command(
  OUTPUT "${MAKER_ENCODE_TABLE}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated"
  COMMAND "${HOST_CXX}" -std=c++20 -O1 -o "${CMAKE_CURRENT_BINARY_DIR}/cp932-encode-table"
          "${CMAKE_CURRENT_SOURCE_DIR}/editor/tools/cp932-encode-table.cpp"
  COMMAND "${CMAKE_CURRENT_BINARY_DIR}/cp932-encode-table" "${MAKER_ENCODE_TABLE}"
  DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/editor/tools/cp932-encode-table.cpp"
  COMMENT "Writing the CP932 encoding table from glibc's iconv"
  VERBATIM)

# The English of the texts the editor composes, from the desktop's translation.
# (a folder of its own: the player's module has an English table of its own contexts)
set(MAKER_ENGLISH "${CMAKE_CURRENT_BINARY_DIR}/generated/maker/EnglishTexts.inc")
add_custom_command(
  OUTPUT "${MAKER_ENGLISH}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated/maker"
  COMMAND "${CMAKE_COMMAND}" -DTS=${ROOT}/ui/translations/plimo_en.ts -DOUT=${MAKER_ENGLISH}
          -DCONTEXTS=Stage,Engine,EditorCore -P ${ROOT}/common/EnglishTexts.cmake
  DEPENDS "${ROOT}/ui/translations/plimo_en.ts" "${ROOT}/common/EnglishTexts.cmake"
  COMMENT "Writing the English of the editor's texts"
  VERBATIM)

file(GLOB MAKER_EDITOR_SOURCES CONFIGURE_DEPENDS "${ROOT}/editor/core/src/*.cpp")
file(GLOB MAKER_SOLVER_SOURCES CONFIGURE_DEPENDS "${ROOT}/solver/src/*.cpp")
add_executable(plimoMaker
  editor/src/MakerWeb.cpp editor/src/MakerPlay.cpp editor/src/Cp932Codec.cpp editor/src/NoExceptions.cpp editor/src/BulkMemory.cpp
  ${MAKER_EDITOR_SOURCES} ${MAKER_SOLVER_SOURCES}
  ${ROOT}/stage/src/StageFileWriter.cpp ${ROOT}/common/src/EnglishTexts.cpp
  "${TABLE}" "${MAKER_ENCODE_TABLE}" "${MAKER_ENGLISH}")
# compat/ first: the solver's locks and threads on the module's one thread.
target_include_directories(plimoMaker PRIVATE
  "${CMAKE_CURRENT_SOURCE_DIR}/editor/compat" "${CMAKE_CURRENT_BINARY_DIR}/generated/maker"
  "${CMAKE_CURRENT_BINARY_DIR}/generated"
  "${ROOT}/editor/core/include" "${ROOT}/solver/include" "${ROOT}/solver/src")
target_link_libraries(plimoMaker PRIVATE plimo_shared)
# The solver's "out of memory" is a throw: compiled as such, it traps.
set_source_files_properties(${MAKER_SOLVER_SOURCES} PROPERTIES COMPILE_OPTIONS "-fexceptions")
set_target_properties(plimoMaker PROPERTIES SUFFIX ".wasm")
target_link_options(plimoMaker PRIVATE -mexec-model=reactor -Wl,--strip-all -Wl,-z,stack-size=1048576
                    -Wl,--max-memory=4294967296)

# The page: web/editor/page/ with the module, the tiles, the shipped sets
# and the player's page (for the exported page) inside.
get_filename_component(MAKER_PAGE_DIR "${PLIMO_WEB_PAGE}" DIRECTORY)
set(PLIMO_MAKER_PAGE "${MAKER_PAGE_DIR}/plimoMaker.html" CACHE FILEPATH "Where the browser editor is written")
file(GLOB MAKER_PAGE_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/editor/page/*")
add_custom_command(
  OUTPUT "${PLIMO_MAKER_PAGE}"
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/editor/tools/make-maker-page.py" "${ROOT}"
          "$<TARGET_FILE:plimoMaker>" "${PLIMO_WEB_PAGE}" "${PLIMO_MAKER_PAGE}"
  DEPENDS plimoMaker plimo_page "${PLIMO_WEB_PAGE}" "${CMAKE_CURRENT_SOURCE_DIR}/editor/tools/make-maker-page.py"
          "${CMAKE_CURRENT_SOURCE_DIR}/tools/make-page.py" "${ROOT}/ui/translations/plimo_en.ts"
          ${MAKER_PAGE_SOURCES} ${ART_SOURCES}
  COMMENT "Writing the browser editor ${PLIMO_MAKER_PAGE}"
  VERBATIM)
add_custom_target(plimo_maker_page ALL DEPENDS "${PLIMO_MAKER_PAGE}")
