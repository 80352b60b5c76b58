# Writes a C++ source whose function returns the exact bytes of a file, so that code without
# Qt resources can carry a file of the source tree (the desktop icons of the file types).
#
#   cmake -DINPUT=<file> -DOUTPUT=<source.cpp> -DFUNCTION=<qualified name>
#         [-DHEADER=<header declaring it>] -P EmbedText.cmake
#
# The function is std::string_view FUNCTION(). Printable ASCII stays readable, '"', '\' and
# '?' are escaped and every other byte is written as a three-digit octal escape, so the bytes
# come back as they are in the file, line ends included.

foreach(arg INPUT OUTPUT FUNCTION)
  if(NOT ${arg})
    message(FATAL_ERROR "${arg} must be given")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
set(body "        \"")
set(index 0)
while(index LESS hexLength)
  string(SUBSTRING "${hex}" ${index} 2 byte)
  math(EXPR index "${index} + 2")
  math(EXPR code "0x${byte}")
  if(code EQUAL 10)
    # A line break ends a line of the literal too.
    string(APPEND body "\\n\"\n        \"")
  elseif(code EQUAL 34)
    string(APPEND body "\\\"")
  elseif(code EQUAL 92)
    string(APPEND body "\\\\")
  elseif(code EQUAL 63)
    # "??" could start a trigraph, which compilers still warn about.
    string(APPEND body "\\?")
  elseif(code GREATER_EQUAL 32 AND code LESS 127)
    string(ASCII ${code} char)
    string(APPEND body "${char}")
  else()
    math(EXPR high "${code} / 64")
    math(EXPR mid "(${code} / 8) % 8")
    math(EXPR low "${code} % 8")
    string(APPEND body "\\${high}${mid}${low}")
  endif()
endwhile()
# Close the last line's literal; after a final line break there is nothing left to hold.
if(body MATCHES "\n        \"$")
  string(REGEX REPLACE "\n        \"$" "" body "${body}")
else()
  string(APPEND body "\"")
endif()

get_filename_component(root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
file(RELATIVE_PATH name "${root}" "${INPUT}")
if(HEADER)
  set(include "#include \"${HEADER}\"")
else()
  set(include "#include <string_view>")
endif()
set(text "// Made at build time from ${name} by cmake/EmbedText.cmake: edit that file.

${include}

std::string_view ${FUNCTION}() {
    static constexpr char kText[] =
${body};
    return {kText, sizeof kText - 1};
}
")

# Unchanged output keeps its time stamp, so nothing that depends on it is rebuilt.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL text)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${text}")
