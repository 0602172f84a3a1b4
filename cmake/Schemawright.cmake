# Build conventions shared by every target.
#
# The build tree mirrors the installed layout: programs in bin/, shared
# libraries in lib/, model plug-ins in plugins/pmodels/, the log folder log/
# beside bin/, tests in tests/.

set(SW_OUT ${CMAKE_BINARY_DIR})
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${SW_OUT}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${SW_OUT}/lib)
set(CMAKE_ARCHIVE_OUTPUT_DIRECTORY ${SW_OUT}/lib)
set(SW_PLUGIN_DIR ${SW_OUT}/plugins/pmodels)
set(SW_TEST_DIR ${SW_OUT}/tests)
file(MAKE_DIRECTORY ${SW_OUT}/log)

include(${CMAKE_CURRENT_LIST_DIR}/BuildSpeed.cmake)

set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN/../lib")
set(CMAKE_SKIP_BUILD_RPATH OFF)

# -Woverloaded-virtual: an override that hides the other overloads needs a
# using-declaration; -Wsuggest-override: every override says so.
set(SW_WARNINGS -Wall -Wextra $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual> $<$<COMPILE_LANGUAGE:CXX>:-Wsuggest-override>)
if(SW_WERROR)
    list(APPEND SW_WARNINGS -Werror)
endif()

if(SW_SANITIZE)
    set(SW_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_compile_options(${SW_SANITIZER_FLAGS})
    add_link_options(${SW_SANITIZER_FLAGS})
endif()

# Options for our own targets only (outside headers come in as system headers).
function(sw_target_defaults target)
    target_compile_options(${target} PRIVATE ${SW_WARNINGS})
endfunction()

# sw_add_library(NAME SHARED|STATIC|INTERFACE SOURCES ...)
function(sw_add_library name kind)
    add_library(${name} ${kind} ${ARGN})
    if(NOT kind STREQUAL "INTERFACE")
        sw_target_defaults(${name})
        install(TARGETS ${name}
            LIBRARY DESTINATION lib
            ARCHIVE DESTINATION lib
            RUNTIME DESTINATION bin)
    endif()
endfunction()

# sw_add_program(NAME SOURCES ...)
function(sw_add_program name)
    add_executable(${name} ${ARGN})
    sw_target_defaults(${name})
    install(TARGETS ${name} RUNTIME DESTINATION bin)
endfunction()

# sw_add_plugin(NAME SOURCES ...): a model plug-in, loaded from plugins/pmodels.
function(sw_add_plugin name)
    add_library(${name} MODULE ${ARGN})
    sw_target_defaults(${name})
    set_target_properties(${name} PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY ${SW_PLUGIN_DIR}
        INSTALL_RPATH "$ORIGIN/../../lib"
        PREFIX "")
    install(TARGETS ${name} LIBRARY DESTINATION plugins/pmodels)
endfunction()

# sw_add_dialect_plugin(NAME PREFIX p SOURCES ... [LIBS ...]): a dialect
# plug-in in one call: the module (sw_add_plugin) with the plug-in warnings,
# the links every dialect has (tablecraft, vexa, qztools, Qt) and LIBS, the
# check of the library headers its sources include (cmake/PluginHeaders.cmake),
# its tests/ folder, and its place in the plug-in list that the tests
# needing every plug-in depend on (sw_plugins_for_tests).
function(sw_add_dialect_plugin name)
    cmake_parse_arguments(P "" "PREFIX" "SOURCES;LIBS" ${ARGN})
    if(NOT P_PREFIX OR NOT P_SOURCES)
        message(FATAL_ERROR "sw_add_dialect_plugin(${name}): PREFIX and SOURCES are required")
    endif()
    sw_add_plugin(${name} ${P_SOURCES})
    target_compile_options(${name} PRIVATE -Woverloaded-virtual -Wsuggest-override)
    target_link_libraries(${name} PRIVATE tablecraft vexa qztools Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Xml ${P_LIBS})
    sw_check_plugin_headers(${name} ${P_SOURCES})
    set_property(GLOBAL APPEND PROPERTY SW_DIALECT_PLUGINS ${name})
    if(SW_BUILD_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
        add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_CURRENT_BINARY_DIR}/tests)
    endif()
endfunction()

# The tests that load every model plug-in of the build (start-up, the
# registry, the kinds table, the plug-in frame, the catalogue statements,
# reverse engineering in the window): after all folders are read, each
# depends on every plug-in.
set(SW_TESTS_OF_EVERY_PLUGIN tst_startup tst_registry tst_pmkinds tst_pmpluginframe tst_pmcatalogstatements
    tst_reverseimport)
function(sw_plugins_for_tests)
    get_property(_plugins GLOBAL PROPERTY SW_DIALECT_PLUGINS)
    if(NOT _plugins)
        return()
    endif()
    foreach(_t IN LISTS SW_TESTS_OF_EVERY_PLUGIN)
        if(TARGET ${_t})
            add_dependencies(${_t} ${_plugins})
        endif()
    endforeach()
endfunction()

set(SW_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=${CMAKE_SOURCE_DIR}/cmake/ubsan.supp")

# sw_add_test(NAME SOURCES ... [LIBS ...] [ENV ...] [LABELS ...] [TIMEOUT s])
# A QtTest executable in tests/, registered with CTest, run offscreen, with
# the test kit (testing/) linked. Tests that need a database server carry
# the label "server" (ctest -L server / -LE server).
function(sw_add_test name)
    cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
    if(NOT SW_BUILD_TESTS)
        return()
    endif()
    add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
    sw_target_defaults(${name})
    target_link_libraries(${name} PRIVATE Qt6::Test swtesting ${T_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SW_TEST_DIR})
    # Everything a test writes under its home (settings included) stays in
    # the build tree: tests/home/<name>.
    set(_home ${SW_TEST_DIR}/home/${name})
    file(MAKE_DIRECTORY ${_home}/config)
    target_compile_definitions(${name} PRIVATE SW_TEST_HOME="${_home}")
    add_test(NAME ${name} COMMAND ${name})
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    set(_home_env "SW_TEST_HOME=${_home}" "HOME=${_home}" "XDG_CONFIG_HOME=${_home}/config"
        "XDG_DATA_HOME=${_home}/data" "XDG_CACHE_HOME=${_home}/cache" "XDG_STATE_HOME=${_home}/state")
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${SW_TEST_ENV};${_home_env};${T_ENV}"
        TIMEOUT ${T_TIMEOUT})
    if(T_LABELS)
        set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
    endif()
endfunction()
