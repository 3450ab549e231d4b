#pragma once
// What the fuzz targets share: a private scratch folder per process, quiet
// message boxes, and parsing bytes the way the resource loader does.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

namespace FUZZ
{
// A folder of this process's own under the system's temporary folder, made on
// first use and holding nothing else. Message boxes are silenced from then on.
const std::string& fScratch();
// An empty folder of that name inside the scratch folder: made on first use,
// emptied on every call.
std::string fFreshFolder(const std::string& name);
// Writes the bytes whole to the path (creating nothing but the file).
void fWriteFile(const std::string& path, const uint8_t* data, size_t size);
// Removes everything inside the folder, keeping the folder itself.
void fEmptyFolder(const std::string& folder);
// Parses the bytes with the options the resource loader uses.
pugi::xml_parse_result fParse(pugi::xml_document& document, const uint8_t* data, size_t size);
} // namespace FUZZ
