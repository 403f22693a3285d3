# Run after the page links (cmake -DPAGE=build-web -DSOURCE=app/web -P this):
# the loading screen gets the sizes of the files it counts, the manifest is
# copied beside the page, and the service worker gets the list of the build's
# files and a hash of their contents, which names its store.
foreach(name index.wasm index.data)
  file(SIZE ${PAGE}/${name} size)
  list(APPEND sizes "'${name}': ${size}")
endforeach()
list(JOIN sizes ", " sizes)
file(READ ${SOURCE}/loading.js.in text)
string(REPLACE "@IDEORA_DOWNLOAD_SIZES@" "{ ${sizes} }" text "${text}")
file(WRITE ${PAGE}/loading.js "${text}")
configure_file(${SOURCE}/manifest.webmanifest ${PAGE}/manifest.webmanifest COPYONLY)

set(files index.html loading.js index.js index.wasm index.data icon.png manifest.webmanifest)
set(hashes "")
set(quoted "")
foreach(name IN LISTS files)
  file(SHA256 ${PAGE}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  list(APPEND quoted "'${name}'")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 build)
list(JOIN quoted ", " quoted)
file(READ ${SOURCE}/service_worker.js.in text)
string(REPLACE "@IDEORA_FILES@" "[${quoted}]" text "${text}")
string(REPLACE "@IDEORA_BUILD@" "${build}" text "${text}")
file(WRITE ${PAGE}/service_worker.js "${text}")
