# The browser player in the desktop build: the web/ project (the engine
# module for wasm32-wasi and the page around it) is configured and built as
# one step, writing ${PLIMO_BIN_DIR}/web/plimo.html, where plimo-stage
# export-html finds it; installed as share/games/plimo/web/plimo.html.
set(PLIMO_WEB_BUILD_DIR "${CMAKE_BINARY_DIR}/web")
set(PLIMO_WEB_PAGE "${PLIMO_BIN_DIR}/web/plimo.html")
set(PLIMO_WEB_WASM "${PLIMO_WEB_BUILD_DIR}/plimo.wasm")
# The browser stage editor, written beside the player.
set(PLIMO_MAKER_PAGE "${PLIMO_BIN_DIR}/web/plimoMaker.html")
add_custom_target(plimo_web ALL
  COMMAND "${CMAKE_COMMAND}" -S "${PROJECT_SOURCE_DIR}/web" -B "${PLIMO_WEB_BUILD_DIR}" -G Ninja
          --toolchain "${PROJECT_SOURCE_DIR}/web/cmake/wasm32-wasi.cmake"
          "-DPLIMO_WEB_PAGE=${PLIMO_WEB_PAGE}" > /dev/null
  COMMAND "${CMAKE_COMMAND}" --build "${PLIMO_WEB_BUILD_DIR}" --parallel 2
  BYPRODUCTS "${PLIMO_WEB_PAGE}" "${PLIMO_WEB_WASM}" "${PLIMO_MAKER_PAGE}"
  COMMENT "Building the browser player"
  USES_TERMINAL)
install(FILES "${PLIMO_WEB_PAGE}" "${PLIMO_MAKER_PAGE}" DESTINATION "${PLIMO_INSTALL_DATA_DIR}/web")

# The step benchmark's native side: the module's C interface compiled for
# this machine (scripts/run-benchmarks puts it beside the module under node).
if(PLIMO_BUILD_BENCHMARKS)
  add_executable(web_step_bench web/bench/step_bench.cpp web/src/PlimoWeb.cpp)
  target_link_libraries(web_step_bench PRIVATE plimo_host plimo_input)
endif()

if(PLIMO_BUILD_TESTS)
  # The module against plimo-sim and plimo-stage (node; skipped without it).
  add_test(NAME web_engine_matches_sim
    COMMAND "${PROJECT_SOURCE_DIR}/web/tests/run-node.sh" "${PROJECT_SOURCE_DIR}/web/tests/engine_vs_sim.js"
            "${PLIMO_WEB_WASM}" "$<TARGET_FILE:plimo-sim>" "$<TARGET_FILE:plimo-stage>" "${PROJECT_SOURCE_DIR}")
  set_tests_properties(web_engine_matches_sim PROPERTIES SKIP_RETURN_CODE 77)
  # The page in headless Chromium (skipped without Chromium or Selenium);
  # with the windows, its first frame against the game window's play area
  # and a page the editor exports (its test exports it).
  set(editor_export)
  if(PLIMO_BUILD_GUI)
    set(editor_export "$<TARGET_FILE:play_area_shot>" "$<TARGET_FILE:editor_document_test>")
  endif()
  add_test(NAME web_page_in_chromium
    COMMAND "${PROJECT_SOURCE_DIR}/web/tests/page_test.py" "${PLIMO_WEB_PAGE}" "$<TARGET_FILE:plimo-stage>"
            "$<TARGET_FILE:plimo-sim>" "${PROJECT_SOURCE_DIR}" ${editor_export})
  set_tests_properties(web_page_in_chromium PROPERTIES SKIP_RETURN_CODE 77)
  # The browser stage editor in headless Chromium; its screenshots are
  # left in the build tree to be looked at.
  add_test(NAME web_maker_in_chromium
    COMMAND "${PROJECT_SOURCE_DIR}/web/editor/tests/maker_test.py" "${PLIMO_MAKER_PAGE}" "$<TARGET_FILE:plimo-stage>"
            "${PROJECT_SOURCE_DIR}" "${PLIMO_WEB_BUILD_DIR}/maker-shots")
  set_tests_properties(web_maker_in_chromium PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
