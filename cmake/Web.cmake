# The page: the engine, the stand-ins, the game and its scenes compiled to WebAssembly with
# emscripten, drawn by the canvas backend (engine/backends/web). Configured by
# tools/web/build.sh as `emcmake cmake -S . -B build-web -DSOPA_WEB=ON`; the page lands in
# build-web/page/. Nothing is downloaded: the preference store keeps its values in the
# browser's local storage instead of SQLite, and there is no SDL.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "SOPA_WEB needs emscripten's toolchain: emcmake cmake -S . -B build-web -DSOPA_WEB=ON")
endif()

set(SOPA_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(SOPA_WEB_DIR ${CMAKE_SOURCE_DIR}/engine/backends/web)

# <coroutine> for emscripten's libc++, found before the library's own headers.
include_directories(BEFORE SYSTEM ${SOPA_WEB_DIR}/compat)
add_compile_definitions(SOPA_WEB=1)
# The sequences' coroutines hand over to each other by tail calls (current browsers have
# them); the experimental names are what this clang's library offers. Only those: this
# clang turns an ordinary call in tail position into a tail call even when it passes a
# struct by value, whose copy lives in the caller's stack frame that the tail call gives up,
# so the callee reads whatever its own frame wrote there (an ad's load result reached its
# adapter through a weak reference read as none, and no ad ever loaded in the page).
add_compile_options(-mtail-call -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)

# nlohmann/json is header-only: its Debian headers are reached through a folder holding
# only them (the rest of the host's include folder must stay out of the wasm build).
find_path(SOPA_NLOHMANN_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH NO_DEFAULT_PATH)
add_library(sopa_json INTERFACE)
if(SOPA_NLOHMANN_INCLUDE)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json-include)
  file(CREATE_LINK ${SOPA_NLOHMANN_INCLUDE}/nlohmann ${CMAKE_BINARY_DIR}/json-include/nlohmann SYMBOLIC)
  target_include_directories(sopa_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/json-include)
endif()
add_library(nlohmann_json::nlohmann_json ALIAS sopa_json)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "/engine/backends/sdl/|/engine/prefs/SqlitePreferenceFile.cpp")
add_library(sopa_engine STATIC ${ENGINE_SOURCES})
sopa_unity(sopa_engine)
# Its file-local "current" is also another engine file's.
set_source_files_properties(engine/backends/web/WebFrameLoop.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_include_directories(sopa_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(sopa_engine PRIVATE ${SOPA_WARNINGS})
target_link_libraries(sopa_engine PUBLIC sopa_json)

file(GLOB_RECURSE SDK_SOURCES CONFIGURE_DEPENDS sdk/*.cpp)
add_library(sopa_sdk STATIC ${SDK_SOURCES})
sopa_unity(sopa_sdk)
set_source_files_properties(sdk/firebase/RemoteConfig.cpp sdk/admob/FullScreenAd.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_compile_options(sopa_sdk PRIVATE ${SOPA_WARNINGS})
target_link_libraries(sopa_sdk PUBLIC sopa_engine)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(sopa_game STATIC ${GAME_SOURCES})
sopa_unity(sopa_game)
target_compile_options(sopa_game PRIVATE ${SOPA_WARNINGS})
target_link_libraries(sopa_game PUBLIC sopa_sdk)

file(GLOB_RECURSE SCENES_SOURCES CONFIGURE_DEPENDS scenes/*.cpp)
add_library(sopa_scenes STATIC ${SCENES_SOURCES})
sopa_unity(sopa_scenes)
target_compile_options(sopa_scenes PRIVATE ${SOPA_WARNINGS})
target_link_libraries(sopa_scenes PUBLIC sopa_game)

# The page's entry point; the texts and word lists are packed beside it (sopa.data).
file(GLOB WEB_APP_SOURCES CONFIGURE_DEPENDS app/web/*.cpp)
add_executable(sopa_web ${WEB_APP_SOURCES} app/PrintLog.cpp app/AdsOptions.cpp)
sopa_unity(sopa_web)
target_compile_options(sopa_web PRIVATE ${SOPA_WARNINGS})
target_compile_definitions(sopa_web PRIVATE SOPA_VERSION="${PROJECT_VERSION}")
target_link_libraries(sopa_web PRIVATE sopa_scenes sopa_json)
set_target_properties(sopa_web PROPERTIES OUTPUT_NAME sopa SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SOPA_PAGE_DIR})
target_link_options(sopa_web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMODULARIZE=0 -sINVOKE_RUN=1
  "-sEXPORTED_FUNCTIONS=['_main']" "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets)
# emscripten's JavaScript optimizer (run at the link) loads Debian's acorn from NODE_PATH.
set_target_properties(sopa_web PROPERTIES CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
set_property(TARGET sopa_web APPEND PROPERTY LINK_DEPENDS ${SOPA_WEB_DIR}/page/index.html)

# The page, our glue and the fonts (cut down to the game's letters, engine/backends/web/page/
# fonts) copied beside the module; then the icons, the manifest, the service worker with the
# build's version, and gzip copies for a server to send (tools/web/finish_page.py).
find_program(SOPA_PYTHON python3 REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(GLOB SOPA_PAGE_FONTS CONFIGURE_DEPENDS ${SOPA_WEB_DIR}/page/fonts/*)
# The icons depend on nothing built: a target of their own, drawn while the code compiles
# rather than after the link.
set(SOPA_PAGE_ICONS ${SOPA_PAGE_DIR}/icon-192.png ${SOPA_PAGE_DIR}/icon-512.png)
add_custom_command(OUTPUT ${SOPA_PAGE_ICONS}
  COMMAND ${SOPA_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/finish_page.py --icons ${SOPA_PAGE_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/finish_page.py
  VERBATIM)
add_custom_target(sopa_page_icons DEPENDS ${SOPA_PAGE_ICONS})
add_custom_command(OUTPUT ${SOPA_PAGE_DIR}/sw.js
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SOPA_WEB_DIR}/page/index.html ${SOPA_WEB_DIR}/page/glue.js
          ${SOPA_PAGE_DIR}/
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${SOPA_WEB_DIR}/page/fonts ${SOPA_PAGE_DIR}/fonts
  COMMAND ${SOPA_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/finish_page.py ${SOPA_PAGE_DIR} ${SOPA_WEB_DIR}/page
  DEPENDS sopa_web ${SOPA_PAGE_ICONS} ${SOPA_WEB_DIR}/page/index.html ${SOPA_WEB_DIR}/page/glue.js
          ${SOPA_WEB_DIR}/page/sw.js ${SOPA_PAGE_FONTS} ${CMAKE_SOURCE_DIR}/tools/web/finish_page.py
  VERBATIM)
add_custom_target(sopa_page ALL DEPENDS ${SOPA_PAGE_DIR}/sw.js)
add_dependencies(sopa_page sopa_page_icons)
