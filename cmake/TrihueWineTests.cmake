# Tests of a Windows build made on Linux run on Wine, through the toolchain's
# emulator (tools/wine/run-on-wine), in the build's own prefix.
#
# Every test that runs a Windows program requires the fixture named by
# TRIHUE_WINE_FIXTURE (TRIHUE_WINE_TEST_PROPERTIES holds the properties that
# say so, for add_test and gtest_discover_tests alike), so that CTest stops
# the prefix's persistent server after the last of them, failed or not.
set(TRIHUE_WINE_FIXTURE wine_server)
set(TRIHUE_WINE_TEST_PROPERTIES FIXTURES_REQUIRED ${TRIHUE_WINE_FIXTURE})

add_test(NAME wine_server_stop
  COMMAND ${PROJECT_SOURCE_DIR}/tools/wine/stop-wine-server ${TRIHUE_WINE_PREFIX})
set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP ${TRIHUE_WINE_FIXTURE})

include(${CMAKE_CURRENT_LIST_DIR}/TrihueX11Tests.cmake)
