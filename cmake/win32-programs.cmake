# The Windows build's own programs, which need neither Qt nor the toolkit:
# the window inspector (tools/). The windows-cross preset names this file as
# the top-level project's include, so that folder joins the Qt-free tree only
# there.
if(NOT WIN32)
    return()
endif()
add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../tools ${CMAKE_BINARY_DIR}/tools)
