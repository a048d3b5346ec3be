cmake_minimum_required(VERSION 3.25)
# Checks each #include "<folder>/..." in the app's folders: the folder included must be lower in
# the layer order and a declared dependency of the including folder; and third-party headers stay
# in platform/. MAP holds one line per layer, lowest first: "<layer>:<declared dependency> ...".
# Fails with one line per broken include, saying which rule it breaks and how to mend it.
file(STRINGS "${MAP}" lines)
set(order "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([a-z]+):(.*)$" _ "${line}")
  set(layer "${CMAKE_MATCH_1}")
  string(REPLACE " " ";" deps_${layer} "${CMAKE_MATCH_2}")
  list(APPEND order ${layer})
endforeach()

# Headers of the libraries the engine layer carries; app code reaches them through platform/.
set(third_party_re "^(SDL|GL/|GLES|EGL/|png\\.h|pngconf|pugixml|pugiconfig|unicode/|ft2build|freetype|FT_|fontconfig/|hb\\.h|harfbuzz|stb_|libpng)")

set(problems "")
set(count 0)
foreach(layer IN LISTS order)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${layer}")
    continue()
  endif()
  list(FIND order ${layer} rank)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.cpp" "${SOURCE_DIR}/${layer}/*.h")
  # The art tool is a build program of its own, not app code.
  list(FILTER files EXCLUDE REGEX "/assets/gen/")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${file}")
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(inc IN LISTS includes)
      math(EXPR count "${count} + 1")
      if(inc MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/")
        set(target "${CMAKE_MATCH_1}")
        if(target STREQUAL layer)
          continue()
        endif()
        list(FIND order ${target} target_rank)
        if(target_rank LESS 0)
          continue()  # not a layer (tests/, bench/, ...): the build decides
        endif()
        string(STRIP "${inc}" inc)
        if(target_rank GREATER rank)
          string(APPEND problems "${rel}: '${inc}' reaches up from ${layer}/ to ${target}/, which sits above it. "
            "Mend it with a hook owned by ${layer}/ (as paint/PaintHost.h) that ${target}/ installs, or move the code.\n")
        elseif(NOT target IN_LIST deps_${layer})
          string(APPEND problems "${rel}: '${inc}' uses ${target}/, which ${layer}/CMakeLists.txt does not declare. "
            "Add egg_${target} to its DEPS.\n")
        endif()
      elseif(NOT layer STREQUAL "platform" AND inc MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        if(CMAKE_MATCH_1 MATCHES "${third_party_re}")
          string(STRIP "${inc}" inc)
          string(APPEND problems "${rel}: '${inc}' is a third-party header outside platform/. "
            "Reach the library through a thin wrapper in platform/.\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(layer IN LISTS order)
  list(FIND order ${layer} rank)
  foreach(dep IN LISTS deps_${layer})
    list(FIND order ${dep} dep_rank)
    if(dep_rank GREATER_EQUAL rank)
      string(APPEND problems "${layer}/CMakeLists.txt declares ${dep}/, which does not sit below it in the order.\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "The layer order (root CMakeLists.txt) is broken:\n${problems}")
endif()
message(STATUS "${count} includes follow the layer order")
