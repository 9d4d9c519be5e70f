include(GoogleTest)

# Helpers shared by every folder's CMakeLists.txt.

# zen_library(<target> [WHOLE] [SOURCES files...] [LINKS targets...])
# Builds a static library from the listed sources, or from every .cpp/.h in the
# calling folder (not recursing) when no SOURCES are given.
# WHOLE: the units register themselves when the program starts (static
# registrar objects) and nothing refers to them by name, so the linker must
# keep every one of them. The objects then go into <target>_units, and
# <target> is an interface target that links that archive whole.
function(zen_library target)
  cmake_parse_arguments(ARG "WHOLE" "" "SOURCES;LINKS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  set(units ${target})
  if(ARG_WHOLE)
    set(units ${target}_units)
  endif()
  add_library(${units} STATIC ${ARG_SOURCES})
  target_include_directories(${units} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${units} PUBLIC ${ARG_LINKS})
  target_compile_options(${units} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  if(ARG_WHOLE)
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${units}>")
  endif()
endfunction()

# zen_tests(LINKS targets... [GUI])
# One test executable per *Test.cpp file in the calling folder, registered with
# CTest through GoogleTest discovery. GUI tests get a QApplication, the others a
# QCoreApplication; all run on the offscreen platform.
function(zen_tests)
  cmake_parse_arguments(ARG "GUI" "" "LINKS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" prefix "${rel}")
  foreach(src ${tests})
    get_filename_component(name ${src} NAME_WE)
    set(exe test_${prefix}_${name})
    add_executable(${exe} ${src})
    if(ARG_GUI)
      target_link_libraries(${exe} PRIVATE zen_testmain_gui)
    else()
      target_link_libraries(${exe} PRIVATE zen_testmain)
    endif()
    target_link_libraries(${exe} PRIVATE ${ARG_LINKS} zen_testsupport GTest::gtest GTest::gmock)
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${exe}
      WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZEN_SOURCE_DIR=${PROJECT_SOURCE_DIR};ZEN_BUILD_DIR=${CMAKE_BINARY_DIR}"
      DISCOVERY_TIMEOUT 60)
  endforeach()
endfunction()

# zen_benchmark(<name> [GUI] SOURCES files... LINKS targets...)
# The shared entry point creates the Qt application object (a QApplication
# with GUI); the sources hold only the benchmarks.
function(zen_benchmark name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE zen_benchmain_gui)
  else()
    target_link_libraries(${name} PRIVATE zen_benchmain)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
