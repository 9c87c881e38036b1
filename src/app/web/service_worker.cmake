# Writes the site's service worker, SITE/sw.js, from TEMPLATE: the site's files to keep (every
# file in SITE but the worker itself) and the name of the cache that keeps them, made of
# VERSION and a hash of every file's name and content, so a build that changes any file is a
# new cache. Run once everything else is in the site. With MINIFY (the command that makes a
# script smaller, as a list, run as MINIFY js IN OUT) and WORK (a folder of the build's own,
# outside SITE) the worker is written made smaller.
#
#   cmake -DSITE=dir -DVERSION=x.y.z -DTEMPLATE=service_worker.js.in
#         [-DMINIFY=command -DWORK=dir] -P service_worker.cmake
foreach(variable SITE VERSION TEMPLATE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "service_worker.cmake: ${variable} is not set")
  endif()
endforeach()

file(GLOB_RECURSE names LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(digest "")
set(SITE_FILES "")
foreach(name IN LISTS names)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND digest "${name} ${hash}\n")
  string(APPEND SITE_FILES "  '${name}',\n")
endforeach()
string(SHA256 digest "${digest}")
string(SUBSTRING ${digest} 0 16 digest)
set(CACHE_NAME "drive-${VERSION}-${digest}")
# Written only when it changes, so an unchanged site is not a new worker.
if(NOT MINIFY)
  configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
  return()
endif()
configure_file(${TEMPLATE} ${WORK}/sw.js @ONLY)
execute_process(COMMAND ${MINIFY} js ${WORK}/sw.js ${WORK}/sw.min.js RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "service_worker.cmake: making sw.js smaller failed: ${status}")
endif()
file(COPY_FILE ${WORK}/sw.min.js ${SITE}/sw.js ONLY_IF_DIFFERENT)
