# Fails when a file below the host includes a header that talks to the
# operating system. Run by the build (cmake -P) before the layer's library is
# compiled, with -DFILES_LIST=<a file naming one source or header a line>,
# -DFORBIDDEN=<the headers, ';'-separated> and -DSTAMP=<the file written
# when every include is allowed>. The compiler cannot tell these includes
# apart itself: the standard library's own headers include <unistd.h> and
# <sys/syscall.h>, so only an #include written in our own files is refused.
cmake_minimum_required(VERSION 3.20)
file(STRINGS "${FILES_LIST}" files)
set(problems "")
foreach(path IN LISTS files)
  # One list element a line, empty lines kept, so that lines can be counted;
  # the characters that a CMake list would take as its own go first.
  file(READ "${path}" content)
  string(REGEX REPLACE "[][;\\]" " " content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      set(header "${CMAKE_MATCH_1}")
      if(header IN_LIST FORBIDDEN OR header MATCHES "^sys/")
        string(APPEND problems "${path}:${number}: error: <${header}> is not for this layer: only host/ talks to the operating system\n")
      endif()
    endif()
  endforeach()
endforeach()
if(problems)
  # NOTICE keeps each line whole (an error message would be wrapped).
  message(NOTICE "${problems}")
  message(FATAL_ERROR "an OS header below the host")
endif()
file(TOUCH "${STAMP}")
