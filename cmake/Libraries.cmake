# The system's libraries that the platform stands on. tools/packages.txt names their packages.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# What every floor may include.
pkg_check_modules(SHARED REQUIRED IMPORTED_TARGET fmt glm)
# What only the platform folder that wraps it may include.
pkg_check_modules(WRAPPED REQUIRED IMPORTED_TARGET
    freetype2
    glesv2
    libarchive
    libcrypto
    libcurl
    libzip
    pugixml
    sdl2
    stb
    zlib)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4-c++)
# These ship no pkg-config file.
find_library(RECAST Recast REQUIRED)
find_library(DETOUR Detour REQUIRED)
find_library(TINYGLTF tinygltf REQUIRED)
# What only the decoder module links.
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavcodec libavformat libavutil libswresample libswscale)

# The host activity over JNI needs only the headers, and is left out without them. Its test also needs the machine.
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
    file(GLOB JAVA_HOME /usr/lib/jvm/java-17-openjdk-*)
endif()
find_package(JNI QUIET OPTIONAL_COMPONENTS JVM)
