#pragma once
// The generated resource tree as the tests see it: where it lies, its repositories with their
// passwords, and each repository's files unpacked once per test program into a temporary folder.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "support/test_support.h"

namespace RESOURCE_TREE
{
struct REPOSITORY
{
    std::string m_name;
    std::string m_password; // empty: a plain folder
};

// Every repository the game registers, with the password it registers it with.
const std::vector<REPOSITORY>& fRepositories();

// build/Resources.
std::string fResourcesFolder();

// Runs a program with its arguments (no shell); returns its exit status, -1 when it could not run.
int fRun(const std::vector<std::string>& arguments);

// The folder that holds the repository's files: the folder itself, or the archive unpacked with
// its password (once per test program).
std::string fFilesOf(const std::string& repository);

using TEST_SUPPORT::fReadFile;

// Names of the regular files directly in a folder, sorted.
std::vector<std::string> fListFiles(const std::string& folder);

// Every regular file below a folder, named by its path below it with "/" separators, sorted: the
// member names of an unpacked archive.
std::vector<std::string> fListFilesBelow(const std::string& folder);

// Parses an XML file with pugixml's default options; the result's status tells success.
pugi::xml_parse_result fLoadXml(pugi::xml_document& document, const std::string& path);

// A decoded image: 8-bit RGBA rows (decoded by the engine, as the renderer decodes it).
struct IMAGE
{
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_pixels;
    std::uint8_t fAlpha(int x, int y) const
    {
        return m_pixels[(static_cast<size_t>(y) * m_width + x) * 4 + 3];
    }
};
bool fDecodeImage(const std::string& path, IMAGE& image);

// Every picture (PNG or JPEG) the game ships: in the folders of Resources and in its password
// archives, named by its path below Resources (an archive's members below the archive's name), sorted.
struct PICTURE
{
    std::string m_name;
    std::string m_path; // the file, an archive's member unpacked
};
std::vector<PICTURE> fEveryPicture();

// The localised texts: rows of strings.xml (key, English, Russian), read as the engine reads them.
std::map<std::string, std::vector<std::string>> fStringRows();

// The code points of a UTF-8 text.
std::vector<std::uint32_t> fCodePoints(const std::string& text);
} // namespace RESOURCE_TREE
