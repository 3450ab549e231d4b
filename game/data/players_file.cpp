#include "game/data/players_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "engine/platform/kc_platform.h"
#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_xml_parse.h"
#include "game/data/vavadid_consts.h"

namespace
{
// Renames a file only when the new name is free, and never over a file that
// appears under it meanwhile: 0 when moved, else the error (EEXIST: taken).
int fMoveWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without that rename: a hard link fails as well when the
    // name is taken, and the old name is dropped once the new one holds the file.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    if (::unlink(from.c_str()) != 0)
    {
        int failure = errno;
        ::unlink(to.c_str());
        return failure;
    }
    return 0;
}

// The catalogues a players file carries beside its players, each with the name of its entries.
constexpr std::pair<const char*, const char*> kcCATALOGUES[] = {{"packs", "pack"}, {"ranks", "rank"}};

bool fArePlainFolderNames(const std::string& company_name, const std::string& folder_name)
{
    return KEL::KC_FILE_SYSTEM::fIsPlainFolderName(company_name) &&
           KEL::KC_FILE_SYSTEM::fIsPlainFolderName(folder_name);
}
} // namespace

std::string PLAYERS_FILE::fMakePath(const std::string& documents_folder, const std::string& company_name,
                                    const std::string& folder_name)
{
    // Without both names (constants not read) the path would fall into the
    // documents folder itself, among the user's own files; a name such as
    // "../.." would lead out of it.
    if (!fArePlainFolderNames(company_name, folder_name))
        return std::string();
    return documents_folder + "/" + company_name + "/" + folder_name + "/" + FILE_NAME;
}

std::string PLAYERS_FILE::fUserPath(const VAVADID_CONSTS& consts)
{
    std::string documents = KEL::PLATFORM::fDocumentsFolder();
    if (documents.empty())
        return std::string();
    return fMakePath(documents, consts.company_name, consts.documents_folder_name);
}

std::string PLAYERS_FILE::fWhyNoUserPath(const VAVADID_CONSTS& consts)
{
    const char* const consequence = ": the players' progress cannot be saved.";
    if (!consts.consts_read)
        return std::string("The constants (consts.xml) could not be read") + consequence;
    if (!fArePlainFolderNames(consts.company_name, consts.documents_folder_name))
        return std::string("consts.xml names no folders for the players file (company_name and "
                           "documents_folder_name)") +
               consequence;
    std::string failure;
    if (KEL::PLATFORM::fDocumentsFolder(&failure).empty())
        return "No documents folder (" + failure + ")" + consequence;
    return std::string("No documents folder") + consequence;
}

PLAYERS_FILE::LOAD_STATE PLAYERS_FILE::fLoad(const std::string& path, pugi::xml_document& document)
{
    document.reset();
    if (path.empty())
        return LOAD_MISSING;
    // A save killed before its rename leaves a temporary file; the next start clears it.
    KEL::KC_FILE_SYSTEM::fRemoveStaleTemporaries(path);
    KEL::KC_XML_PARSE::KC_PARSED result = fParse(path, document);
    if (result)
        return LOAD_OK;
    document.reset();
    if (result.m_parsed.status == pugi::status_file_not_found)
        return LOAD_MISSING;
    if (result.m_too_large)
        return fKeepAsideReported(path,
                                  "larger than any players file this game writes (" + result.m_failure + ")");
    if (result.m_parsed.status == pugi::status_io_error ||
        result.m_parsed.status == pugi::status_out_of_memory)
    {
        // Every save reads the file first, and so fails the same way: said once a session, with what it
        // means.
        static std::set<std::string> told;
        if (told.insert(path).second)
            fReport("The players file " + result.m_failure +
                    " and is left as it is; the players' progress is not saved:\n" + path);
        return LOAD_UNREADABLE;
    }
    return fKeepAsideReported(path, "damaged (" + result.m_failure + ")");
}

PLAYERS_FILE::LOAD_STATE PLAYERS_FILE::fKeepAsideReported(const std::string& path, const std::string& fault)
{
    std::string aside = fKeepAside(path);
    if (aside.empty())
    {
        fReport("The players file is " + fault + " and could not be moved aside; it is left as it is:\n" +
                path);
        return LOAD_UNREADABLE;
    }
    fReport("The players file is " + fault + " and was kept as:\n" + aside);
    return LOAD_KEPT_ASIDE;
}

bool PLAYERS_FILE::fRead(const std::string& path, pugi::xml_document& document)
{
    document.reset();
    if (path.empty())
        return false;
    if (fParse(path, document))
        return true;
    document.reset();
    return false;
}

void PLAYERS_FILE::fReadCatalogues(const std::string& path, const pugi::xml_node& shipped,
                                   pugi::xml_document& catalogues)
{
    pugi::xml_document file;
    fRead(path, file);
    catalogues.reset();
    for (const auto& [catalogue, entry] : kcCATALOGUES)
    {
        const pugi::xml_node own = file.child(catalogue);
        catalogues.append_copy(own.child(entry) ? own : shipped.child(catalogue));
    }
}

KEL::KC_XML_PARSE::KC_PARSED PLAYERS_FILE::fParse(const std::string& path, pugi::xml_document& document)
{
    return KEL::KC_XML_PARSE::fParseFile(document, path, MAX_DEPTH, LARGEST_FILE);
}

int PLAYERS_FILE::fSave(const pugi::xml_document& document, const std::string& path)
{
    if (path.empty())
    {
        // Why there is no path was said once at start; each save only says it fails.
        fReport("The players file cannot be saved: it has no place (there is no documents folder, "
                "or consts.xml names no folders for it).");
        return -1;
    }
    std::ostringstream stream;
    document.save(stream, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string data = stream.str();

    // A file past the read bound would be kept aside, unread, at the next
    // start, and every player in it lost to the game: the old file stays.
    // Every later save grows it as much, so this is said once a session.
    if (data.size() > LARGEST_FILE)
    {
        static std::set<std::string> told;
        if (told.insert(path).second)
            fReportSaveFailure("it would hold " + std::to_string(data.size()) + " bytes, more than the " +
                                   std::to_string(LARGEST_FILE) + " the game reads",
                               path, "; the players' progress is not saved");
        return -1;
    }

    std::string failure;
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (!folder.empty() && !KEL::KC_FILE_SYSTEM::fCreateFolders(folder, &failure))
    {
        fReport("The players file cannot be saved (" + failure + "):\n" + path);
        return -1;
    }
    if (KEL::KC_FILE_SYSTEM::fWriteFileAtomically(path, data.data(), data.size(), &failure) != 1)
    {
        fReportSaveFailure(failure, path);
        return -1;
    }
    return 1;
}

void PLAYERS_FILE::fReportSaveFailure(const std::string& failure, const std::string& path,
                                      const std::string& consequence)
{
    // Only a file that was there before can be said to be kept.
    std::error_code error;
    const bool old_file = std::filesystem::exists(path, error);
    fReport("The players file cannot be saved (" + failure + ")" +
            (old_file ? "; the old file is kept" : "") + consequence + ":\n" + path);
}

std::string PLAYERS_FILE::fKeepAside(const std::string& path)
{
    for (int attempt = 1; attempt < 1000; ++attempt)
    {
        std::string aside = path + ".damaged";
        if (attempt > 1)
            aside += "." + std::to_string(attempt);
        int moved = fMoveWithoutReplacing(path, aside);
        if (moved == 0)
            return aside;
        if (moved != EEXIST)
            return std::string();
    }
    return std::string();
}

PLAYERS_FILE::FAULT_HOOK PLAYERS_FILE::fSetFaultBeforeRename(FAULT_HOOK hook)
{
    return KEL::KC_FILE_SYSTEM::fSetFaultBeforeRename(hook);
}

void PLAYERS_FILE::fReport(const std::string& text)
{
    KEL::fMessageBox(text.c_str(), REPORT_CAPTION);
}
