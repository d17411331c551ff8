# Cross build for 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu) against the arm64
# sysroot that scripts/aarch64-sysroot makes. Test programs run through qemu-aarch64 with the sysroot as
# its library prefix (CMAKE_CROSSCOMPILING_EMULATOR): ctest, test discovery and the tests that start the
# game binary all go through it, since nothing runs an ARM binary implicitly on the build machine.
#   MORVENT_AARCH64_SYSROOT   the sysroot folder (default: <build>/../aarch64-sysroot)
#   MORVENT_HOST_TOOLS        the host build's exported generators and game (see the top CMakeLists.txt)

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

# Try-compile projects read this file again; they get the sysroot through this list.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MORVENT_AARCH64_SYSROOT)
if(NOT MORVENT_AARCH64_SYSROOT)
    get_filename_component(MORVENT_AARCH64_SYSROOT "${CMAKE_BINARY_DIR}/../aarch64-sysroot" ABSOLUTE)
endif()
set(MORVENT_AARCH64_SYSROOT "${MORVENT_AARCH64_SYSROOT}" CACHE PATH "The arm64 sysroot folder")
if(NOT EXISTS "${MORVENT_AARCH64_SYSROOT}/usr/include")
    message(FATAL_ERROR "No arm64 sysroot at ${MORVENT_AARCH64_SYSROOT}: make it with scripts/aarch64-sysroot")
endif()

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_SYSROOT "${MORVENT_AARCH64_SYSROOT}")
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

find_program(MORVENT_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${MORVENT_QEMU_AARCH64};-L;${MORVENT_AARCH64_SYSROOT}")

# Libraries, headers and package files only from the sysroot; programs from the host.
set(CMAKE_FIND_ROOT_PATH "${MORVENT_AARCH64_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files and prefixes the paths they give with the sysroot.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${MORVENT_AARCH64_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${MORVENT_AARCH64_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${MORVENT_AARCH64_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
