#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

#include "engine/platform/kc_platform.h"
#include "engine/resources/kc_file_system.h"

namespace FUZZ
{
namespace
{
void fIgnoreMessage(const char*, const char*) {}

void fRemoveScratch()
{
    std::error_code ignored;
    std::filesystem::remove_all(fScratch(), ignored);
}

std::string fMakeScratch()
{
    // Reports of damaged files must never wait on a box, nor flood the run.
    KEL::fSetMessageBoxHandler(&fIgnoreMessage);
    std::error_code ignored_error;
    std::string pattern =
        (std::filesystem::temp_directory_path(ignored_error) / "vavadid-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
    {
        std::perror("vavadid fuzz: cannot make a scratch folder");
        std::abort();
    }
    // The engine's one file system makes "Resources" in the folder it starts
    // in and moves there: let that happen inside the scratch folder, and come
    // back, so the fuzzer's own files land where it was started.
    std::error_code ignored;
    const std::filesystem::path start = std::filesystem::current_path(ignored);
    if (chdir(pattern.c_str()) != 0)
        std::abort();
    KEL::KC_FILE_SYSTEM::fGetFileSystem();
    std::filesystem::current_path(start, ignored);
    return pattern;
}
} // namespace

const std::string& fScratch()
{
    static const std::string folder = fMakeScratch();
    static const bool removed_at_exit = std::atexit(&fRemoveScratch) == 0;
    (void)removed_at_exit;
    return folder;
}

std::string fFreshFolder(const std::string& name)
{
    const std::string folder = fScratch() + "/" + name;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    fEmptyFolder(folder);
    return folder;
}

void fWriteFile(const std::string& path, const uint8_t* data, size_t size)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
}

void fEmptyFolder(const std::string& folder)
{
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        std::filesystem::remove_all(entry.path(), ignored);
}

pugi::xml_parse_result fParse(pugi::xml_document& document, const uint8_t* data, size_t size)
{
    return document.load_buffer(data, size, pugi::parse_default, pugi::encoding_auto);
}
} // namespace FUZZ
