# Build settings and the helpers every module uses to declare its targets.

find_program(RV8_CCACHE ccache)
if(RV8_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER ${RV8_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${RV8_CCACHE})
endif()

if(RV8_SANITIZE AND RV8_TSAN)
  message(FATAL_ERROR "RV8_SANITIZE and RV8_TSAN cannot be combined")
endif()
if(RV8_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "RV8_FUZZ needs clang")
endif()

set(RV8_WARNINGS -Wall -Wextra -Wformat=2)
if(RV8_WERROR)
  list(APPEND RV8_WARNINGS -Werror)
endif()

set(RV8_SAN_FLAGS "")
if(RV8_SANITIZE)
  list(APPEND RV8_SAN_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()
if(RV8_TSAN)
  list(APPEND RV8_SAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)
endif()
if(RV8_SAN_FLAGS)
  add_compile_options(${RV8_SAN_FLAGS})
  add_link_options(${RV8_SAN_FLAGS})
endif()
if(RV8_FUZZ)
  # Coverage instrumentation everywhere, so the fuzz targets and the tests share one build.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# LLVM's linker: the test programs each link most of the project, and lld does
# that several times faster than the default linker.
option(RV8_LLD "Link with lld" ON)
find_program(RV8_LLD_PROGRAM NAMES ld.lld ld.lld-14)
if(RV8_LLD AND RV8_LLD_PROGRAM)
  add_link_options(-fuse-ld=lld)
endif()

# Libraries, the application's libraries and test programs are compiled as
# unity batches: their sources share large headers (the standard library, Qt,
# the modules below them, GoogleTest and the fixtures), which are then parsed
# once per batch instead of once per file. A batch's files share one scope,
# so file-local names (anonymous-namespace or static functions, constants,
# types) must not repeat within a target.
#
# Test programs take larger batches: their code is compiled at -O0, where the
# front end (parsing, template instantiation, the fixtures' inline code) is
# most of the cost, so every file more in a batch shares it (one batch of
# mmsfunc_tests' 25 files costs 27 CPU-s against 40 in four batches). The
# libraries' optimiser dominates instead: a larger batch saves them nothing
# and only lengthens the slowest step.
option(RV8_UNITY "Compile libraries and test programs as unity batches" ON)
set(RV8_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")
set(RV8_TEST_UNITY_BATCH 32 CACHE STRING "Sources per unity batch of a test program")

# rv8_unity(<target> [BATCH <n>]): compiles the target as unity batches of n
# sources (RV8_UNITY_BATCH unless given) when RV8_UNITY is on.
function(rv8_unity name)
  if(NOT RV8_UNITY)
    return()
  endif()
  cmake_parse_arguments(ARG "" "BATCH" "" ${ARGN})
  if(NOT ARG_BATCH)
    set(ARG_BATCH ${RV8_UNITY_BATCH})
  endif()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${ARG_BATCH})
  # g++ takes a batch's included files for headers and flags a class whose
  # base or member sits in the file's anonymous namespace.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Test code (test programs, their support libraries and helper programs) is
# built to compile fast, not to run fast: the libraries under test keep the
# flavour's optimisation, so the sanitizers still see the code that ships, and
# the tests need none of the fuzzers' coverage counters.
set(RV8_TEST_FLAGS -O0)
if(RV8_FUZZ)
  list(APPEND RV8_TEST_FLAGS -fno-sanitize=fuzzer-no-link)
endif()

# rv8_test_code(<target>): marks a target as test code (see RV8_TEST_FLAGS).
function(rv8_test_code name)
  target_compile_options(${name} PRIVATE ${RV8_TEST_FLAGS})
endfunction()

# The X server of a test's own (Xvfb, which picks a free number itself): the
# window tests' commands run their program under it, and the programs the
# process rigs show on a display start under it.
set(RV8_OWN_DISPLAY ${PROJECT_SOURCE_DIR}/scripts/tests/own-display)

# In the sanitizer flavours moc's output (each Qt target's mocs_compilation.cpp,
# one file with every moc_*.cpp of the target) is compiled at -O0: it is
# Qt's generated glue, not code of ours, and is still fully instrumented,
# while at -O1 the optimiser made it the slowest step of the build (OrvaneGUI's
# 49 s of CPU against 16 s). The libraries' precompiled header is built at
# -O1, so these files go without it. Test code is -O0 already.
# Run once the whole tree is configured, for every Qt target alike.
function(rv8_moc_unoptimised dir)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    rv8_moc_unoptimised(${sub})
  endforeach()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(automoc ${t} AUTOMOC)
    get_target_property(options ${t} COMPILE_OPTIONS)
    if(NOT automoc OR "-O0" IN_LIST options)
      continue()
    endif()
    get_target_property(bin ${t} BINARY_DIR)
    set_source_files_properties(${bin}/${t}_autogen/mocs_compilation.cpp TARGET_DIRECTORY ${t}
      PROPERTIES COMPILE_OPTIONS -O0 SKIP_PRECOMPILE_HEADERS ON)
  endforeach()
endfunction()
if(RV8_SANITIZE OR RV8_TSAN)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL rv8_moc_unoptimised ${CMAKE_SOURCE_DIR})
endif()

find_package(Threads REQUIRED)
find_package(GTest)
find_package(benchmark)
find_package(ZLIB REQUIRED)
find_package(EXPAT REQUIRED)
find_package(Qt5 COMPONENTS Core Gui Widgets Network Test)

# oscpack (liboscpack-dev) ships neither a CMake package nor a pkg-config file.
find_path(OSCPACK_INCLUDE_DIR osc/OscReceivedElements.h PATH_SUFFIXES oscpack REQUIRED)
find_library(OSCPACK_LIBRARY oscpack REQUIRED)
if(NOT TARGET oscpack::oscpack)
  add_library(oscpack::oscpack UNKNOWN IMPORTED)
  set_target_properties(oscpack::oscpack PROPERTIES
    IMPORTED_LOCATION ${OSCPACK_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${OSCPACK_INCLUDE_DIR})
endif()

# Qt headers compiled once per Qt target: every GUI library and test includes
# the same large set, which dominates their compile time otherwise.
set(RV8_QT_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QMap> <QtCore/QVariant>
  <QtCore/QVector> <QtCore/QEvent> <QtCore/QPointer> <QtCore/QElapsedTimer> <QtCore/QTimer>
  <QtGui/QPainter> <QtGui/QPixmap> <QtGui/QImage> <QtGui/QColor> <QtGui/QFont> <QtGui/QPen>
  <QtGui/QBrush> <QtGui/QPaintEvent> <QtGui/QMouseEvent> <QtGui/QKeyEvent>
  <QtWidgets/QApplication> <QtWidgets/QWidget> <QtWidgets/QMainWindow>)

# Qt targets: moc and rcc run on their own sources, and the shared Qt headers
# are precompiled. ccache keeps precompiled headers only when their timestamp
# is left out (clang) and pch_defines is in CCACHE_SLOPPINESS (scripts/build).
# PCH_FROM <target> takes a shared header of rv8_shared_pch; without it a
# target takes the libraries' shared header (rv8_qt_lib_pch), so it must be
# built with the libraries' flags. TEST_CODE is for test code (rv8_test_code)
# that is not a test program: it takes the test programs' header and links
# what gives that header its definitions (QtTest, Qt Network, GoogleTest).
function(rv8_qt_target name)
  cmake_parse_arguments(ARG "TEST_CODE" "PCH_FROM" "" ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  if(ARG_TEST_CODE)
    if(RV8_QT_TEST_PCH)
      target_link_libraries(${name} PRIVATE Qt5::Test Qt5::Network GTest::gmock GTest::gtest)
      set(ARG_PCH_FROM ${RV8_QT_TEST_PCH})
    endif()
  elseif(NOT ARG_PCH_FROM AND RV8_QT_LIB_PCH)
    set(ARG_PCH_FROM ${RV8_QT_LIB_PCH})
  endif()
  if(ARG_PCH_FROM)
    target_precompile_headers(${name} REUSE_FROM ${ARG_PCH_FROM})
    return()
  endif()
  target_precompile_headers(${name} PRIVATE ${RV8_QT_PCH_HEADERS})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/RV8TestRegistration.cmake)

# rv8_shared_pch(<name> HEADERS <headers...> LIBS <libs...> OPTIONS <options...>)
# A precompiled header that many programs share instead of each building its
# own: a small object library with the programs' own flags builds it, and
# each program takes it with rv8_qt_target(<program> PCH_FROM <name>). A
# program whose flags differ fails on it (-Winvalid-pch under -Werror for
# g++, a hard error for clang), never compiles silently without it.
# Definitions of a program's own (RV8_TEST_DATA_DIR and the like) do not
# matter: no header in it names them.
function(rv8_shared_pch name)
  cmake_parse_arguments(ARG "" "" "HEADERS;LIBS;OPTIONS" ${ARGN})
  file(WRITE ${CMAKE_BINARY_DIR}/${name}.cpp "// Builds the shared precompiled header ${name}.\n")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_compile_options(${name} PRIVATE ${RV8_WARNINGS} ${ARG_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp)
  endif()
endfunction()

# The Qt libraries' and programs' header: the Qt headers alone.
set(RV8_QT_LIB_PCH "")
if(Qt5_FOUND)
  set(RV8_QT_LIB_PCH rv8_qt_lib_pch)
  rv8_shared_pch(${RV8_QT_LIB_PCH}
    HEADERS ${RV8_QT_PCH_HEADERS}
    LIBS Qt5::Core Qt5::Gui Qt5::Widgets)
endif()

# The test programs' headers are built with the test programs' flags.
set(rv8_test_pch_options ${RV8_TEST_FLAGS})
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND rv8_test_pch_options -Wno-dangling-else -Wno-subobject-linkage)
endif()

# The Qt test programs' header: the Qt headers, QtTest and GoogleTest.
set(RV8_QT_TEST_PCH "")
if(RV8_TESTS AND GTest_FOUND AND Qt5_FOUND)
  set(RV8_QT_TEST_PCH rv8_qt_test_pch)
  rv8_shared_pch(${RV8_QT_TEST_PCH}
    HEADERS ${RV8_QT_PCH_HEADERS} <QtTest/QTest> <gtest/gtest.h>
    LIBS Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Test GTest::gmock GTest::gtest
    OPTIONS ${rv8_test_pch_options})
endif()

# The other test programs' header: GoogleTest, parsed once for all of them
# instead of once per unity batch (about 1.3 s of each batch's 10 under the
# sanitizers).
set(RV8_TEST_PCH "")
if(RV8_TESTS AND GTest_FOUND)
  set(RV8_TEST_PCH rv8_test_pch)
  rv8_shared_pch(${RV8_TEST_PCH}
    HEADERS <gtest/gtest.h>
    LIBS GTest::gtest
    OPTIONS ${rv8_test_pch_options})
endif()

# The Qt benchmarks' header: the Qt headers and Google Benchmark.
set(RV8_QT_BENCH_PCH "")
if(RV8_BENCH AND benchmark_FOUND AND Qt5_FOUND)
  set(RV8_QT_BENCH_PCH rv8_qt_bench_pch)
  rv8_shared_pch(${RV8_QT_BENCH_PCH}
    HEADERS ${RV8_QT_PCH_HEADERS} <benchmark/benchmark.h>
    LIBS Qt5::Core Qt5::Gui Qt5::Widgets benchmark::benchmark)
endif()

# rv8_add_library(<name> [SUBDIRS dir...] [DEPS lib...])
# A module library made of every .c/.cpp file of the calling folder (and of the
# named sub-folders), linking the modules below it given in DEPS. Headers sit
# beside the sources and are included from lib/.
#
# rv8_add_qt_library(<name> [SUBDIRS dir...] [DEPS lib...]) is the same for a
# library using Qt: Core, Gui and Widgets are linked, moc runs, Qt headers are
# precompiled.
function(rv8_add_library name)
  cmake_parse_arguments(ARG "QT" "" "SUBDIRS;DEPS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.c ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(d ${ARG_SUBDIRS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.c ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
  endforeach()
  file(GLOB srcs CONFIGURE_DEPENDS ${patterns})
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/lib)
    target_compile_options(${name} PRIVATE ${RV8_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    rv8_unity(${name})
    if(ARG_QT)
      target_link_libraries(${name} PUBLIC Qt5::Core Qt5::Gui Qt5::Widgets)
      rv8_qt_target(${name})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/lib)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

function(rv8_add_qt_library name)
  rv8_add_library(${name} QT ${ARGN})
endfunction()

# rv8_add_gtest(<name> LABEL <label> SOURCES <files...> LIBS <libs...>)
# One GoogleTest program registered with CTest; every case carries the label.
# rv8_add_qt_gtest takes the same arguments for a test of Qt code: it links
# QtTest, runs moc and uses the precompiled Qt headers; its cases run on the
# offscreen platform (as scripts/test sets it) unless QT_QPA_PLATFORM says
# otherwise, and write their pictures to RV8_TEST_OUTPUT_DIR. TIMEOUT is a
# case's limit in seconds (60 unless given); BATCH how many consecutive cases
# share a process (RV8_TEST_BATCH unless given).
function(rv8_add_gtest name)
  if(NOT RV8_TESTS OR NOT GTest_FOUND)
    return()
  endif()
  cmake_parse_arguments(ARG "QT" "LABEL;TIMEOUT;BATCH" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_options(${name} PRIVATE ${RV8_WARNINGS})
  rv8_test_code(${name})
  rv8_unity(${name} BATCH ${RV8_TEST_UNITY_BATCH})
  # GoogleTest's assertions expand to if/else: g++ flags a plain
  # `if (c) EXPECT_...` that is correct as written.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-dangling-else)
  endif()
  target_compile_definitions(${name} PRIVATE RV8_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  set(env "")
  if(ARG_QT)
    # Network too, for every program alike: QtTest's header reads its
    # definition, and the shared precompiled header must see the same one.
    target_link_libraries(${name} PRIVATE Qt5::Test Qt5::Widgets Qt5::Network)
    target_compile_definitions(${name} PRIVATE RV8_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}/${name}_output")
    rv8_qt_target(${name} PCH_FROM ${RV8_QT_TEST_PCH})
    # Most test programs have nothing for moc, and loading the precompiled
    # header for their empty moc file cost g++ about 1.7 s a program.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    set(env ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    if(DEFINED ENV{QT_QPA_PLATFORM})
      set(env ENVIRONMENT "QT_QPA_PLATFORM=$ENV{QT_QPA_PLATFORM}")
    endif()
  elseif(RV8_TEST_PCH)
    # The header is built as position-independent code (-fPIC, as an object
    # library and as Qt's programs need), which some of these programs get
    # from Qt Core and the others would get as -fPIE: all take -fPIC.
    target_compile_options(${name} PRIVATE -fPIC)
    target_precompile_headers(${name} REUSE_FROM ${RV8_TEST_PCH})
  endif()
  # Every program runs its cases in batches of consecutive cases (see
  # RV8TestBatches.cmake); BATCH 1 keeps one process per case.
  if(NOT DEFINED ARG_BATCH)
    set(ARG_BATCH ${RV8_TEST_BATCH})
  endif()
  rv8_add_test_batches(${name} ${ARG_BATCH} ${ARG_LABEL} ${ARG_TIMEOUT} "${env}")
endfunction()

function(rv8_add_qt_gtest name)
  rv8_add_gtest(${name} QT ${ARGN})
endfunction()

# rv8_add_bench(<name> [QT] SOURCES <files...> LIBS <libs...>)
# Outside "all": the target "benchmarks" builds every program (scripts/build
# release builds both), so a build of what the tests run leaves them out.
function(rv8_add_bench name)
  if(NOT RV8_BENCH OR NOT benchmark_FOUND)
    return()
  endif()
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  add_dependencies(benchmarks ${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark Threads::Threads)
  target_compile_options(${name} PRIVATE ${RV8_WARNINGS})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE Qt5::Widgets)
    rv8_qt_target(${name} PCH_FROM ${RV8_QT_BENCH_PCH})
  endif()
endfunction()

# rv8_add_fuzz(<name> SOURCES <files...> LIBS <libs...>)
# With RV8_FUZZ a libFuzzer program; otherwise the same entry point behind a small
# driver that replays the seed corpus. Either way CTest replays fuzz/corpus/<name>.
function(rv8_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Threads::Threads)
  target_compile_options(${name} PRIVATE ${RV8_WARNINGS})
  set(corpus ${PROJECT_SOURCE_DIR}/fuzz/corpus/${name})
  if(RV8_FUZZ)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY RV8_FUZZ_TARGETS ${name})
    if(RV8_TESTS)
      # Leaks are looked for at the end only: a check after an input, made
      # whenever any thread allocated more than it freed meanwhile, takes the
      # blocks of a store linked by offsets (as the parameter fields are)
      # for lost while the store lives.
      add_test(NAME fuzz_replay_${name} COMMAND ${name} -runs=0 -detect_leaks=0 ${corpus})
    endif()
  else()
    # Replayed only: the target's own code is test code; the libraries it
    # drives keep the flavour's optimisation. The replay driver is compiled
    # once for every target.
    rv8_test_code(${name})
    if(NOT TARGET rv8_fuzz_replay_main)
      add_library(rv8_fuzz_replay_main OBJECT ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
      target_compile_options(rv8_fuzz_replay_main PRIVATE ${RV8_WARNINGS})
    endif()
    target_link_libraries(${name} PRIVATE rv8_fuzz_replay_main)
    if(RV8_TESTS)
      add_test(NAME fuzz_replay_${name} COMMAND ${name} ${corpus})
    endif()
  endif()
  if(RV8_TESTS)
    set_tests_properties(fuzz_replay_${name} PROPERTIES LABELS fuzz TIMEOUT 60)
  endif()
endfunction()
