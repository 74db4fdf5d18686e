# libgame.so for the Android app: the engine, the stream and sprite libraries, the game and the
# Android host, in one shared library with no undefined symbol. The phone has neither libpng,
# libjpeg nor pugixml, so pictures decode with the building machine's single-header stb_image
# (Debian's libstb-dev) and the atlases parse with pugixml from third_party/. Built by the NDK from
# android/app, or with the host compiler (-DSNIPER_ANDROID_LIBRARY=ON, against the JDK's jni.h) to
# check the sources here.
set(src ${PROJECT_SOURCE_DIR}/src)
set(third_party ${PROJECT_SOURCE_DIR}/third_party)
set(SNIPER_STB_DIR "/usr/include/stb" CACHE PATH "The building machine's stb headers")
if(NOT EXISTS "${SNIPER_STB_DIR}/stb_image.h")
  message(FATAL_ERROR "no stb_image.h in ${SNIPER_STB_DIR}; install libstb-dev (scripts/deps.sh does)")
endif()

file(GLOB_RECURSE engine_sources CONFIGURE_DEPENDS ${src}/engine/*.cpp)
list(REMOVE_ITEM engine_sources ${src}/engine/render/Image.cpp)
set(game_sources)
foreach(dir io spx state app battle campaign menus rewards hosts/android)
  file(GLOB dir_sources CONFIGURE_DEPENDS ${src}/${dir}/*.cpp)
  list(APPEND game_sources ${dir_sources})
endforeach()

add_library(android_pugixml STATIC ${third_party}/pugixml/pugixml.cpp)
target_include_directories(android_pugixml SYSTEM PUBLIC ${third_party}/pugixml)
target_compile_options(android_pugixml PRIVATE -w)

add_library(game SHARED ${engine_sources} ${game_sources})
target_include_directories(game PRIVATE ${src})
target_include_directories(game SYSTEM PRIVATE ${SNIPER_STB_DIR})
# stb's own code raises warnings we do not control.
set_source_files_properties(${src}/engine/render/stb/StbImage.cpp PROPERTIES
  COMPILE_OPTIONS "-Wno-unused-function;-Wno-missing-field-initializers")
find_library(GLES2_LIBRARY GLESv2 REQUIRED)
target_link_libraries(game PRIVATE android_pugixml ${GLES2_LIBRARY})
target_link_options(game PRIVATE -Wl,--no-undefined)
if(NOT ANDROID)
  find_package(JNI REQUIRED)
  target_include_directories(game SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
  find_package(Threads REQUIRED)
  target_link_libraries(game PRIVATE Threads::Threads)
endif()
