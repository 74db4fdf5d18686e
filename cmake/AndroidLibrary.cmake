# libgame.so for the Android app: the engine, the stream and sprite libraries, the game and the
# Android host, in one shared library with no undefined symbol. The phone has neither libpng,
# libjpeg nor pugixml; PortableGame.cmake gives the stb codecs and pugixml in their place. Built by
# the NDK from android/app, or with the host compiler (-DSNIPER_ANDROID_LIBRARY=ON, against the
# JDK's jni.h) to check the sources here.
include(${CMAKE_CURRENT_LIST_DIR}/PortableGame.cmake)
portable_sources(engine_sources game_sources hosts/android)

add_library(game SHARED ${engine_sources} ${game_sources})
target_include_directories(game PRIVATE ${portable_src})
find_library(GLES2_LIBRARY GLESv2 REQUIRED)
target_link_libraries(game PRIVATE portable_pugixml portable_image ${GLES2_LIBRARY})
target_link_options(game PRIVATE -Wl,--no-undefined)
if(NOT ANDROID)
  find_package(JNI REQUIRED)
  target_include_directories(game SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
  find_package(Threads REQUIRED)
  target_link_libraries(game PRIVATE Threads::Threads)
endif()
