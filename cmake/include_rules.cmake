# Checks the layering rule of the source tree. Includes run only downward: `src/runtime` includes
# nothing above it, `src/platform` nothing but the runtime, `src/shared` nothing from
# `src/interface` or `src/levels`, `src/interface` nothing from `src/levels`, `src/levels/common`
# no chapter, and no chapter folder under `src/levels` (every folder but `common`) another
# chapter's; nothing outside `src/app` includes from the composition root. A call into another
# module by a literal name (`rt.call("module", …)`, `rt.require("module", …)`) stands only in
# the typed calls, `src/shared/calls/` and a chapter's own `src/levels/<chapter>/calls/` (the calls
# into its rooms), or at one of the forwarding sites listed below.
# Run as `cmake -DSRC=<dir> -P include_rules.cmake`; prints every breach and fails on any.
if(NOT DEFINED SRC)
  message(FATAL_ERROR "include_rules: SRC is not set")
endif()
get_filename_component(SRC ${SRC} ABSOLUTE)

# Calls by name left on purpose: the facade's forwarding table, the framework's messages handed to
# `common_impl` by their stem, the dialog records opened through `common_impl` by their
# operation's name, and the composition root's launch.
set(raw_call_sites
    shared/interface/facade.cpp
    shared/common/messages.cpp
    levels/common/common_impl/init.cpp
    app/game.cpp)

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(breaches 0)
set(calls 0)
foreach(file ${files})
  file(STRINGS ${SRC}/${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" target "${line}")
    set(why "")
    if(file MATCHES "^runtime/" AND target MATCHES "^(platform|shared|interface|levels|app)/")
      set(why "src/runtime includes nothing above it")
    elseif(file MATCHES "^platform/" AND target MATCHES "^(shared|interface|levels|app)/")
      set(why "src/platform includes nothing above the runtime")
    elseif(file MATCHES "^shared/" AND target MATCHES "^(interface|levels)/")
      set(why "src/shared includes nothing from src/interface or src/levels")
    elseif(file MATCHES "^interface/" AND target MATCHES "^levels/")
      set(why "src/interface includes nothing from src/levels")
    elseif(file MATCHES "^levels/common/" AND target MATCHES "^levels/([^/]+)/"
           AND NOT CMAKE_MATCH_1 STREQUAL "common")
      set(why "src/levels/common includes no chapter")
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
  if(file MATCHES "^(shared/calls|runtime)/"
     OR (file MATCHES "^levels/[^/]+/calls/" AND NOT file MATCHES "^levels/common/"))
    continue()
  endif()
  list(FIND raw_call_sites ${file} listed)
  if(NOT listed EQUAL -1)
    continue()
  endif()
  file(STRINGS ${SRC}/${file} raw REGEX "[.>](call|require)\\(\"")
  foreach(line ${raw})
    string(STRIP "${line}" line)
    message("src/${file}: ${line}: a call by name belongs in the typed calls")
    math(EXPR calls "${calls} + 1")
  endforeach()
endforeach()

if(breaches GREATER 0 OR calls GREATER 0)
  message(FATAL_ERROR "include_rules: ${breaches} include(s) break the layering, "
                      "${calls} call(s) by name outside the typed calls")
endif()
