# End-to-end tests with real input: Windows programs on Wine's X11 driver,
# shown on an Xvfb server of the test run's own and driven through xdotool by
# the Python helpers in tools/x11. Register one with
#
#   trihue_add_x11_test(NAME name SCRIPT script.py [ARGS argument...] [TIMEOUT seconds])
#
# The script (executable, run by Debian's python3 as its first line says) runs
# with DISPLAY naming the run's server, PYTHONPATH reaching the helpers and
# TRIHUE_WINE_X11_PREFIX naming the prefix for the X11 driver. Such tests run
# one at a time: they share the screen, pointer and keyboard.
set(TRIHUE_X11_DISPLAY_DIR ${CMAKE_BINARY_DIR}/x11-display)
set(TRIHUE_WINE_X11_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix-x11)
set(trihue_x11_tools ${PROJECT_SOURCE_DIR}/tools/x11)
set(trihue_test_display ${trihue_x11_tools}/test-display)

# The server ends with the CTest process that started it, should the run be
# interrupted before the cleanup.
add_test(NAME x11_display_start COMMAND ${trihue_test_display} start ${TRIHUE_X11_DISPLAY_DIR})
set_tests_properties(x11_display_start PROPERTIES FIXTURES_SETUP x11_display)
add_test(NAME x11_display_stop COMMAND ${trihue_test_display} stop ${TRIHUE_X11_DISPLAY_DIR})
set_tests_properties(x11_display_stop PROPERTIES FIXTURES_CLEANUP x11_display)

# Makes the prefix (about 10 s the first time) and primes its server on the
# run's display, before the first test starts its clock.
add_test(NAME wine_x11_server_start
  COMMAND ${trihue_test_display} run ${TRIHUE_X11_DISPLAY_DIR}
          ${PROJECT_SOURCE_DIR}/tools/wine/run-on-wine --x11 ${TRIHUE_WINE_X11_PREFIX} cmd /c exit)
set_tests_properties(wine_x11_server_start PROPERTIES
  FIXTURES_SETUP wine_x11 FIXTURES_REQUIRED x11_display TIMEOUT 180)
# Stopped before the display: Wine's processes are its clients.
add_test(NAME wine_x11_server_stop
  COMMAND ${PROJECT_SOURCE_DIR}/tools/wine/stop-wine-server ${TRIHUE_WINE_X11_PREFIX})
set_tests_properties(wine_x11_server_stop PROPERTIES
  FIXTURES_CLEANUP wine_x11 FIXTURES_REQUIRED x11_display)

function(trihue_add_x11_test)
  cmake_parse_arguments(PARSE_ARGV 0 X11_TEST "" "NAME;SCRIPT;TIMEOUT" "ARGS")
  if(NOT X11_TEST_TIMEOUT)
    set(X11_TEST_TIMEOUT 120)
  endif()
  add_test(NAME ${X11_TEST_NAME}
    COMMAND ${trihue_test_display} run ${TRIHUE_X11_DISPLAY_DIR} ${X11_TEST_SCRIPT} ${X11_TEST_ARGS})
  set_tests_properties(${X11_TEST_NAME} PROPERTIES
    FIXTURES_REQUIRED "x11_display;wine_x11"
    RESOURCE_LOCK x11_display
    TIMEOUT ${X11_TEST_TIMEOUT}
    # No bytecode files in the source folder.
    ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;PYTHONPATH=${trihue_x11_tools};TRIHUE_WINE_X11_PREFIX=${TRIHUE_WINE_X11_PREFIX};TRIHUE_X11_TEST_NAME=${X11_TEST_NAME};TRIHUE_X11_SCREENSHOTS=${CMAKE_CURRENT_BINARY_DIR}/screenshots")
endfunction()
