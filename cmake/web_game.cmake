# The game as a page: index.html, index.js, index.wasm and index.data (the
# content, the generated sprites and sounds, and the fonts, packaged into the
# page's virtual file system at the paths the game looks in).
set(IDEORA_WEB_GENERATED "" CACHE PATH "generated/ folder of a native build (sprites, sounds, hints, thumbnails)")
if(NOT EXISTS "${IDEORA_WEB_GENERATED}/sprites/.stamp")
  message(FATAL_ERROR "IDEORA_WEB_GENERATED must name a native build's generated/ folder; scripts/web-build makes one")
endif()
set(IDEORA_WEB_FONTS /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
                     /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# The link options that package the content into a page's file system;
# `excluded` names what the page leaves out.
function(ideora_web_packaged out)
  # SHELL: keeps CMake from folding the repeated options into one.
  set(packaged "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
      "SHELL:--preload-file ${IDEORA_WEB_GENERATED}@/generated")
  foreach(pattern IN LISTS ARGN)
    list(APPEND packaged "SHELL:--exclude-file '${pattern}'")
  endforeach()
  foreach(font IN LISTS IDEORA_WEB_FONTS)
    if(EXISTS ${font})
      list(APPEND packaged "SHELL:--preload-file ${font}@${font}")
    endif()
  endforeach()
  set(${out} ${packaged} PARENT_SCOPE)
  # The package is made at link time: a changed level, sprite or sound must
  # link the page again, or it would serve the content it was first linked with.
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${IDEORA_WEB_GENERATED}/*)
  set(${out}_depends ${content} PARENT_SCOPE)
endfunction()

add_executable(ideora app/web_main.cpp)
target_link_libraries(ideora PRIVATE ideora_app)
set_target_properties(ideora PROPERTIES OUTPUT_NAME index SUFFIX .html)
ideora_web_packaged(packaged */art/* */solutions/* .stamp .*-stamp)
set_property(TARGET ideora APPEND PROPERTY LINK_DEPENDS ${packaged_depends})
# SDL's browser audio calls two helpers emscripten only links when asked;
# their names start with $, so they go through a file, out of the shell's reach.
file(WRITE ${CMAKE_BINARY_DIR}/web_library_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\", \"$stringToNewUTF8\"]")
list(APPEND packaged "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/web_library_functions.json")
# MINIFY_HTML=0: emscripten 3.1.6 calls its HTML minifier wrongly and fails.
target_link_options(ideora PRIVATE ${packaged} -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
                    --shell-file ${CMAKE_SOURCE_DIR}/app/web/shell.html)
set_property(TARGET ideora APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/shell.html)
# The page's own parts, run before the game starts, one file per job.
foreach(part notice fullscreen storage language offline)
  target_link_options(ideora PRIVATE "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/app/web/${part}.js")
  set_property(TARGET ideora APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/${part}.js)
endforeach()
# The page's icon, the one the desktop entry uses.
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icon.png
                   COMMAND ${CMAKE_COMMAND} -E copy ${IDEORA_WEB_GENERATED}/sprites/AppIcon.png ${CMAKE_BINARY_DIR}/icon.png
                   DEPENDS ${IDEORA_WEB_GENERATED}/sprites/AppIcon.png
                   VERBATIM)
add_custom_target(ideora_web_icon DEPENDS ${CMAKE_BINARY_DIR}/icon.png)
add_dependencies(ideora ideora_web_icon)
# Beside the page: its loading screen, its manifest and its service worker,
# written from the linked files (cmake/web_page_files.cmake).
add_custom_command(TARGET ideora POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -DPAGE=${CMAKE_BINARY_DIR} -DSOURCE=${CMAKE_SOURCE_DIR}/app/web
                           -P ${CMAKE_SOURCE_DIR}/cmake/web_page_files.cmake
                   VERBATIM)
foreach(source loading.js.in service_worker.js.in manifest.webmanifest)
  set_property(TARGET ideora APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/app/web/${source})
endforeach()

# build-web/verify/verify.html?levels=1,2,9: the level verifier in the page's
# own engine, for the browser tests to compare with the native one. Its
# package carries the solutions the game's leaves out.
add_executable(ideora-verify-web tools/verify/main.cpp tools/verify/cheap_strokes.cpp tools/common/stroke_shapes.cpp)
target_link_libraries(ideora-verify-web PRIVATE ideora_app)
set_target_properties(ideora-verify-web PROPERTIES OUTPUT_NAME verify SUFFIX .html
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/verify)
ideora_web_packaged(verify_packaged */art/* .stamp .*-stamp)
set_property(TARGET ideora-verify-web APPEND PROPERTY LINK_DEPENDS ${verify_packaged_depends})
target_link_options(ideora-verify-web PRIVATE ${verify_packaged} -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0
                    --shell-file ${CMAKE_SOURCE_DIR}/tools/verify/web_shell.html)
set_property(TARGET ideora-verify-web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tools/verify/web_shell.html)
include(cmake/web_bench.cmake)
