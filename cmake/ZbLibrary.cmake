# One static library per subsystem folder; sources are picked up from the folder tree so
# that adding a file needs no edit here.

# Unity build: each library is compiled in batches of its files, so Qt's headers are parsed
# once a batch rather than once a file (most of a build's time). A file whose file-local
# names clash with a neighbour's is left out with SKIP_UNITY_BUILD_INCLUSION.
# -DZB_UNITY_BUILD=OFF compiles file by file (quicker rebuilds of one file).
option(ZB_UNITY_BUILD "Compile the libraries in batches of files" ON)
set(ZB_UNITY_BATCH_SIZE 8 CACHE STRING "Files per batch of a unity build")
function(zb_add_library name)
    cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
        ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
    list(FILTER srcs EXCLUDE REGEX "/sql/")
    if(NOT srcs)
        # Keeps the link graph the same while a subsystem has no code yet.
        set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
        file(WRITE ${stub} "// ${name} has no sources yet\n")
        set(srcs ${stub})
    endif()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    if(ZB_UNITY_BUILD)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${ZB_UNITY_BATCH_SIZE})
    endif()
    target_compile_definitions(${name} PUBLIC ZB_VERSION_TEXT="${ZB_VERSION_TEXT}")
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql
        Qt6::PrintSupport Qt6::Xml ${ARG_LINK})
endfunction()
