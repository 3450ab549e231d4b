/*
 * Reads a whole file as bytes into a string; a missing file gives an empty string.
 */
#include <fstream>
#include <sstream>

#include "support/test_support.h"

namespace TEST_SUPPORT
{
std::string fReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
} // namespace TEST_SUPPORT
