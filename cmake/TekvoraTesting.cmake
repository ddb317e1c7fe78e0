# Absolute paths in compile definitions differ between checkouts and defeat the shared compiler
# cache: the test-data path comes from a generated header that only its users include, and Qt's
# test-case directories (used by QFINDTESTDATA alone, which the tests do not use) are dropped.
configure_file(${CMAKE_SOURCE_DIR}/tests/support/TestDataDir.h.in ${CMAKE_BINARY_DIR}/tests/generated/TestDataDir.h @ONLY)
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# tekvora_add_test(NAME <name> SOURCES <files...> [LIBS <targets...>] [GUI] [CLI])
# One QtTest executable per unit, registered with CTest. GUI tests run headless, on one 1280 x 1024 screen;
# CLI tests run tekvora-cli (tests/support/CliRun.h), which is then built first.
function(tekvora_add_test)
    cmake_parse_arguments(T "GUI;CLI" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${T_NAME} ${T_SOURCES})
    target_link_libraries(${T_NAME} PRIVATE Qt6::Test tekvora_testsupport ${T_LIBS})
    if(T_GUI)
        target_link_libraries(${T_NAME} PRIVATE tekvora_ui)
    else()
        target_link_libraries(${T_NAME} PRIVATE tekvora_core)
    endif()
    if(T_CLI)
        add_dependencies(${T_NAME} tekvora-cli)
    endif()
    target_include_directories(${T_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/tests/generated)
    add_test(NAME ${T_NAME} COMMAND ${T_NAME})
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/data/offscreen/one-screen.json;LC_ALL=C.UTF-8")
endfunction()

# tekvora_add_bench(NAME <name> SOURCES <files...> [LIBS <targets...>])
function(tekvora_add_bench)
    cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
    add_executable(${B_NAME} ${B_SOURCES})
    target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark tekvora_core ${B_LIBS})
    target_include_directories(${B_NAME} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/bench)
endfunction()
