# Checks the include rules of the source tree: `src/shared` includes nothing from
# `src/interface` or `src/levels`; no chapter folder under `src/levels` (every folder but
# `common`) includes another chapter's; nothing outside `src/app` includes from the composition
# root. Run as `cmake -DSRC=<dir> -P include_rules.cmake`; prints every breach and fails on any.
if(NOT DEFINED SRC)
  message(FATAL_ERROR "include_rules: SRC is not set")
endif()
get_filename_component(SRC ${SRC} ABSOLUTE)

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(breaches 0)
foreach(file ${files})
  file(STRINGS ${SRC}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
    set(why "")
    if(file MATCHES "^shared/" AND target MATCHES "^(interface|levels)/")
      set(why "src/shared includes nothing from src/interface or src/levels")
    elseif(file MATCHES "^levels/([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "common")
      set(chapter ${CMAKE_MATCH_1})
      if(target MATCHES "^levels/([^/]+)/" AND NOT CMAKE_MATCH_1 STREQUAL "common"
         AND NOT CMAKE_MATCH_1 STREQUAL chapter)
        set(why "a chapter includes nothing from another chapter")
      endif()
    endif()
    if(why STREQUAL "" AND target MATCHES "^app/" AND NOT file MATCHES "^app/")
      set(why "only src/app includes from the composition root")
    endif()
    if(NOT why STREQUAL "")
      message("src/${file}: #include \"${target}\": ${why}")
      math(EXPR breaches "${breaches} + 1")
    endif()
  endforeach()
endforeach()

if(breaches GREATER 0)
  message(FATAL_ERROR "include_rules: ${breaches} include(s) break the layering")
endif()
