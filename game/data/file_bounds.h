#pragma once
// How many bytes the game reads of each kind of file that a player or an
// author may have changed. Each bound is the largest such file the game ships
// or writes, with room to spare; a file past it is refused unread, as a
// damaged file of its kind is, so that no file can make the game read it
// whole into memory (a level of 512 MiB of blanks packed in 0.6 MB, a players
// file of 8 GB). The players file's own bound is PLAYERS_FILE::LARGEST_FILE.
// A file named here gets its bound from here; any other file read whole (the
// logo's description, the trophies, the particles, sounds, pictures) gets the
// bound of its kind (KEL::PLATFORM::fLargestReadOf).
#include <cstdint>

namespace KEL
{
class KC_RESOURCE_LOADER;
}

class FILE_BOUNDS
{
  public:
    // A level: the largest shipped is 6.9 KB (pk6lv18.xml); the fullest the
    // editor can write, 288 tiles with every field at its longest, is 32 KB
    // (the file bounds test measures it).
    static constexpr uint64_t LEVEL = 256u << 10;
    static constexpr const char* LEVEL_NAMES = "pk*lv*.xml";
    // balance.xml (1.3 KB shipped), tiles.xml (0.5 KB), fx_params.xml (1.8 KB),
    // default_player.xml (1 KB), consts.xml (1.1 KB), game.xml, music.xml and
    // the store's catalogue (3.2 KB): a few lines of settings each.
    static constexpr uint64_t SETTINGS = 64u << 10;
    // The localised texts: 51 KB in English; every text twice as long in
    // two-byte letters stays far within.
    static constexpr uint64_t STRINGS = 1u << 20;
    static constexpr const char* STRINGS_NAME = "strings.xml";
    // A font's description: 24 KB for the shipped fonts' 208 characters each;
    // a font of ten times as many characters fits.
    static constexpr uint64_t FONT = 1u << 20;
    static constexpr const char* FONT_NAMES = "*.fnt";

    // Gives the loader the bounds of the game's resources.
    static void fApply(KEL::KC_RESOURCE_LOADER& loader);
};
