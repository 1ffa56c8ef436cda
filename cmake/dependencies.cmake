# The installed libraries, each as a target `dep::NAME`. Their Debian packages are in tools/packages.txt.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

function(zelvo_dependency name module)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${module})
    add_library(dep::${name} ALIAS PkgConfig::${name})
endfunction()

zelvo_dependency(sdl sdl2)
zelvo_dependency(epoxy epoxy)
zelvo_dependency(openal openal)
zelvo_dependency(sndfile sndfile)
zelvo_dependency(png libpng)
zelvo_dependency(jpeg libjpeg)
zelvo_dependency(zlib zlib)
zelvo_dependency(minizip minizip)
zelvo_dependency(pugixml pugixml)

# Not linked: platform/curl_library.h loads it when it is needed.
pkg_check_modules(curl REQUIRED QUIET libcurl)
add_library(dep::curl_headers INTERFACE IMPORTED GLOBAL)
target_include_directories(dep::curl_headers INTERFACE ${curl_INCLUDE_DIRS})

# For the devkit only.
zelvo_dependency(rsvg librsvg-2.0)
zelvo_dependency(cairo cairo)
zelvo_dependency(freetype freetype2)
