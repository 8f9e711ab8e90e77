# Writes the index of the packaged resources (one relative path a line), which the game reads
# instead of listing folders, and a stamp that changes with any resource so the package is
# made again. Each is rewritten only when its text changes.
#   cmake -DROOT=resources -DINDEX=files.index -DSTAMP=resources.stamp -P ResourceIndex.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/*)
list(SORT files)
set(index "")
set(stamp "")
foreach(f IN LISTS files)
  string(APPEND index "${f}\n")
  file(TIMESTAMP ${ROOT}/${f} t "%s" UTC)
  string(APPEND stamp "${f} ${t}\n")
endforeach()
foreach(pair "INDEX;index" "STAMP;stamp")
  list(GET pair 0 var)
  list(GET pair 1 text)
  set(old "")
  if(EXISTS ${${var}})
    file(READ ${${var}} old)
  endif()
  if(NOT old STREQUAL "${${text}}")
    file(WRITE ${${var}} "${${text}}")
  endif()
endforeach()
