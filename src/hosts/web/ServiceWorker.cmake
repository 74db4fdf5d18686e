# Writes the service worker from its template: the page's files with their SHA-256, and a version
# made of them.
#   cmake -DWEB_DIR=<build/web> -DTEMPLATE=<sw.js> -DFILES="a;b;c" -P ServiceWorker.cmake
set(hashes "")
set(listed "")
foreach(file IN LISTS FILES)
  file(SHA256 "${WEB_DIR}/${file}" hash)
  string(APPEND hashes "${file}:${hash}\n")
  if(listed)
    string(APPEND listed ", ")
  endif()
  string(APPEND listed "'${file}': '${hash}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING "${version}" 0 16 SNIPER_WEB_VERSION)
set(SNIPER_WEB_FILES "${listed}")
configure_file("${TEMPLATE}" "${WEB_DIR}/sw.js" @ONLY)
