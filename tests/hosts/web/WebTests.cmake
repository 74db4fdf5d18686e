# The web build in headless Chromium against the native headless host (built by the default preset).
# Included by the web build only; the native builds do not see this folder (it has no CMakeLists.txt).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(SNIPER_NATIVE_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH "The default preset's build, for the reference pictures")
add_test(NAME web_browser
         COMMAND ${Python3_EXECUTABLE} ${SNIPER_WEB_TEST_DIR}/web_test.py
                 --web-dir ${CMAKE_BINARY_DIR} --sniper ${SNIPER_NATIVE_BUILD}/sniper --res ${SNIPER_RES_DIR}
                 --out ${CMAKE_BINARY_DIR}/test-pictures)
set_tests_properties(web_browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 400)

# The host's own pieces under node, with GoogleTest compiled from Debian's source of it.
find_program(SNIPER_NODE NAMES node nodejs REQUIRED)
set(gtest_src /usr/src/googletest/googletest)
add_library(web_gtest STATIC ${gtest_src}/src/gtest-all.cc ${gtest_src}/src/gtest_main.cc)
target_include_directories(web_gtest SYSTEM PUBLIC ${gtest_src}/include PRIVATE ${gtest_src})
target_compile_options(web_gtest PRIVATE -w)

add_executable(web_host_tests ${SNIPER_WEB_TEST_DIR}/WebHostPartsTest.cpp)
target_link_libraries(web_host_tests PRIVATE web_host_parts web_gtest)
target_link_options(web_host_tests PRIVATE "SHELL:-s ENVIRONMENT=node" "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s EXIT_RUNTIME=1"
  # One file: this emscripten would fetch() a separate .wasm, which node cannot do from a path.
  "SHELL:-s SINGLE_FILE=1")
set_target_properties(web_host_tests PROPERTIES SUFFIX ".js")
add_test(NAME web_host_tests COMMAND ${SNIPER_NODE} $<TARGET_FILE:web_host_tests>)

# The page as a phone (touch, portrait, a lost context, the sensor) and a first visit (bytes,
# manifest, offline), through the DevTools protocol.
add_test(NAME web_phone
         COMMAND ${Python3_EXECUTABLE} ${SNIPER_WEB_TEST_DIR}/phone_test.py
                 --web-dir ${CMAKE_BINARY_DIR} --sniper ${SNIPER_NATIVE_BUILD}/sniper --res ${SNIPER_RES_DIR}
                 --out ${CMAKE_BINARY_DIR}/test-pictures)
set_tests_properties(web_phone PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
