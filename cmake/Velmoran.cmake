# Shared build settings and the two helpers every folder uses.

set(VM_WARNINGS -Wall -Wextra)
set(VM_FLAGS -ffp-contract=off)

# vm_library(<target> [QT] [DEPS <targets>...])
# One library per folder: every .cpp of the calling folder (not its sub-folders).
# A folder without sources yet gives an INTERFACE library, so that dependents link.
function(vm_library target)
  cmake_parse_arguments(VM "QT" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER _srcs EXCLUDE REGEX "/main\\.cpp$")
  if(_srcs)
    add_library(${target} STATIC ${_srcs})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${VM_WARNINGS} PUBLIC ${VM_FLAGS})
    target_link_libraries(${target} PUBLIC ${VM_DEPS})
    if(VM_QT)
      set_target_properties(${target} PROPERTIES AUTOMOC ON)
      target_link_libraries(${target} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets)
    endif()
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_compile_options(${target} INTERFACE ${VM_FLAGS})
    target_link_libraries(${target} INTERFACE ${VM_DEPS})
    if(VM_QT)
      target_link_libraries(${target} INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets)
    endif()
  endif()
endfunction()

# vm_test(<name> [QT] [DEPS <targets>...])
# One test executable per tests/<folder>: every .cpp of the calling folder.
# QT tests get a main that starts a QApplication on the offscreen platform.
function(vm_test name)
  cmake_parse_arguments(VM "QT" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_compile_options(${name} PRIVATE ${VM_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(VM_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${VM_DEPS} vm_test_qt_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${VM_DEPS} GTest::gtest_main GTest::gmock)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
               TIMEOUT 300)
endfunction()

# vm_bench(<file.cpp> [DEPS <targets>...]): one benchmark executable per source.
function(vm_bench src)
  cmake_parse_arguments(VM "" "" "DEPS" ${ARGN})
  get_filename_component(_name ${src} NAME_WE)
  add_executable(${_name} ${src})
  target_compile_options(${_name} PRIVATE ${VM_WARNINGS})
  target_include_directories(${_name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${_name} PRIVATE ${VM_DEPS} benchmark::benchmark_main)
endfunction()
