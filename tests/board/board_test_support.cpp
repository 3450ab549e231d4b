/*
 * Sets up the game's resources for the board tests and builds test boards from them. The first
 * call of fUseGeneratedResources per process points the file system at the build's generated
 * Resources folder and registers the repositories; the other loaders call it before reading
 * tiles.xml or a level file. LAYOUT turns level records into tiles placed by the shared tile
 * metrics, sorts them and sets their free flags, and deletes them when it goes. fCheckOrderClears
 * replays a list of pairs on a copy of a board and answers an empty string when the list clears
 * the board, else the first fault.
 */
#include "board_test_support.h"

#include <algorithm>
#include <sstream>

#include "engine/resources/kc_file_system.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/service/kc_game.h"
#include "game/board/tile_rules.h"
#include "game/board/tile_set.h"
#include "game/board/vavadid_chip.h"

namespace BOARD_TEST
{
namespace
{
// A repository's name and the password that is passed with it to fAddRepository.
struct REPOSITORY
{
    const char* name;
    const char* password;
};

// The repositories the board's files come from, as the game registers them.
constexpr REPOSITORY kRepositories[] = {
    {"XML/config", "k3-wQZ571-902tanfe86pol2"},
    {"XML/levels", "tanUEP47Hs518pxK27b-83Lqmf40726r"},
    {"data/tiles", "QWe3816&kdsRT#%)pxz274MKL593gqqTRA_-"},
    {"data/btns", "qwlrtpzxv$%)(hkkqa318kk7mPLEOrt482XXq605"},
    {"data/fonts", ""},
    {"data/surfaces", ""},
};
} // namespace

void fUseGeneratedResources()
{
    // A process-wide flag, so the folder and repositories are set only once; later calls return at
    // once, even from another fixture.
    static bool done = false;
    if (done)
        return;
    done = true;
    kcGAME = KEL::KC_GAME::fGetGame();
    const std::string folder = std::string(VAVADID_TEST_BUILD_DIR) + "/Resources/";
    kcGAME_FILE_SYSTEM->fSetResourcesFolder(folder);
    kcGAME_FILE_SYSTEM->fSetCurrentFolder(folder);
    // An existing loader is kept; a new one is made only when none is installed.
    if (!kcGAME_RESOURCE_LOADER)
        kcGAME_RESOURCE_LOADER = new KEL::KC_RESOURCE_LOADER;
    for (const REPOSITORY& repository : kRepositories)
        kcGAME->fAddRepository(repository.name, repository.password);
}

void fLoadGeneratedMetrics()
{
    fUseGeneratedResources();
    // This overwrites the shared metrics that every tile placement and free-rule test reads.
    TILE_SET::fMetrics().fRead(kcGAME->fLoadXmlDoc("tiles.xml"));
}

std::string fLevelName(int pack, int level)
{
    return "pk" + std::to_string(pack) + "lv" + std::to_string(level) + ".xml";
}

pugi::xml_document* fLevelDocument(int pack, int level)
{
    fUseGeneratedResources();
    return kcGAME->fLoadXmlDoc(fLevelName(pack, level).c_str());
}

std::string fLargestLevel()
{
    std::string largest;
    size_t most = 0;
    // Scans packs 1 to 6 and levels 1 to 20. A level that fails to load counts as 0 tiles. Because
    // of the strict comparison, a tie keeps the earlier level. The result is empty when no level
    // has tiles.
    for (int pack = 1; pack <= 6; ++pack)
        for (int level = 1; level <= 20; ++level)
        {
            const pugi::xml_document* document = fLevelDocument(pack, level);
            const size_t count = document ? LEVEL_FILE::fRead(*document).tiles.size() : 0;
            if (count > most)
            {
                most = count;
                largest = fLevelName(pack, level);
            }
        }
    return largest;
}

// Positions come from the metrics as they are when the layout is built, on a 1024 x 768 screen.
// m_all keeps the order of creation for deletion, while m_tiles is the sorted working list.
LAYOUT::LAYOUT(const std::vector<LEVEL_FILE::TILE>& records)
{
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const KEL::KC_VECTOR2 origin = metrics.fOrigin(1024, 768);
    for (const LEVEL_FILE::TILE& record : records)
    {
        auto* tile = new VAVADID_CHIP(nullptr, metrics.fToScreen(origin, record.posx, record.posy),
                                      record.level, record.bonus, record.special);
        tile->m_face = record.type;
        tile->m_fixed = record.fixed;
        m_all.push_back(tile);
    }
    m_tiles = m_all;
    TILE_RULES::fSortTiles(m_tiles, 1, true, 1024, 768);
    TILE_RULES::fUpdateFreeFlags(m_tiles);
}

LAYOUT::~LAYOUT()
{
    for (VAVADID_CHIP* tile : m_all)
        delete tile;
}

std::string fCheckOrderClears(const TILE_DEAL::TILES& tiles, const std::vector<TILE_DEAL::PAIR>& order)
{
    // Only the copy loses tiles, so the caller's list is left as it was.
    TILE_DEAL::TILES board = tiles;
    std::ostringstream fault;
    for (size_t n = 0; n < order.size(); ++n)
    {
        VAVADID_CHIP* a = order[n].first;
        VAVADID_CHIP* b = order[n].second;
        // Free flags are recomputed before each pair, because removing the previous pair can free
        // its neighbours.
        TILE_RULES::fUpdateFreeFlags(board);
        const bool on_board =
            std::count(board.begin(), board.end(), a) && std::count(board.begin(), board.end(), b);
        // The first failing pair ends the check; the message names its index and faces and picks
        // one reason, with "not on the board" ahead of "does not match" ahead of "is not free".
        if (!on_board || !a->m_free || !b->m_free || !a->fMatches(*b))
        {
            fault << "pair " << n << " (faces " << a->m_face << ", " << b->m_face << ") "
                  << (!on_board          ? "not on the board"
                      : !a->fMatches(*b) ? "does not match"
                                         : "is not free");
            return fault.str();
        }
        std::erase(board, a);
        std::erase(board, b);
    }
    if (!board.empty())
        fault << board.size() << " tiles are left";
    return fault.str();
}
} // namespace BOARD_TEST
