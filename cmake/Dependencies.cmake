# Sets VARIABLE to the folder that holds HEADER. `./dev setup` unpacks the headers that Debian 12
# lacks into .deps/, so that folder comes before the system's.
function(zorvik_find_header variable header package)
    find_path(${variable} ${header} HINTS ${PROJECT_SOURCE_DIR}/.deps/include)
    if(NOT ${variable})
        message(FATAL_ERROR "${header} is missing. Install ${package}, or run `./dev setup build`.")
    endif()
endfunction()

zorvik_find_header(ZORVIK_GL_INCLUDE_DIR GL/glext.h libgl-dev)
zorvik_find_header(ZORVIK_GLFW_INCLUDE_DIR GLFW/glfw3.h libglfw3-dev)
zorvik_find_header(ZORVIK_JSON_INCLUDE_DIR nlohmann/json.hpp nlohmann-json3-dev)
zorvik_find_header(ZORVIK_MINIAUDIO_INCLUDE_DIR miniaudio.h libminiaudio-dev)
zorvik_find_header(ZORVIK_STB_INCLUDE_DIR stb/stb_image.h libstb-dev)

# The GIF frame walk and the zlib stream's end (src/deps/stb_image.cpp) and the read feed
# (src/textures/image_decode.cpp) rest on how this version of stb_image works inside, which it doesn't promise
# to keep. Check all three against another version first.
set(ZORVIK_STB_IMAGE_VERSION 2.30)
file(STRINGS ${ZORVIK_STB_INCLUDE_DIR}/stb/stb_image.h stb_image_banner LIMIT_COUNT 1)
string(REGEX MATCH "stb_image - v([0-9.]+)" stb_image_banner "${stb_image_banner}")
if(NOT CMAKE_MATCH_1 VERSION_EQUAL ZORVIK_STB_IMAGE_VERSION)
    message(FATAL_ERROR "stb_image.h is version ${CMAKE_MATCH_1}, not ${ZORVIK_STB_IMAGE_VERSION}. Check "
                        "forEachGifFrame(), inflateZlibData() and readFeed() against it, then change "
                        "ZORVIK_STB_IMAGE_VERSION.")
endif()

# The 32-bit build has only GLFW's run-time package, and so only the versioned name.
find_library(ZORVIK_GLFW_LIBRARY NAMES glfw libglfw.so.3)
if(NOT ZORVIK_GLFW_LIBRARY)
    message(FATAL_ERROR "The GLFW library is missing. Install libglfw3-dev, or run `./dev setup build`.")
endif()

find_package(Threads REQUIRED)
