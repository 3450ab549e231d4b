// Archives (the repositories packed as ZIP files, most with the game's
// passwords): the member list, every member read through KC_ZIP_ARCHIVE, and
// the same archive registered as a repository and read through the resource
// loader, as the game reads its XML and sounds.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_repository.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/kc_zip_archive.h"
#include "fuzz_support.h"
#include "game/data/music_player.h"
#include "game/data/vavadid_consts.h"

namespace
{
// Enough members to cover every path; a huge listing only repeats them.
constexpr size_t kcMEMBERS_READ = 32;
const char* const kcREPOSITORY = "fuzzed";

// The password the archive's first member opens with, of those the game registers.
std::string fFindPassword(KEL::KC_ZIP_ARCHIVE& archive, const std::vector<std::string>& members)
{
    static const char* const passwords[] = {VAVADID_CONSTS::CONFIG_PASSWORD, MUSIC_PLAYER::AUDIO_PASSWORD,
                                            ""};
    for (const std::string& member : members)
    {
        if (!member.empty() && member.back() == '/')
            continue;
        for (const char* password : passwords)
        {
            char* bytes = nullptr;
            int32_t size = 0;
            const int read = archive.fReadMember(member, password, bytes, size);
            std::free(bytes);
            if (read == 1)
                return password;
        }
        break;
    }
    return "";
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ::fScratch();
    KEL::KC_FILE_SYSTEM* fileSystem = KEL::KC_FILE_SYSTEM::fGetFileSystem();
    const std::string path = fileSystem->m_resources_folder + kcREPOSITORY;
    FUZZ::fWriteFile(path, data, size);

    KEL::KC_ZIP_ARCHIVE archive(path);
    std::vector<std::string> members;
    archive.fListMembers(members);
    const std::string password = fFindPassword(archive, members);
    for (size_t i = 0; i < members.size() && i < kcMEMBERS_READ; ++i)
    {
        char* bytes = nullptr;
        int32_t length = 0;
        archive.fReadMember(members[i], password, bytes, length);
        std::free(bytes);
    }

    KEL::KC_RESOURCE_LOADER loader;
    if (loader.fAddRepository(kcREPOSITORY, password.c_str()) == 1)
    {
        KEL::KC_REPOSITORY* repository = loader.fFindRepository(kcREPOSITORY);
        size_t read = 0;
        for (const auto& [name, record] : repository->fGetEntries())
        {
            if (read++ == kcMEMBERS_READ)
                break;
            const std::string full = std::string(kcREPOSITORY) + " " + name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0)
                loader.fXmlDocFree(loader.fLoadXmlDoc(full));
            else
                loader.fLoadByteBuffer(full);
        }
    }
    return 0;
}
