# Writes the site's service worker from sw.js.in: the files it keeps, and a cache name that
# is the hash of all of them, so every build whose files differ has a cache of its own.
#
#   cmake -DSITE_DIR=DIR -DFILES=a,b,... -DTEMPLATE=sw.js.in -P worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
foreach(file IN LISTS FILES)
  file(SHA256 ${SITE_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(SHA256 all "${hashes}")
string(SUBSTRING ${all} 0 16 SITE_HASH)
set(SITE_FILES "'./'")
foreach(file IN LISTS FILES)
  string(APPEND SITE_FILES ", '${file}'")
endforeach()
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
