# The ten game subsystems, each one library named after its folder, beside the engine.
set(JETRACE_SUBSYSTEMS core data race presentation progression social platform update publisher activities)

# jetrace_library(<folder> [USES <folder>...])
#
# The library of a source folder, made of every source file under it (new files need no CMake
# edit). USES names the other game folders whose headers the folder includes: those are its link
# edges, and the FolderEdges test fails on an include of a folder that is not listed and on a listed
# folder that no include uses. Every game folder uses the engine; the engine uses no game folder.
# Edges may form cycles (the registry in core/ is reached by every subsystem and reaches all of
# them); static libraries allow that. cmake/FolderRules.txt forbids the directions that must not be.
function(jetrace_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "USES")
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    # A folder without sources yet: its edges are kept, there is nothing to compile.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} "${CMAKE_SOURCE_DIR}")
  if(NOT name STREQUAL "engine")
    target_link_libraries(${name} ${scope} engine)
  endif()
  target_link_libraries(${name} ${scope} ${ARG_USES})
  set_property(TARGET ${name} PROPERTY JETRACE_USES ${ARG_USES})
  string(REPLACE ";" "," uses_text "${ARG_USES}")
  set_property(GLOBAL APPEND PROPERTY JETRACE_FOLDER_EDGES "${name}=${uses_text}")
endfunction()

# The folder libraries a folder reaches through its edges, itself included, in out_var.
function(jetrace_closure out_var)
  set(todo ${ARGN})
  set(seen)
  while(todo)
    list(POP_FRONT todo lib)
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(uses ${lib} JETRACE_USES)
    if(uses)
      list(APPEND todo ${uses})
    endif()
    if(NOT lib STREQUAL "engine")
      list(APPEND todo engine)
    endif()
  endwhile()
  set(${out_var} ${seen} PARENT_SCOPE)
endfunction()

# jetrace_link_folders(<target> <folder>...)
#
# Links an executable with the given folder libraries and every library they reach. Components
# register their type names from static initialisers in their own source files, so every object
# file of those libraries is kept (whole archives).
function(jetrace_link_folders target)
  jetrace_closure(libs ${ARGN})
  set(files)
  foreach(lib IN LISTS libs)
    get_target_property(type ${lib} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND files "$<TARGET_FILE:${lib}>")
    endif()
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# The folder graph's check (cmake/CheckFolderEdges.cmake): every include of a game folder names
# the folder itself, the engine or one of its declared edges; the engine includes no game folder
# and keeps its layers; the forbidden directions of cmake/FolderRules.txt hold but for their listed
# exceptions; every declared edge is used; docs/ARCHITECTURE.md shows the graph as it is. The
# target folder_graph_doc writes the graph into the document after a change.
function(jetrace_add_folder_edges_test)
  get_property(edges GLOBAL PROPERTY JETRACE_FOLDER_EDGES)
  string(REPLACE ";" "|" edges_arg "${edges}")
  set(args "-DROOT=${CMAKE_SOURCE_DIR}" "-DEDGES=${edges_arg}" "-DRULES=${CMAKE_SOURCE_DIR}/cmake/FolderRules.txt"
           "-DDOC=${CMAKE_SOURCE_DIR}/docs/ARCHITECTURE.md")
  add_test(NAME Build.FolderEdges COMMAND "${CMAKE_COMMAND}" ${args} -P "${CMAKE_SOURCE_DIR}/cmake/CheckFolderEdges.cmake")
  add_custom_target(folder_graph_doc
    COMMAND "${CMAKE_COMMAND}" ${args} -DUPDATE_DOC=ON -P "${CMAKE_SOURCE_DIR}/cmake/CheckFolderEdges.cmake"
    COMMENT "Writing the folder graph into docs/ARCHITECTURE.md" VERBATIM)
endfunction()
