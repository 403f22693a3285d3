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
  # Not imported: its folders then come as -I, ahead of the SDL 1 headers in
  # emscripten's own system folders.
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE ${paths})
endfunction()

# Order matters for static archives: users before what they use.
ideora_web_library(ideora_web_sdl2 SDL2_ttf SDL2_mixer SDL2_image SDL2 harfbuzz freetype png16 z)
# Each SDL library has a prefix of its own; the game names the headers both
# as <SDL2/SDL.h> and as <SDL.h>.
foreach(header SDL SDL_ttf SDL_mixer SDL_image)
  find_path(IDEORA_WEB_${header}_INCLUDE SDL2/${header}.h REQUIRED)
  target_include_directories(ideora_web_sdl2 INTERFACE ${IDEORA_WEB_${header}_INCLUDE}
                             ${IDEORA_WEB_${header}_INCLUDE}/SDL2)
endforeach()
find_path(IDEORA_WEB_CLIPPER_INCLUDE polyclipping/clipper.hpp REQUIRED)
ideora_web_library(ideora_web_clipper polyclipping)
target_include_directories(ideora_web_clipper INTERFACE ${IDEORA_WEB_CLIPPER_INCLUDE})
find_path(IDEORA_WEB_BULLET_INCLUDE bullet/btBulletDynamicsCommon.h REQUIRED)
ideora_web_library(ideora_web_bullet BulletSoftBody BulletDynamics BulletCollision LinearMath)
target_include_directories(ideora_web_bullet INTERFACE ${IDEORA_WEB_BULLET_INCLUDE}/bullet)
set(IDEORA_SDL2_TARGET ideora_web_sdl2)
set(IDEORA_CLIPPER_TARGET ideora_web_clipper)
set(IDEORA_BULLET_TARGET ideora_web_bullet)
