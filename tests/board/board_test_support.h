#pragma once
// Shared by the board's tests: the generated Resources folder behind the
// engine's game service and loader, with the repositories the game
// registers, and small tile layouts built in code.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/board/level_file.h"
#include "game/board/tile_deal.h"

namespace BOARD_TEST
{
// build/Resources as the working folder, the game service and a loader, the
// board's repositories registered with their passwords. Once per program.
void fUseGeneratedResources();
// Reads the generated tiles.xml into the shared metrics.
void fLoadGeneratedMetrics();
// A parsed level of the generated set, through the engine's loader.
pugi::xml_document* fLevelDocument(int pack, int level);
std::string fLevelName(int pack, int level);
// The level of the generated set with the most tiles.
std::string fLargestLevel();

// Tiles made from level records at the origin the board computes for 1024 x 768.
class LAYOUT
{
  public:
    explicit LAYOUT(const std::vector<LEVEL_FILE::TILE>& records);
    ~LAYOUT();
    LAYOUT(const LAYOUT&) = delete;
    LAYOUT& operator=(const LAYOUT&) = delete;
    TILE_DEAL::TILES m_tiles;

  private:
    std::vector<VAVADID_CHIP*> m_all;
};

// Plays the pairs in dealing order on a board holding every dealt tile:
// empty when each pair is free and matching when its turn comes and the
// board ends empty, else what went wrong.
std::string fCheckOrderClears(const TILE_DEAL::TILES& tiles, const std::vector<TILE_DEAL::PAIR>& order);
} // namespace BOARD_TEST
