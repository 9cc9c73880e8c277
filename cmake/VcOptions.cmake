# Build options shared by every target of the project.

option(VC_BUILD_TESTS "Build the GoogleTest suites" ON)
option(VC_BUILD_BENCH "Build the benchmarks" OFF)
option(VC_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VC_WERROR "Treat warnings in our own code as errors" OFF)
option(VC_FUZZ "Build the libFuzzer targets (clang only)" OFF)

# A target's sources are compiled in batches of eight: the headers, Qt's above all, are parsed once per batch
# instead of once per file, which takes a cold build to about a third of the time. File-local names therefore
# differ between the sources of one target.
if(NOT DEFINED CMAKE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
endif()

# ccache keeps files compiled with a precompiled header only with this sloppiness (see vc_precompile_headers).
find_program(VC_CCACHE ccache)
if(VC_CCACHE)
    set(launcher env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${VC_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
endif()

# vc_precompile_headers(<target> <header>...)
# Headers parsed once for the target instead of once per source. Clang leaves the headers' times out of the
# precompiled header so that ccache can keep it.
function(vc_precompile_headers target)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
endfunction()

# vc_optimize_pixel_loops(<target>)
# The target's pixel loops are optimised in the Debug build too: unoptimised under the sanitizers they took
# half of the time of the tests that draw pages.
function(vc_optimize_pixel_loops target)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Debug>:-O1>)
endfunction()

# lld links the large sanitized test programs several times faster than the default linker.
find_program(VC_LLD ld.lld)
if(VC_LLD)
    add_link_options(-fuse-ld=lld)
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Debug)
endif()

# Designated initializers leave the other members value-initialised on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports overlapping memcpy inside std::string at -O3 where there is none.
    add_compile_options(-Wno-restrict)
endif()
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes the sources of a batch for headers and warns of every type in them that holds a file-local one.
    add_compile_options(-Wno-subobject-linkage)
endif()
if(VC_WERROR)
    add_compile_options(-Werror)
endif()

if(VC_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    # Code that ends a process itself, or leaks on purpose, reaches the address sanitizer's leak checker.
    add_compile_definitions(VC_LEAK_CHECK)
endif()

if(VC_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "VC_FUZZ needs clang")
    endif()
endif()
