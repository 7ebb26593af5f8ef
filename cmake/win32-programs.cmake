# The Windows build's own programs, which need neither Qt nor the toolkit:
# the window inspector (tools/) and the bare language window that is the
# baseline of the start-up benchmark (bench/). The windows-cross preset names
# this file as the top-level project's include, so these folders join the
# Qt-free tree only there.
if(NOT WIN32)
    return()
endif()
enable_language(RC)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools ${CMAKE_BINARY_DIR}/tools)
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../bench ${CMAKE_BINARY_DIR}/bench)
