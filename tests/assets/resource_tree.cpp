/*
 * Gives the asset tests their shared view of the built resources: where Resources lies, which
 * repositories exist, and a folder to read each one from. fFilesOf is the hub: a plain repository
 * is its own folder, while a passworded archive is unpacked with unzip through fRun into a
 * temporary folder the first time it is asked for and reused afterwards, so fEveryPicture and
 * fStringRows pay for each unzip at most once. Pictures are decoded by the engine's KC_IMAGE and
 * handed back as RGBA, and XML goes through pugixml.
 */
#include "resource_tree.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/kc_image.h"
#include "support/test_support.h"

namespace RESOURCE_TREE
{
// Built on the first call and shared afterwards; an empty password marks a plain folder, any other
// an archive of that name under Resources.
const std::vector<REPOSITORY>& fRepositories()
{
    static const std::vector<REPOSITORY> repositories = {
        {"XML/config", "k3-wQZ571-902tanfe86pol2"},
        {"XML/levels", "tanUEP47Hs518pxK27b-83Lqmf40726r"},
        {"data/tiles", "QWe3816&kdsRT#%)pxz274MKL593gqqTRA_-"},
        {"data/trophies", "rooa%%725tbx61947kPLqbvcyXGU+--3+8_-hzz512vk86431927613MRTTLpzqa"},
        {"data/btns", "qwlrtpzxv$%)(hkkqa318kk7mPLEOrt482XXq605"},
        {"data/particles", "947"},
        {"data/audio", "vopps271-qzxxnbb8222qQTYUptkwqQWERm618"},
        {"data/localization/en", "PebbleFromOrchid"},
        {"data/fonts", ""},
        {"data/surfaces", ""},
        {"data/editor", ""},
        {"data/buttons", ""},
        {"data/surfaces/options", ""},
        {"data/buttons/labels", ""},
    };
    return repositories;
}

std::string fResourcesFolder()
{
    // The build folder comes from a macro set at compile time.
    return std::string(VAVADID_TEST_BUILD_DIR) + "/Resources";
}

int fRun(const std::vector<std::string>& arguments)
{
    pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0)
    {
        // The child's standard input, output and error all go to /dev/null, so unzip and the like
        // print nothing into the test log.
        int quiet = open("/dev/null", O_RDWR);
        if (quiet >= 0)
        {
            dup2(quiet, 0);
            dup2(quiet, 1);
            dup2(quiet, 2);
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // execvp searches PATH for the program and returns only on failure; the child then exits
        // with 127.
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // A failed wait or a child killed by a signal gives -1; otherwise the child's own exit status
    // is returned.
    if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string fFilesOf(const std::string& repository)
{
    // Maps a passworded repository's name to its unpacked folder for the life of the test program.
    static std::map<std::string, std::string> unpacked;
    for (const REPOSITORY& entry : fRepositories())
    {
        if (entry.m_name != repository)
            continue;
        std::string place = fResourcesFolder() + "/" + repository;
        if (entry.m_password.empty())
            return place;
        auto found = unpacked.find(repository);
        if (found != unpacked.end())
            return found->second;
        std::string folder = TEST_SUPPORT::fMakeTempFolder("unpacked/" + repository);
        // -o overwrites without asking and -d sets the target folder.
        fRun({"unzip", "-qq", "-o", "-P", entry.m_password, place, "-d", folder});
        unpacked[repository] = folder;
        return folder;
    }
    // A name not in fRepositories is taken as a path below Resources.
    return fResourcesFolder() + "/" + repository;
}

std::vector<std::string> fListFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload turns a missing or unreadable folder into an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> fListFilesBelow(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file())
            names.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

pugi::xml_parse_result fLoadXml(pugi::xml_document& document, const std::string& path)
{
    return document.load_file(path.c_str());
}

bool fDecodeImage(const std::string& path, IMAGE& image)
{
    const std::string bytes = fReadFile(path);
    KEL::KC_IMAGE decoded;
    // On failure the image is left as it was.
    if (!decoded.fDecode(bytes.data(), bytes.size(), 16384))
        return false;
    image.m_width = decoded.m_width;
    image.m_height = decoded.m_height;
    const uint8_t* bgra = decoded.fGetPixels();
    image.m_pixels.assign(bgra, bgra + static_cast<size_t>(image.m_width) * image.m_height * 4);
    // Swapping bytes 0 and 2 of each pixel turns the decoder's BGRA order into RGBA: (10, 20, 30,
    // 255) becomes (30, 20, 10, 255).
    for (size_t i = 0; i < image.m_pixels.size(); i += 4)
        std::swap(image.m_pixels[i], image.m_pixels[i + 2]);
    return true;
}

static bool fIsPicture(const std::string& name)
{
    const std::string extension = std::filesystem::path(name).extension().string();
    return extension == ".png" || extension == ".jpg";
}

std::vector<PICTURE> fEveryPicture()
{
    std::vector<PICTURE> pictures;
    for (const std::string& name : fListFilesBelow(fResourcesFolder()))
    {
        // A file whose Resources-relative path equals a passworded repository's name is that
        // archive; its picture members are listed instead of it, named below the archive's name.
        const bool archive =
            std::any_of(fRepositories().begin(), fRepositories().end(),
                        [&name](const REPOSITORY& repository)
                        { return repository.m_name == name && !repository.m_password.empty(); });
        if (!archive && fIsPicture(name))
            pictures.push_back({name, fResourcesFolder() + "/" + name});
        if (!archive)
            continue;
        for (const std::string& member : fListFilesBelow(fFilesOf(name)))
            if (fIsPicture(member))
                pictures.push_back({name + "/" + member, fFilesOf(name) + "/" + member});
    }
    return pictures;
}

// Text of a cell as the string table takes it: the first child of the cell's first child.
static std::string fCellText(pugi::xml_node cell)
{
    // The cell's first child holds the text; a cell with no text or CDATA there gives an empty
    // string.
    pugi::xml_node data = cell.first_child();
    for (pugi::xml_node text = data.first_child(); text; text = text.next_sibling())
        if (text.type() == pugi::node_pcdata || text.type() == pugi::node_cdata)
            return text.value();
    return "";
}

std::map<std::string, std::vector<std::string>> fStringRows()
{
    std::map<std::string, std::vector<std::string>> rows;
    pugi::xml_document document;
    if (!fLoadXml(document, fFilesOf("data/localization/en") + "/strings.xml"))
        return rows;
    pugi::xml_node table = document.child("Workbook").child("Worksheet").child("Table");
    for (pugi::xml_node row = table.child("Row"); row; row = row.next_sibling())
    {
        std::vector<std::string> cells;
        for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling())
            cells.push_back(fCellText(cell));
        // The first row with a given key is kept; later duplicates and rows with no cells are
        // dropped.
        if (!cells.empty() && !rows.count(cells[0]))
            rows[cells[0]] = cells;
    }
    return rows;
}

std::vector<std::uint32_t> fCodePoints(const std::string& text)
{
    std::vector<std::uint32_t> points;
    for (size_t i = 0; i < text.size();)
    {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 4;
        std::uint32_t point = length == 1   ? lead
                              : length == 2 ? lead & 0x1F
                              : length == 3 ? lead & 0x0F
                                            : lead & 0x07;
        // A lead byte 110xxxxx starts two bytes, 1110xxxx three, any other from 0x80 up four; each
        // following byte adds its low 6 bits. For example 0xC3 0xA9 gives (0x03 << 6) | 0x29 =
        // 0xE9. A sequence cut short by the end of the text keeps only the bits read.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}
} // namespace RESOURCE_TREE
