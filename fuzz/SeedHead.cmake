# Writes the head of a document whose rows stand one per line: its first
# LIMIT bytes cut after the last whole line, closed with its root's end tag.
# Usage: cmake -DIN=<file> -DOUT=<file> -DLIMIT=<bytes> -P SeedHead.cmake
file(READ "${IN}" head LIMIT ${LIMIT})
string(REGEX MATCH "<([A-Za-z_][A-Za-z0-9_]*)[ >]" root "${head}")
string(REGEX REPLACE "^<|[ >]$" "" root "${root}")
string(FIND "${head}" "\n" last REVERSE)
string(SUBSTRING "${head}" 0 ${last} head)
string(FIND "${head}" "</${root}>" closed)
if(closed EQUAL -1)
  set(head "${head}\n</${root}>")
endif()
file(WRITE "${OUT}" "${head}\n")
