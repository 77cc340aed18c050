# SPDX-License-Identifier: GPL-3.0-or-later
# Turns a file into a C++ source that defines `extern const char NAME[]` (NUL-terminated)
# and `extern const unsigned long NAME_size`, so the program carries the data and reads
# no file for it at run time.
function(embed_file input output name)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${input} -DOUTPUT=${output} -DNAME=${name}
            -P ${CMAKE_SOURCE_DIR}/cmake/EmbedFileScript.cmake
    DEPENDS ${input} ${CMAKE_SOURCE_DIR}/cmake/EmbedFileScript.cmake
    COMMENT "Embedding ${input}")
endfunction()
