# Writes the manual page from the program's own --help and --version, so that
# the two cannot tell different stories:
#
#   cmake -DPROGRAM=zelor-os -DSUMMARY="..." -DOUTPUT=zelor-os.1 -P man-page.cmake
#
# The usage lines become SYNOPSIS, the paragraphs before "Options:"
# DESCRIPTION, each option a tagged paragraph of OPTIONS, and what follows
# them NOTES.
foreach(variable PROGRAM SUMMARY OUTPUT)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "man-page.cmake needs -D${variable}=...")
    endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE helpStatus)
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version RESULT_VARIABLE versionStatus
    OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT helpStatus EQUAL 0 OR NOT versionStatus EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help or --version failed")
endif()
get_filename_component(name ${OUTPUT} NAME_WE)
string(TOUPPER ${name} title)

# roff: a backslash is \e, a hyphen that is meant as one is \-, and a line
# may not start with a control character. Semicolons are kept out of CMake's
# list splitting while the lines are walked.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REPLACE ";" "@SEMICOLON@" help "${help}")
string(REPLACE "\n" ";" lines "${help}")

set(page ".TH ${title} 1 \"\" \"${version}\" \"User Commands\"\n.SH NAME\n${name} \\- ${SUMMARY}\n")
set(state usage)
set(paragraphEnded FALSE) # a new paragraph starts with the next line of text
foreach(line IN LISTS lines)
    string(REPLACE "@SEMICOLON@" ";" line "${line}")
    string(STRIP "${line}" text)
    if(text MATCHES "^[.']")
        set(text "\\&${text}")
    endif()
    if(state STREQUAL "usage")
        if(text STREQUAL "")
            string(APPEND page ".fi\n.SH DESCRIPTION\n")
            set(state description)
        else()
            string(REGEX REPLACE "^Usage: " "" text "${text}")
            if(NOT page MATCHES "SYNOPSIS")
                string(APPEND page ".SH SYNOPSIS\n.nf\n")
            endif()
            string(APPEND page "${text}\n")
        endif()
    elseif(state STREQUAL "description" OR state STREQUAL "notes")
        if(text STREQUAL "Options:")
            string(APPEND page ".SH OPTIONS\n")
            set(state options)
            set(paragraphEnded FALSE)
        elseif(text STREQUAL "")
            set(paragraphEnded TRUE)
        else()
            if(paragraphEnded)
                string(APPEND page ".PP\n")
            endif()
            set(paragraphEnded FALSE)
            string(APPEND page "${text}\n")
        endif()
    elseif(state STREQUAL "options")
        if(text STREQUAL "")
            string(APPEND page ".SH NOTES\n")
            set(state notes)
        elseif(line MATCHES "^  (\\\\-[^ ]+( [A-Z]+)?)  +(.*)$")
            string(APPEND page ".TP\n.B ${CMAKE_MATCH_1}\n${CMAKE_MATCH_3}\n")
        else()
            string(APPEND page "${text}\n")
        endif()
    endif()
endforeach()
file(WRITE ${OUTPUT} "${page}")
