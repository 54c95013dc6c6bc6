set(CMAKE_C_STANDARD 99)
set(CMAKE_C_EXTENSIONS OFF)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Both word sizes must give the same results: every float operation rounds to single precision
# on its own, and files have 64-bit offsets and inode numbers.
add_compile_options(-ffp-contract=off)
add_compile_definitions(_FILE_OFFSET_BITS=64)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_compile_options(-msse2 -mfpmath=sse)
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL Clang)
    # Tables checked at compile time take more steps than Clang allows by default; GCC has no such limit.
    add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fconstexpr-steps=100000000>)
endif()

if(ZORVIK_SANITIZERS)
    add_compile_options(-fsanitize=${ZORVIK_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${ZORVIK_SANITIZERS})
endif()

set(ZORVIK_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 sees overlapping copies in ordinary std::string concatenation.
    list(APPEND ZORVIK_WARNINGS -Wno-restrict)
endif()
if(ZORVIK_WARNINGS_AS_ERRORS)
    list(APPEND ZORVIK_WARNINGS -Werror)
endif()
