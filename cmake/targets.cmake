# One call describes a folder. Its sources are every .cpp file in it and below it, except in sub-folders that have a
# CMakeLists.txt of their own.
#
#   zelvo_library(ui USES app base_xml)              USES: seen by its users too. PRIVATE: by its sources only.
#   zelvo_program(zelvo USES client)
#   zelvo_tests(ui_tests USES ui ui_rig)              GoogleTest, with tests/support/common
#   zelvo_benchmarks(ui_bench USES ui ui_rig)         Google Benchmark, with benchmarks/support
#
# Each takes `NEEDS target...` for what must be built before it runs (the plug-in: `NEEDS vornreal`).
# Headers are included from src/ ("ui/form.h"), tests/ ("support/common/damage.h") and the project's root
# ("devkit/formats/pak_writer.h", "benchmarks/support/targets.h").

function(zelvo_folder_sources result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    file(GLOB_RECURSE inner_lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CMakeLists.txt)
    list(REMOVE_ITEM inner_lists CMakeLists.txt)
    foreach(inner_list IN LISTS inner_lists)
        cmake_path(GET inner_list PARENT_PATH inner)
        file(GLOB_RECURSE inner_sources ${inner}/*.cpp)
        list(REMOVE_ITEM sources ${inner_sources})
    endforeach()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

function(zelvo_include_roots target)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE folder)
    if(NOT folder MATCHES "^src/")
        target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
    endif()
endfunction()

# Users get the object files themselves, not an archive: a class that only registers itself by name must survive.
function(zelvo_library name)
    cmake_parse_arguments(ARG "" "" "USES;PRIVATE;NEEDS" ${ARGN})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_USES})
    foreach(private IN LISTS ARG_PRIVATE)
        target_link_libraries(${name} INTERFACE $<LINK_ONLY:${private}>)
    endforeach()
    if(ARG_NEEDS)
        add_dependencies(${name} ${ARG_NEEDS})
    endif()

    zelvo_folder_sources(sources)
    if(sources)
        add_library(${name}_objects OBJECT ${sources})
        zelvo_include_roots(${name}_objects)
        target_link_libraries(${name}_objects PRIVATE ${ARG_USES} ${ARG_PRIVATE})
        target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects>)
        add_dependencies(${name} ${name}_objects)
    endif()
endfunction()

# What the plug-in takes from the program that loads it (src/device makes the list). A program exports that and no
# more: each export slows every library's symbol look-ups and costs memory. Crash reports read the program's symbol
# table instead.
set(ZELVO_PLUGIN_IMPORTS ${PROJECT_BINARY_DIR}/plugin_imports.list)

function(zelvo_program name)
    cmake_parse_arguments(ARG "" "" "USES;NEEDS" ${ARGN})
    zelvo_folder_sources(sources)
    add_executable(${name} ${sources})
    zelvo_include_roots(${name})
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    target_link_options(${name} PRIVATE "LINKER:--dynamic-list=${ZELVO_PLUGIN_IMPORTS}")
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${ZELVO_PLUGIN_IMPORTS})
    add_dependencies(${name} plugin_imports)
    if(ARG_NEEDS)
        add_dependencies(${name} ${ARG_NEEDS})
    endif()
endfunction()

add_custom_target(tests)
# A test program's tests run in SHARDS processes, 4 unless given, which GoogleTest's sharding deals them out to in
# turn; each process runs its share one after another, and is one test of the suite, named `program/index`. One test
# alone: `bin/program --gtest_filter=Suite.Name`. TIMEOUT: the seconds that a share may take, 600 unless given.
function(zelvo_tests name)
    cmake_parse_arguments(TESTS "" "TIMEOUT;SHARDS" "" ${ARGN})
    if(NOT TESTS_TIMEOUT)
        set(TESTS_TIMEOUT 600)
    endif()
    if(NOT TESTS_SHARDS)
        set(TESTS_SHARDS 4)
    endif()
    zelvo_program(${name} ${TESTS_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE test_main)
    math(EXPR last "${TESTS_SHARDS} - 1")
    foreach(index RANGE ${last})
        add_test(NAME ${name}/${index} COMMAND ${name})
        set_tests_properties(${name}/${index} PROPERTIES TIMEOUT ${TESTS_TIMEOUT}
                             ENVIRONMENT "GTEST_TOTAL_SHARDS=${TESTS_SHARDS};GTEST_SHARD_INDEX=${index}")
    endforeach()
    add_dependencies(tests ${name})
endfunction()

add_custom_target(benchmarks)
function(zelvo_benchmarks name)
    zelvo_program(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE benchmark_main)
    # The reports of hot functions name them through the dynamic loader.
    set_target_properties(${name} PROPERTIES ENABLE_EXPORTS ON)
    add_dependencies(benchmarks ${name})
endfunction()
