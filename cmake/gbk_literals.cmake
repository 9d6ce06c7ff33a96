# The program's Chinese texts are GBK bytes in the compiled program, while the sources are
# UTF-8. Every target whose code holds such literals calls
#
#   vardel_gbk_sources(<target>)
#
# after its sources are known. gcc converts the literals itself (-fexec-charset). clang, and
# so emcc, knows no execution character set but UTF-8: there the target compiles copies of
# its sources in which cmake/gbk_literals.py wrote each non-ASCII literal character as octal
# escapes of its GBK bytes, and every header under src/ is read from such a copy too
# (${VARDEL_GBK_COPIES}/src comes before src/ in the include path of vardel_options).

# GB18030 gives the same bytes as GBK for every character GBK has, and unlike GBK it can also
# hold the few non-GBK literals of the standard headers (<chrono> spells "µs").
add_library(vardel_gbk_literals INTERFACE)
if(NOT EMSCRIPTEN)
  target_compile_options(vardel_gbk_literals INTERFACE -finput-charset=UTF-8 -fexec-charset=GB18030)
endif()

set(VARDEL_GBK_COPIES ${CMAKE_BINARY_DIR}/gbk)
set(VARDEL_GBK_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/gbk_literals.py)

# The copy of one source file (absolute path) and the command that writes it; the copy's
# path goes to out_var. A file two targets compile is copied once (Ninja finds the rule from
# any folder).
function(vardel_gbk_copy source out_var)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
  set(copy ${VARDEL_GBK_COPIES}/${relative})
  set(${out_var} ${copy} PARENT_SCOPE)
  get_property(copied GLOBAL PROPERTY vardel_gbk_copied)
  if(copy IN_LIST copied)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY vardel_gbk_copied ${copy})
  add_custom_command(OUTPUT ${copy}
    COMMAND ${Python3_EXECUTABLE} ${VARDEL_GBK_SCRIPT} ${source} ${copy}
    DEPENDS ${source} ${VARDEL_GBK_SCRIPT}
    COMMENT "GBK literals of ${relative}" VERBATIM)
endfunction()

if(EMSCRIPTEN)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  # The header copies, all made before anything compiles.
  file(GLOB_RECURSE vardel_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.h)
  # The folders of Qt and libcurl are not built here; their headers may hold what GBK lacks.
  list(FILTER vardel_headers EXCLUDE REGEX "/src/(gui|roster_window|net|net_process)/")
  set(header_copies)
  foreach(header ${vardel_headers})
    vardel_gbk_copy(${header} copy)
    list(APPEND header_copies ${copy})
  endforeach()
  add_custom_target(vardel_gbk_headers DEPENDS ${header_copies})
  # Every target of the tree reads the copies, whether or not its own sources hold literals.
  target_include_directories(vardel_options BEFORE INTERFACE ${VARDEL_GBK_COPIES}/src)
  add_dependencies(vardel_options vardel_gbk_headers)
endif()

function(vardel_gbk_sources target)
  if(NOT EMSCRIPTEN)
    target_link_libraries(${target} PRIVATE vardel_gbk_literals)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(copies)
  foreach(source ${sources})
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${source_dir})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
    if(source MATCHES "\\.cpp$" AND NOT relative MATCHES "^\\.\\./")
      vardel_gbk_copy(${source} copy)
      list(APPEND copies ${copy})
    else()
      list(APPEND copies ${source})  # generated or outside the tree: taken as it is
    endif()
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${copies})
endfunction()
