# Three sets of rarely changing headers, each compiled once and shared by every target that names it.
set(standard_headers
    <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstdint> <cstring> <deque> <filesystem>
    <functional> <list> <map> <memory> <mutex> <optional> <set> <span> <sstream> <string> <string_view> <thread>
    <unordered_map> <unordered_set> <utility> <variant> <vector> <boost/any.hpp>)
set(protocols_headers ${standard_headers})
file(GLOB schemas CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Game/Classes/Protocols/*.proto)
foreach(schema IN LISTS schemas)
    cmake_path(GET schema STEM stem)
    list(APPEND protocols_headers <Protocols/${stem}.pb.h>)
    list(APPEND generated_headers ${PROJECT_BINARY_DIR}/generated/Protocols/${stem}.pb.h)
endforeach()
set(tests_headers ${protocols_headers} <gmock/gmock.h> <gtest/gtest.h>)

add_custom_target(schemas DEPENDS ${generated_headers})
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/empty.cpp CONTENT "")
foreach(set standard protocols tests)
    add_library(pch-${set} OBJECT ${PROJECT_BINARY_DIR}/generated/empty.cpp)
    target_include_directories(pch-${set} SYSTEM PRIVATE ${PROJECT_BINARY_DIR}/generated)
    target_precompile_headers(pch-${set} PRIVATE ${${set}_headers})
    add_dependencies(pch-${set} schemas)
endforeach()

# kro_precompile(<target> [standard|protocols|tests])
function(kro_precompile target)
    set(set standard)
    if(ARGN)
        set(set ${ARGN})
    endif()
    target_precompile_headers(${target} REUSE_FROM pch-${set})
    # A layer with no source of its own yet is still a valid target.
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated/empty.cpp)
endfunction()
