# One static library per subsystem folder. A folder's CMakeLists.txt says what the folder is for
# and calls, for example:
#
#   brackwell_core_library(netservices DEPS transfer model platform LIBS PkgConfig::PCAP)
#
# The folder's *.cpp become brackwell_<folder>, linked to the core folders named in DEPS (the
# layers below it) and the outside libraries in LIBS. Its ui/*.cpp join the GUI target, which
# links every core library. Core code gets no wxWidgets settings, so a wx include there fails.
function(brackwell_core_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPS;LIBS")
  set(target brackwell_${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE ${BRACKWELL_WARNINGS})
  list(TRANSFORM arg_DEPS PREPEND brackwell_)
  # Folders are added bottom layer first, so a folder above this one has no library yet.
  foreach(dep IN LISTS arg_DEPS)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${folder} links ${dep}, which is not a layer below it")
    endif()
  endforeach()
  target_link_libraries(${target} PUBLIC ${arg_DEPS} ${arg_LIBS})
  set_property(GLOBAL APPEND PROPERTY BRACKWELL_CORE_LIBRARIES ${target})

  file(GLOB ui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
  target_sources(brackwell_gui PRIVATE ${ui_sources})
  target_link_libraries(brackwell_gui PUBLIC ${target})
endfunction()
