# The window program gorbesil.
add_executable(gorbesil ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(gorbesil PRIVATE gbui)
