# Every source folder is one shared library named brimlow_<folder>. Shared libraries keep the
# static registrations (error catalogue, process-wide objects) in the process without
# whole-archive tricks, and keep linking the many test executables fast. The program itself links
# the same object files (brimlow_program below).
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
    # Parsing the Qt headers dominates compiling a library, so its sources share one parse (two
    # for the largest). Each source also includes the moc output of its own header, so that code
    # compiles in the source's batch instead of in one more translation unit per library.
    set_target_properties(${_target} PROPERTIES UNITY_BUILD ${BRIMLOW_UNITY_BUILD}
                                                UNITY_BUILD_BATCH_SIZE ${BRIMLOW_LIBRARY_BATCH_SIZE})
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

# A program built from the folder libraries' own object files instead of loading them as shared
# libraries: each shared library the program maps costs its start a share of the loader's work
# (mapping, relocating the data that points into other libraries, looking up each symbol across
# every library loaded before it), and the program's own libraries were a third of that work.
# Linked into the program, their references to one another are settled by the linker. The tests
# and benchmarks keep linking the shared libraries, so that each of them still links in moments.
# Every object file is linked, not an archive's chosen ones, so static registrations stay.
#   brimlow_program(<target> <library>)
function(brimlow_program target library)
  set(_pending ${library})
  set(_seen "")
  set(_external "")
  while(_pending)
    list(POP_FRONT _pending _lib)
    if(_lib IN_LIST _seen)
      continue()
    endif()
    list(APPEND _seen ${_lib})
    get_target_property(_type ${_lib} TYPE)
    if(_type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(_deps ${_lib} INTERFACE_LINK_LIBRARIES)
    else()
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:${_lib}>)
      get_target_property(_deps ${_lib} LINK_LIBRARIES)
    endif()
    foreach(_dep IN LISTS _deps)
      if(_dep MATCHES "^brimlow_")
        list(APPEND _pending ${_dep})
      elseif(_dep AND NOT _dep IN_LIST _external)
        list(APPEND _external ${_dep})
      endif()
    endforeach()
  endwhile()
  target_include_directories(${target} PRIVATE
    ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/framework ${PROJECT_SOURCE_DIR}/app)
  target_link_libraries(${target} PRIVATE ${_external})
endfunction()

# How long ctest lets one case run before it ends it: a hang is the fault this bound is for. Under
# AddressSanitizer and UndefinedBehaviorSanitizer the largest cases (the savers, the scene load)
# run several times slower and pass 300 s on two busy cores without a fault, so a build with a
# sanitizer gives each case four times as long.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=" OR BRIMLOW_BUILD_FUZZ)
  set(BRIMLOW_TEST_TIMEOUT 1200)
else()
  set(BRIMLOW_TEST_TIMEOUT 300)
endif()

# The longest cases start first: ctest starts the costliest cases first, and without the times of
# an earlier run (a fresh build folder) it knows only these. A case that starts last and runs a
# minute leaves the other processors idle for that minute. Seconds as measured on a busy machine;
# once the build folder has run the suite, ctest uses its own measurements instead.
set(BRIMLOW_LONGEST_CASES
  app_shell_tst_commandscripts 64  app_images_tst_decodebudgetpipeline 60  app_files_tst_sceneload 54
  app_files_tst_savers 49  app_images_tst_imageitem 38  app_transfer_tst_pasteloader 36
  app_shell_tst_deepload 35  app_images_tst_jpegdecoder 31  app_shell_tst_dialoglayouts 28
  app_shell_tst_windowprompts 26  app_shell_tst_copypaste 26  app_shell_tst_commandline 23
  app_images_tst_imagecache 23  app_storage_tst_SceneSerializerSqlite 21
  app_export_tst_commandlineexecutor 21  app_storage_tst_SceneItemRows 20
  app_transfer_tst_localserver 18  app_files_tst_legacyload 17  app_storage_tst_SceneFileFormat 15
  app_shell_tst_mainwindowactions 15  app_shell_tst_hostilenotes 15  app_shell_tst_exportactions 15
  app_network_tst_networkrequestguard 15  framework_editors_tst_TextEditControl 14
  app_shell_tst_mainwindow 14)

# Registers a case with ctest in the calling folder.
function(brimlow_add_case name)
  add_test(NAME ${name} ${ARGN})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=;LC_ALL=C.UTF-8"
                                          TIMEOUT ${BRIMLOW_TEST_TIMEOUT})
  list(FIND BRIMLOW_LONGEST_CASES ${name} _at)
  if(_at GREATER_EQUAL 0)
    math(EXPR _at "${_at} + 1")
    list(GET BRIMLOW_LONGEST_CASES ${_at} _seconds)
    set_tests_properties(${name} PROPERTIES COST ${_seconds})
  endif()
endfunction()

# Each tst_*.cpp in the calling folder is one Qt Test case registered with CTest under the name
# <folder>_<file>, run headless.
#   brimlow_tests(DEPS <targets>...)
#
# With BRIMLOW_UNITY_BUILD on, a folder's cases share one executable, <folder>_tests, and are
# compiled BRIMLOW_TEST_BATCH_SIZE to a translation unit (the folder's helpers likewise): parsing
# the Qt and app headers once per batch instead of once per file, one automoc step and one link
# per folder make up most of a clean build. Each
# file's main() is renamed per case and the executable dispatches on its first argument
# ("<folder>_tests tst_foo [Qt Test options]"); a case that starts itself again as a child
# process finds its way back through the BRIMLOW_TEST_CASE environment variable. Sharing a
# translation unit also means two files of a folder (cases or helpers) cannot define the same name
# at file scope.
# With the option off every file is an executable of its own, named <folder>_<file>.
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
    # One parse of the Qt and app headers for the helpers too, as for the cases.
    set_target_properties(${_support} PROPERTIES UNITY_BUILD ${BRIMLOW_UNITY_BUILD}
                                                 UNITY_BUILD_BATCH_SIZE ${BRIMLOW_TEST_BATCH_SIZE})
    set(_scope PUBLIC)
  else()
    add_library(${_support} INTERFACE)
    set(_scope INTERFACE)
  endif()
  target_link_libraries(${_support} ${_scope} Qt6::Test ${ARG_DEPS})
  target_include_directories(${_support} ${_scope} ${CMAKE_CURRENT_SOURCE_DIR})
  # Test code itself needs no optimisation (the libraries under test keep theirs), and -O0
  # takes a third off compiling the many test files. Included into a batch, a test file counts as a
  # header to the compiler, which then warns about its test class holding types of the file's
  # anonymous namespace; within one executable that is what the file means.
  target_compile_options(${_support} ${_scope} -O0 -Wno-subobject-linkage)
  target_compile_definitions(${_support} ${_scope}
    BRIMLOW_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    BRIMLOW_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  if(NOT BRIMLOW_UNITY_BUILD)
    foreach(_t IN LISTS _tests)
      get_filename_component(_n ${_t} NAME_WE)
      set(_exe ${_prefix}_${_n})
      add_executable(${_exe} ${_t})
      target_link_libraries(${_exe} PRIVATE ${_support})
      brimlow_add_case(${_exe} COMMAND ${_exe})
    endforeach()
    return()
  endif()

  set(_exe ${_prefix}_tests)
  set(_gen ${CMAKE_CURRENT_BINARY_DIR}/${_exe}_unity)
  set(_batch_size ${BRIMLOW_TEST_BATCH_SIZE})
  set(_batch "")
  set(_batches "")
  set(_count 0)
  set(_index 0)
  set(_decls "")
  set(_table "")
  list(LENGTH _tests _total)
  foreach(_t IN LISTS _tests)
    get_filename_component(_n ${_t} NAME_WE)
    string(MAKE_C_IDENTIFIER "brimlow_test_main_${_n}" _fn)
    string(APPEND _batch "#define main ${_fn}\n#include \"${_t}\"\n#undef main\n")
    string(APPEND _decls "int ${_fn}(int, char**);\n")
    string(APPEND _table "    {\"${_n}\", &${_fn}},\n")
    math(EXPR _count "${_count} + 1")
    math(EXPR _mod "${_count} % ${_batch_size}")
    if(_mod EQUAL 0 OR _count EQUAL _total)
      set(_file ${_gen}/batch_${_index}.cpp)
      file(CONFIGURE OUTPUT ${_file} CONTENT "${_batch}" @ONLY)
      list(APPEND _batches ${_file})
      math(EXPR _index "${_index} + 1")
      set(_batch "")
    endif()
    brimlow_add_case(${_prefix}_${_n} COMMAND ${_exe} ${_n})
  endforeach()
  set(_main ${_gen}/main.cpp)
  file(READ ${PROJECT_SOURCE_DIR}/cmake/TestDispatch.cpp.in _template)
  string(REPLACE "@DECLS@" "${_decls}" _template "${_template}")
  string(REPLACE "@TABLE@" "${_table}" _template "${_template}")
  file(CONFIGURE OUTPUT ${_main} CONTENT "${_template}" @ONLY)
  # The cases stay sources of the target (not compiled on their own) so automoc finds their
  # Q_OBJECT classes and the "tst_foo.moc" each one includes.
  set_source_files_properties(${_tests} PROPERTIES HEADER_FILE_ONLY ON)
  add_executable(${_exe} ${_batches} ${_main} ${_tests})
  target_link_libraries(${_exe} PRIVATE ${_support})
endfunction()

# Every target of the build with AUTOMOC runs moc through cmake/moc.sh.in, which leaves the
# compiler's own include folders out of moc's search path: moc follows each #include it finds, and
# through the Qt headers would read most of the standard library once per class; without them the
# automoc steps take well under half the time and moc writes the same files. Call once, after all
# targets exist.
function(brimlow_use_moc_wrapper)
  if(NOT BRIMLOW_MOC_WRAPPER OR NOT CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    return()
  endif()
  get_target_property(BRIMLOW_MOC Qt6::moc LOCATION)
  set(_patterns "")
  foreach(_dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    list(APPEND _patterns "\"-I${_dir}\"")
  endforeach()
  list(JOIN _patterns "|" BRIMLOW_MOC_SKIPPED_INCLUDES)
  set(_wrapper ${CMAKE_BINARY_DIR}/brimlow_moc.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc.sh.in ${_wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                     WORLD_READ WORLD_EXECUTE)
  set(_dirs ${PROJECT_SOURCE_DIR})
  while(_dirs)
    list(POP_FRONT _dirs _dir)
    get_property(_subdirs DIRECTORY ${_dir} PROPERTY SUBDIRECTORIES)
    list(APPEND _dirs ${_subdirs})
    get_property(_targets DIRECTORY ${_dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_t IN LISTS _targets)
      get_target_property(_type ${_t} TYPE)
      if(_type STREQUAL "INTERFACE_LIBRARY" OR _type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(_automoc ${_t} AUTOMOC)
      if(_automoc)
        set_target_properties(${_t} PROPERTIES AUTOMOC_EXECUTABLE ${_wrapper})
      endif()
    endforeach()
  endwhile()
endfunction()

# --- Start-up: linking of the program's own shared libraries -------------------------------
# The program links the folder libraries' objects (brimlow_program); the tests, benchmarks and
# helper programs load the shared libraries, and loading and relocating them is a noticeable part
# of each of their starts. -Bsymbolic-functions binds each library's references to its own
# functions (calls, vtables) at link time instead of looking them up at every start: about a sixth
# fewer symbol lookups. The executables are position-independent, so a function's address stays
# the same everywhere. (-Wl,-O1 and --as-needed changed nothing measurable here.)
string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,-Bsymbolic-functions")
# LLVM's linker links the program, the shared libraries and the test executables in a fraction of
# the time of the default one; where it is not installed the default one links.
option(BRIMLOW_USE_LLD "Link with lld where the compiler can use it" ON)
if(BRIMLOW_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" BRIMLOW_LINKER_LLD)
  if(BRIMLOW_LINKER_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
# --- end of the start-up block ---------------------------------------------------------------
