# The layers, bottom to top: engine_base -> engine -> platform -> foundation -> ui -> the subsystems -> hud -> app.
# No layer links a layer above it, and no file includes one: the configure step fails on such an include,
# naming both files (cmake/LayerCheck.cmake).
include(${CMAKE_SOURCE_DIR}/cmake/LayerCheck.cmake)
idlecats_check_layers(${CMAKE_SOURCE_DIR})

# engine/base: what knows nothing of objects or screens (log, random, numbers, text, store, JSON, HTTP).
# The back end links only this.
idlecats_sources(ENGINE_BASE_SRC engine/base)
add_library(engine_base STATIC ${ENGINE_BASE_SRC})
target_include_directories(engine_base PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(engine_base PUBLIC nlohmann_json::nlohmann_json simdjson::simdjson SQLite::SQLite3 CURL::libcurl
  OpenSSL::Crypto Threads::Threads PRIVATE idlecats_warnings)

# engine: objects, routines, time, scenes, UI, rendering, motion, audio, assets.
set(ENGINE_DIRS)
file(GLOB engine_children LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/engine/*")
foreach(child IN LISTS engine_children)
  get_filename_component(name "${child}" NAME)
  if(IS_DIRECTORY "${child}" AND NOT name STREQUAL "base")
    list(APPEND ENGINE_DIRS "engine/${name}")
  endif()
endforeach()
idlecats_sources(ENGINE_SRC ${ENGINE_DIRS})
add_library(engine STATIC ${ENGINE_SRC} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(engine PUBLIC engine_base PkgConfig::SDL2 PRIVATE idlecats_warnings)

# platform: stand-ins for vendor SDKs (back-end client, sign-in, ads, purchases).
idlecats_sources(PLATFORM_SRC platform)
add_library(platform STATIC ${PLATFORM_SRC} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(platform PUBLIC engine PRIVATE idlecats_warnings)

# The game, one library whose folders are layered by their includes: foundation, then ui (the shell's toolkit),
# then the seven subsystems (which may include each other), then hud (the game screen, which reads them all).
set(GAME_DIRS foundation ui combat stages growth pets server rewards economy hud)
idlecats_sources(GAME_SRC ${GAME_DIRS})
# Development-only pieces stay out of every build that did not ask for them.
if(NOT IDLECATS_DEV_TOOLS)
  list(FILTER GAME_SRC EXCLUDE REGEX "/(ui|hud)/dev/")
else()
  # The title shows its sign-in trace only here; the game screen gains the developer panel's button, and the
  # embedded server takes the panel's screenshot uploads.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/server/TitleScene.cpp ${CMAKE_SOURCE_DIR}/hud/HudRegistration.cpp
    ${CMAKE_SOURCE_DIR}/app/idlecats/Autoplay.cpp ${CMAKE_SOURCE_DIR}/app/idlecats/Services.cpp
    PROPERTIES COMPILE_DEFINITIONS IDLECATS_DEV_TOOLS)
endif()
add_library(game STATIC ${GAME_SRC} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(game PUBLIC platform PRIVATE idlecats_warnings)

# backend: our server; knows nothing of scenes.
idlecats_sources(BACKEND_SRC backend)
add_library(backend STATIC ${BACKEND_SRC} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(backend PUBLIC engine_base Boost::headers OpenSSL::SSL PostgreSQL::PostgreSQL
  PRIVATE idlecats_warnings)

# app: the game's program is a thin main over a library, so tests can drive the same code.
idlecats_sources(APP_GAME_SRC app/idlecats)
list(REMOVE_ITEM APP_GAME_SRC ${CMAKE_SOURCE_DIR}/app/idlecats/main.cpp)
add_library(idlecats_app STATIC ${APP_GAME_SRC} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(idlecats_app PUBLIC game backend CLI11::CLI11 PRIVATE idlecats_warnings)
add_executable(idlecats ${CMAKE_SOURCE_DIR}/app/idlecats/main.cpp)
target_link_libraries(idlecats PRIVATE idlecats_app idlecats_warnings)

add_executable(idlecats-server ${CMAKE_SOURCE_DIR}/app/server/main.cpp)
target_link_libraries(idlecats-server PRIVATE backend CLI11::CLI11 idlecats_warnings)
