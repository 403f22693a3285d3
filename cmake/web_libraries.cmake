# The libraries the game links, for the browser: static archives built by
# scripts/web-deps from Debian's sources, one prefix each, handed in as
# CMAKE_FIND_ROOT_PATH (emscripten's toolchain searches only there and its
# own sysroot). They stand in for the targets the desktop gets from pkg-config.
find_package(box2d REQUIRED)
find_package(nlohmann_json REQUIRED)

function(ideora_web_library target)
  set(paths)
  foreach(name IN LISTS ARGN)
    find_library(IDEORA_WEB_LIB_${name} NAMES ${name} REQUIRED)
    list(APPEND paths ${IDEORA_WEB_LIB_${name}})
  endforeach()
  add_library(${target} INTERFACE IMPORTED)
  target_link_libraries(${target} INTERFACE ${paths})
endfunction()

find_path(IDEORA_WEB_SDL_INCLUDE SDL2/SDL.h REQUIRED)
# Order matters for static archives: users before what they use.
ideora_web_library(IdeoraWeb::SDL2 SDL2_ttf SDL2_mixer SDL2_image SDL2 harfbuzz freetype png16 z)
target_include_directories(IdeoraWeb::SDL2 INTERFACE ${IDEORA_WEB_SDL_INCLUDE} ${IDEORA_WEB_SDL_INCLUDE}/SDL2)
find_path(IDEORA_WEB_CLIPPER_INCLUDE polyclipping/clipper.hpp REQUIRED)
ideora_web_library(IdeoraWeb::CLIPPER polyclipping)
target_include_directories(IdeoraWeb::CLIPPER INTERFACE ${IDEORA_WEB_CLIPPER_INCLUDE})
find_path(IDEORA_WEB_BULLET_INCLUDE bullet/btBulletDynamicsCommon.h REQUIRED)
ideora_web_library(IdeoraWeb::BULLET BulletSoftBody BulletDynamics BulletCollision LinearMath)
target_include_directories(IdeoraWeb::BULLET INTERFACE ${IDEORA_WEB_BULLET_INCLUDE}/bullet)
set(IDEORA_SDL2_TARGET IdeoraWeb::SDL2)
set(IDEORA_CLIPPER_TARGET IdeoraWeb::CLIPPER)
set(IDEORA_BULLET_TARGET IdeoraWeb::BULLET)
