# The ten game subsystems, each one static library named after its folder.
set(JETRACE_SUBSYSTEMS core data race presentation progression social platform update publisher activities)

# A library made of every source file of its folder (new files need no CMake edit).
function(jetrace_library name)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT srcs)
    set(stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    # Written only when its text changes, so a new configure does not rebuild the library.
    file(CONFIGURE OUTPUT "${stub}" CONTENT "namespace { [[maybe_unused]] int empty_unit = 0; }\n")
    set(srcs "${stub}")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
endfunction()

# Subsystems reach one another through the registry; the static libraries may
# refer to each other in both directions, which the linker resolves by repetition.
function(jetrace_link_subsystems)
  foreach(sub IN LISTS JETRACE_SUBSYSTEMS)
    target_link_libraries(${sub} PUBLIC engine)
    foreach(other IN LISTS JETRACE_SUBSYSTEMS)
      if(NOT other STREQUAL sub)
        target_link_libraries(${sub} PUBLIC ${other})
      endif()
    endforeach()
    set_property(TARGET ${sub} PROPERTY LINK_INTERFACE_MULTIPLICITY 3)
  endforeach()
endfunction()

# Links the whole game into an executable. Components register their type names
# from static initialisers, so every object file of the libraries is kept.
function(jetrace_link_game target)
  set(files)
  foreach(lib IN LISTS JETRACE_SUBSYSTEMS ITEMS engine)
    list(APPEND files "$<TARGET_FILE:${lib}>")
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--whole-archive" ${files} "LINKER:--no-whole-archive")
  target_link_libraries(${target} PRIVATE ${JETRACE_SUBSYSTEMS} engine)
endfunction()
