# shellcheck shell=bash
# What scripts/build and scripts/play read from the build folder's CMake cache (sourced by both).
BUILD_DIR="${BUILD_DIR:-build}"
CACHE="$BUILD_DIR/CMakeCache.txt"

# A setting of the cache, "" when it holds none.
cached() { if [ -f "$CACHE" ]; then sed -n "/^$1:[A-Z]*=/{s///p;q}" "$CACHE"; fi; }

# Whether a CMake truth value is false (OFF, 0, NO, FALSE, ...; "" is not: an option's default is on).
is_off() { [[ "${1^^}" =~ ^(OFF|0|NO|FALSE|N|IGNORE|NOTFOUND|.*-NOTFOUND)$ ]]; }

# Whether the cache's last configure found GoogleTest where it still is: its CMake package or,
# without one, its header. A configure that failed for lack of it leaves NOTFOUND here.
gtest_in_cache() {
  local package headers
  package=$(cached GTest_DIR)
  headers=$(cached GTEST_INCLUDE_DIR)
  [ -f "$package/GTestConfig.cmake" ] || [ -f "$package/gtest-config.cmake" ] || [ -f "$headers/gtest/gtest.h" ]
}

# Whether a configure got as far as writing the build system (a failed or stopped one does not).
build_system_made() { [ -f "$BUILD_DIR/build.ninja" ] || [ -f "$BUILD_DIR/Makefile" ]; }
