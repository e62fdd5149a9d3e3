set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
    # Clang stamps a precompiled header with the times of the headers in it, which differ in every new build folder;
    # without the stamp, ccache knows the header again and so every object compiled with it.
    add_compile_options("$<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>")
endif()

find_program(MOLD mold)
if(MOLD AND NOT CMAKE_CROSSCOMPILING)
    add_link_options(-fuse-ld=mold)
endif()

# Every object can go into libkro.so, which exports only what asks to be exported. Fused multiply-adds are off so
# that a battle computes the same on every processor.
add_compile_options(-fPIC -fvisibility=hidden -pthread -ffp-contract=off)
add_link_options(-pthread)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
    # When optimising, GCC 12 reports these inside correct uses of std::string, std::vector and std::optional.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow -Wno-psabi)
endif()

set(KRO_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize")
if(KRO_SANITIZE)
    add_compile_options(-fsanitize=${KRO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${KRO_SANITIZE})
endif()

# Fuzz targets: every object is instrumented for the fuzzer, and only the fuzzers' own programs link its main.
option(KRO_FUZZ "Build the fuzz targets, with clang" OFF)
if(KRO_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()
