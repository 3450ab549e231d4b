// The players file under sudden death: scripts/kill-test runs this program to
// save the players file over and over and kills it at a random moment, then
// runs it again to check what the kill left behind.
//
//   players_file_saver save <path>            saves without end, one player per save
//   players_file_saver check <path> <saved>   checks the file after a kill
//
// Every save goes through the game's own path (a player read from the file,
// changed, saved back) and gives the file a new version: the save numbered V
// sets the money of player "P<V mod 8>" to V, so a whole file of version V
// holds min(V, 8) players, the highest money is V and every player's money
// is one of the last eight versions, in its own slot. "save" writes its
// progress unbuffered, so the log is exact at the moment of the kill:
// "start V" once the file it found is read, "saving V" before a save and
// "saved V" once the save returned. "check" takes the last version the log
// confirmed and accepts only that version or the next one, whole.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

#include <pugixml.hpp>

#include "engine/platform/kc_platform.h"
#include "game/data/player_profile.h"
#include "game/data/players_file.h"

namespace
{
constexpr int kPlayerCount = 8;

void fSay(const std::string& line)
{
    const std::string text = line + "\n";
    // One write per line, straight to the descriptor: nothing waits in a buffer when the kill comes.
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0)
        std::exit(4);
}

void fReportToStderr(const char* text, const char* caption)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
}

std::wstring fPlayerName(long version)
{
    return L"P" + std::to_wstring(version % kPlayerCount);
}

// The temporary files a save of the path leaves while it runs (".player.xml.tmp-XXXXXX").
int fCountTemporaries(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = "." + path.substr(slash + 1) + ".tmp-";
    int count = 0;
    if (DIR* directory = opendir(folder.c_str()))
    {
        while (dirent* entry = readdir(directory))
            count += std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0;
        closedir(directory);
    }
    return count;
}

// The version of a whole file, or an empty text with the fault in failure.
long fVersionOf(const pugi::xml_document& document, std::string& failure)
{
    long version = 0;
    int players = 0;
    for (pugi::xml_node player : document.children("player"))
    {
        ++players;
        version = std::max(version, long(player.attribute("money").as_llong(0)));
    }
    for (pugi::xml_node player : document.children("player"))
    {
        const long money = long(player.attribute("money").as_llong(-1));
        const std::string name = player.attribute("name").as_string();
        if (money <= version - kPlayerCount || money > version ||
            "P" + std::to_string(money % kPlayerCount) != name)
            failure = "player " + name + " holds money " + std::to_string(money) + " in a file of version " +
                      std::to_string(version);
        if (!player.child("levels_info") || !player.child("bonuses") || !player.child("abilities"))
            failure = "player " + name + " lacks its lists";
    }
    if (players != std::min<long>(version, kPlayerCount))
        failure = std::to_string(players) + " players in a file of version " + std::to_string(version);
    return version;
}

int fSave(const std::string& path)
{
    pugi::xml_document document;
    const PLAYERS_FILE::LOAD_STATE state = PLAYERS_FILE::fLoad(path, document);
    if (state != PLAYERS_FILE::LOAD_OK && state != PLAYERS_FILE::LOAD_MISSING)
    {
        std::fprintf(stderr, "the players file did not load whole (state %d)\n", int(state));
        return 3;
    }
    std::string failure;
    long version = fVersionOf(document, failure);
    if (!failure.empty())
    {
        std::fprintf(stderr, "the players file is not whole: %s\n", failure.c_str());
        return 3;
    }
    fSay("start " + std::to_string(version));
    for (;;)
    {
        ++version;
        // A player not yet in the file reads as another one (or a new one
        // without a name): the name makes it this version's player.
        PLAYER_PROFILE player(path, fPlayerName(version));
        player.name = fPlayerName(version);
        player.money = int32_t(version);
        fSay("saving " + std::to_string(version));
        if (player.fSavePlayer(path) != 1)
            return 3;
        fSay("saved " + std::to_string(version));
    }
}

int fCheck(const std::string& path, long saved)
{
    const int temporaries = fCountTemporaries(path);
    pugi::xml_document document;
    // Loading is what the next start does: it also clears what a killed save left.
    const PLAYERS_FILE::LOAD_STATE state = PLAYERS_FILE::fLoad(path, document);
    if (fCountTemporaries(path) != 0)
    {
        std::printf("FAIL a temporary file is still there after the load\n");
        return 1;
    }
    if (state == PLAYERS_FILE::LOAD_MISSING && saved == 0)
    {
        std::printf("ok 0 old temporaries %d\n", temporaries);
        return 0;
    }
    if (state != PLAYERS_FILE::LOAD_OK)
    {
        std::printf("FAIL the file did not load (state %d) after version %ld was saved\n", int(state), saved);
        return 1;
    }
    std::string failure;
    const long version = fVersionOf(document, failure);
    if (!failure.empty())
    {
        std::printf("FAIL the file is not whole: %s\n", failure.c_str());
        return 1;
    }
    if (version != saved && version != saved + 1)
    {
        std::printf("FAIL the file holds version %ld; %ld was the last one saved\n", version, saved);
        return 1;
    }
    std::printf("ok %ld %s temporaries %d\n", version, version == saved ? "old" : "new", temporaries);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    KEL::fSetMessageBoxHandler(&fReportToStderr);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "save" && argc == 3)
        return fSave(argv[2]);
    if (mode == "check" && argc == 4)
        return fCheck(argv[2], std::atol(argv[3]));
    std::fprintf(stderr, "usage: %s save <path> | check <path> <last saved version>\n", argv[0]);
    return 2;
}
