# The web build in headless Chromium against the native headless host (built by the default preset).
# Included by the web build only; the native builds do not see this folder (it has no CMakeLists.txt).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(SNIPER_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH "The default preset's build, for the reference pictures")
add_test(NAME web_browser
         COMMAND ${Python3_EXECUTABLE} ${SNIPER_WEB_TEST_DIR}/web_test.py
                 --web-dir ${CMAKE_BINARY_DIR} --sniper ${SNIPER_NATIVE_BUILD}/sniper --res ${SNIPER_RES_DIR}
                 --out ${CMAKE_BINARY_DIR}/test-pictures)
set_tests_properties(web_browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400)
