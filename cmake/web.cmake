# The WebAssembly build, configured with emscripten's wrapper in a folder of its own:
#   emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-web        (scripts/web.sh build does both)
# It builds the core libraries and build-web/vardel-script.js, the script driver for Node.

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
set(VARDEL_GUI OFF CACHE BOOL "No windowed program in the WebAssembly build" FORCE)

# The code throws and catches: WebAssembly's own exceptions cost far less than emscripten's
# emulation through JavaScript, which wraps every call that might throw.
target_compile_options(vardel_options INTERFACE -fwasm-exceptions)
target_link_options(vardel_options INTERFACE -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

# emcc's JavaScript optimiser runs on Node and needs Debian's acorn, which Node 20 does not
# look for by itself.
if(NOT DEFINED ENV{NODE_PATH} AND EXISTS /usr/share/nodejs)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

# The programs land at the top of the build folder (build-web/vardel-script.js), a path
# scripts rely on.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
