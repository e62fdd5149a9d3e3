# Everything here is a Debian package listed in scripts/packages.txt.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(MSGPACK REQUIRED IMPORTED_TARGET msgpack)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

find_package(Boost 1.74 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)
find_package(EXPAT REQUIRED)
find_package(GTest REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(Protobuf REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
# The benchmarks draw, which a build for another processor cannot run.
if(NOT CMAKE_CROSSCOMPILING)
    find_package(benchmark REQUIRED)
endif()

# These only repeat defaults as macros, which would make the shared precompiled headers unusable.
set_target_properties(PkgConfig::SDL GTest::gtest GTest::gmock PROPERTIES INTERFACE_COMPILE_OPTIONS "")

add_compile_definitions(BOOST_BIND_GLOBAL_PLACEHOLDERS)

# The core needs only the header: the virtual machine that loads it brings the functions.
file(GLOB jdks /usr/lib/jvm/*)
find_path(JDK_HOME include/jni.h HINTS ${jdks} NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_library(kro::jni INTERFACE IMPORTED)
target_include_directories(kro::jni INTERFACE ${JDK_HOME}/include ${JDK_HOME}/include/linux)

# Debian ships the LZMA SDK as sources.
find_path(LZMA_SDK LzmaDec.c PATH_SUFFIXES lzma REQUIRED)
add_library(lzma-sdk STATIC ${LZMA_SDK}/LzmaDec.c ${LZMA_SDK}/LzmaEnc.c ${LZMA_SDK}/LzFind.c)
target_compile_definitions(lzma-sdk PRIVATE _7ZIP_ST)
target_compile_options(lzma-sdk PRIVATE -w -O2 -fno-sanitize=all)
