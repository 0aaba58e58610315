# The windowed half of the engine: the GLFW view with its GL context (GLEW).
# The rest of the engine, the application's main loop included, calls GL only
# while such a view's context is current.
pkg_check_modules(GLFW3 REQUIRED IMPORTED_TARGET glfw3)

add_library(platform_engine_gl STATIC
  ${CMAKE_CURRENT_LIST_DIR}/GLViewImpl.cpp
)
target_link_libraries(platform_engine_gl
  PUBLIC platform_engine PkgConfig::GLFW3)
