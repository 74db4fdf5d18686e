# What the builds that cannot link this machine's libraries share (the Android app and the web
# page): the game's sources with stb_image in place of libpng and libjpeg, and pugixml from
# third_party/. Include it where those builds make their targets.
#   portable_sources(ENGINE_OUT GAME_OUT [dir...])  the engine's sources without the native picture
#                                                   codecs; the stream and sprite libraries', the
#                                                   game's and the named extra folders' sources
#   portable_pugixml, portable_image                the XML parser and the stb picture codecs
set(SNIPER_STB_DIR "/usr/include/stb" CACHE PATH "Debian's stb headers (libstb-dev)")
if(NOT EXISTS "${SNIPER_STB_DIR}/stb_image.h")
  message(FATAL_ERROR "no stb_image.h in ${SNIPER_STB_DIR}; install libstb-dev (scripts/deps.sh does)")
endif()
set(portable_src ${PROJECT_SOURCE_DIR}/src)

function(portable_sources engine_out game_out)
  file(GLOB_RECURSE engine CONFIGURE_DEPENDS ${portable_src}/engine/*.cpp)
  list(REMOVE_ITEM engine ${portable_src}/engine/render/Image.cpp ${portable_src}/engine/render/stb/StbImage.cpp)
  set(game)
  foreach(dir io spx state app battle campaign menus rewards ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${portable_src}/${dir}/*.cpp)
    list(APPEND game ${found})
  endforeach()
  set(${engine_out} ${engine} PARENT_SCOPE)
  set(${game_out} ${game} PARENT_SCOPE)
endfunction()

add_library(portable_pugixml STATIC ${PROJECT_SOURCE_DIR}/third_party/pugixml/pugixml.cpp)
target_include_directories(portable_pugixml SYSTEM PUBLIC ${PROJECT_SOURCE_DIR}/third_party/pugixml)
target_compile_options(portable_pugixml PRIVATE -w)

add_library(portable_image STATIC ${portable_src}/engine/render/stb/StbImage.cpp)
target_include_directories(portable_image PRIVATE ${portable_src})
target_include_directories(portable_image SYSTEM PRIVATE ${SNIPER_STB_DIR})
# stb's own code raises warnings we do not control.
target_compile_options(portable_image PRIVATE -Wno-unused-function -Wno-missing-field-initializers)
