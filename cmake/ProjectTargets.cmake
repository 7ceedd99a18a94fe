# Helpers that let each folder own its sources without editing shared build files:
# a module's .cpp files are globbed, so adding a file needs no CMake change.

# engine_module(NAME dir [DEPS targets...])
# Builds the static library engine_NAME from every .cpp under DIR (relative to engine/).
function(engine_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(sources)
    add_library(engine_${name} STATIC ${sources})
    target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR}/engine/include
                                              PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/${dir})
    target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(engine_${name} INTERFACE)
    target_include_directories(engine_${name} INTERFACE ${CMAKE_SOURCE_DIR}/engine/include)
    target_link_libraries(engine_${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Paths every test, benchmark and tool may need, as compile definitions.
function(add_resource_definitions target)
  target_compile_definitions(${target} PRIVATE
    SOURCE_RESOURCES_DIR="${SOURCE_RESOURCES_DIR}"
    BUILD_RESOURCES_DIR="${BUILD_RESOURCES_DIR}"
    TEST_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    PROJECT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endfunction()
