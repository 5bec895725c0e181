# Every source folder is one shared library named brimlow_<folder>. Shared libraries keep the
# static registrations (error catalogue, process-wide objects) in the process without
# whole-archive tricks, and keep linking the many test executables fast.
#
#   brimlow_library(<name> [DEPS <targets>...] [EXCLUDE <files>...])
function(brimlow_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;EXTRA" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(_ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM _sources ${CMAKE_CURRENT_SOURCE_DIR}/${_ex})
  endforeach()
  list(APPEND _sources ${ARG_EXTRA})
  set(_target brimlow_${name})
  set(_has_cpp FALSE)
  foreach(_s IN LISTS _sources)
    if(_s MATCHES "\\.(cpp|qrc)$")
      set(_has_cpp TRUE)
    endif()
  endforeach()
  if(_has_cpp)
    add_library(${_target} SHARED ${_sources})
    # Parsing the Qt headers dominates compiling a library: a few sources share one parse.
    set_target_properties(${_target} PROPERTIES UNITY_BUILD ${BRIMLOW_UNITY_BUILD}
                                                UNITY_BUILD_BATCH_SIZE 6)
    target_include_directories(${_target} PUBLIC
      ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/framework ${PROJECT_SOURCE_DIR}/app)
    target_link_libraries(${_target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${_target} INTERFACE)
    target_include_directories(${_target} INTERFACE
      ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/framework ${PROJECT_SOURCE_DIR}/app)
    target_link_libraries(${_target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Each tst_*.cpp in the calling folder becomes one Qt Test executable registered with CTest,
# run headless.
#   brimlow_tests(DEPS <targets>...)
function(brimlow_tests)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  file(GLOB _helpers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/helper_*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/helper_*.h)
  file(RELATIVE_PATH _rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" _prefix ${_rel})
  # The folder's shared helpers and extra sources are compiled once, not once per executable;
  # the interface target carries what every test executable of the folder needs.
  set(_support ${_prefix}_support)
  set(_shared ${_helpers} ${ARG_SOURCES})
  list(FILTER _shared INCLUDE REGEX "\\.(cpp|qrc)$")
  if(_shared)
    add_library(${_support} OBJECT ${_helpers} ${ARG_SOURCES})
    set(_scope PUBLIC)
  else()
    add_library(${_support} INTERFACE)
    set(_scope INTERFACE)
  endif()
  target_link_libraries(${_support} ${_scope} Qt6::Test ${ARG_DEPS})
  target_include_directories(${_support} ${_scope} ${CMAKE_CURRENT_SOURCE_DIR})
  # Test code itself needs no optimisation (the libraries under test keep theirs), and -O0
  # takes a third off compiling the many test files.
  target_compile_options(${_support} ${_scope} -O0)
  target_compile_definitions(${_support} ${_scope}
    BRIMLOW_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    BRIMLOW_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  foreach(_t IN LISTS _tests)
    get_filename_component(_n ${_t} NAME_WE)
    set(_exe ${_prefix}_${_n})
    add_executable(${_exe} ${_t})
    target_link_libraries(${_exe} PRIVATE ${_support})
    add_test(NAME ${_exe} COMMAND ${_exe})
    set_tests_properties(${_exe} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=;LC_ALL=C.UTF-8"
      TIMEOUT 300)
  endforeach()
endfunction()
