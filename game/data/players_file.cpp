#include "game/data/players_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/kc_platform.h"
#include "game/data/vavadid_consts.h"

namespace
{
PLAYERS_FILE::FAULT_HOOK gFaultBeforeRename = nullptr;

bool fWriteAll(int descriptor, const std::string& data)
{
    size_t written = 0;
    while (written < data.size())
    {
        ssize_t result = ::write(descriptor, data.data() + written, data.size() - written);
        if (result < 0 && errno == EINTR)
            continue;
        if (result < 0)
            return false;
        if (result == 0)
        {
            errno = EIO; // nothing written and no reason given
            return false;
        }
        written += size_t(result);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is no failure.
void fSyncFolder(const std::filesystem::path& folder)
{
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// The new file keeps the old one's permissions; a new file is readable by all.
mode_t fModeFor(const std::string& path)
{
    struct stat old_file;
    if (::stat(path.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode))
        return old_file.st_mode & 07777;
    return 0644;
}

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

std::string fErrorText(int error)
{
    return std::strerror(error);
}
} // namespace

std::string PLAYERS_FILE::fMakePath(const std::string& documents_folder, const std::string& company_name,
                                    const std::string& folder_name)
{
    // Without both names (constants not read) the path would fall into the
    // documents folder itself, among the user's own files.
    if (company_name.empty() || folder_name.empty())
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

PLAYERS_FILE::LOAD_STATE PLAYERS_FILE::fLoad(const std::string& path, pugi::xml_document& document)
{
    document.reset();
    if (path.empty())
        return LOAD_MISSING;
    pugi::xml_parse_result result = document.load_file(path.c_str());
    if (result)
        return LOAD_OK;
    document.reset();
    if (result.status == pugi::status_file_not_found)
    {
        std::error_code error;
        // load_file also answers "not found" when the file exists but cannot
        // be opened; such a file must not be written over either.
        if (!std::filesystem::exists(path, error))
            return LOAD_MISSING;
        fReport("The players file cannot be opened and is left as it is:\n" + path);
        return LOAD_UNREADABLE;
    }
    if (result.status == pugi::status_io_error || result.status == pugi::status_out_of_memory)
    {
        fReport("The players file cannot be read and is left as it is:\n" + path);
        return LOAD_UNREADABLE;
    }
    std::string aside = fKeepAside(path);
    if (aside.empty())
    {
        fReport("The players file is damaged (" + std::string(result.description()) +
                ") and could not be moved aside; it is left as it is:\n" + path);
        return LOAD_UNREADABLE;
    }
    fReport("The players file is damaged (" + std::string(result.description()) + ") and was kept as:\n" + aside);
    return LOAD_KEPT_ASIDE;
}

int PLAYERS_FILE::fSave(const pugi::xml_document& document, const std::string& path)
{
    if (path.empty())
    {
        fReport("The players file cannot be saved: there is no documents folder.");
        return -1;
    }
    std::ostringstream stream;
    document.save(stream, "\t", pugi::format_default, pugi::encoding_utf8);
    const std::string data = stream.str();

    // A players file that is a link is rewritten where the link points (the
    // rename would replace the link itself with a file).
    std::error_code error;
    std::filesystem::path target = std::filesystem::canonical(path, error);
    if (error)
        target = path;
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::filesystem::create_directories(folder, error);

    std::string temporary = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
    {
        fReport("The players file cannot be saved (" + fErrorText(errno) + "):\n" + path);
        return -1;
    }
    bool written = fWriteAll(descriptor, data) && ::fchmod(descriptor, fModeFor(target.string())) == 0 &&
                   ::fsync(descriptor) == 0;
    int failure = written ? 0 : errno;
    if (::close(descriptor) != 0 && written)
    {
        written = false;
        failure = errno;
    }
    if (written && gFaultBeforeRename && !gFaultBeforeRename(temporary))
    {
        written = false;
        failure = EIO;
    }
    if (written && ::rename(temporary.c_str(), target.c_str()) != 0)
    {
        written = false;
        failure = errno;
    }
    if (!written)
    {
        ::unlink(temporary.c_str());
        fReport("The players file cannot be saved (" + fErrorText(failure) + "); the old file is kept:\n" + path);
        return -1;
    }
    fSyncFolder(folder);
    return 1;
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
    FAULT_HOOK previous = gFaultBeforeRename;
    gFaultBeforeRename = hook;
    return previous;
}

void PLAYERS_FILE::fReport(const std::string& text)
{
    KEL::fMessageBox(text.c_str(), REPORT_CAPTION);
}
