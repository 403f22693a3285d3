# bench/web/frame_page.html: the frame benchmarks' scenes in a page, for
# bench/web/figures.js (built on request: cmake --build build-web --target
# ideora_frame_page). Its content is packaged as the game's is.
add_executable(ideora_frame_page EXCLUDE_FROM_ALL bench/web/frame_page.cpp)
target_link_libraries(ideora_frame_page PRIVATE ideora_game)
target_include_directories(ideora_frame_page PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(ideora_frame_page PROPERTIES OUTPUT_NAME frame_page SUFFIX .html
                      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
target_link_options(ideora_frame_page PRIVATE ${packaged} -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0
                    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
