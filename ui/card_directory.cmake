# The card picture directory: the location file and the search for "cards". Included by
# ui/CMakeLists.txt; plain QtCore, no widgets, so its tests need no display.
include_guard(GLOBAL)
find_package(Qt6 REQUIRED COMPONENTS Core)

add_library(varnel_carddir STATIC
    ${CMAKE_CURRENT_LIST_DIR}/card_directory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/card_directory.h)
target_compile_options(varnel_carddir PRIVATE ${VARNEL_WARNINGS})
target_include_directories(varnel_carddir PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(varnel_carddir PUBLIC Qt6::Core varnel_store)
