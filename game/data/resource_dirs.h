/*
 * Holds the game's twenty directory paths as compile-time string constants on a class with no
 * state, plus ALL, which holds the same pointers in declaration order so a caller can walk every
 * directory in one loop. The count 20 in ALL is written by hand and must change with the list: too
 * many initializers fail to compile, while too few leave null pointers at the end of the array.
 */
#pragma once
// The game's resource directory names, each with its trailing "/". They are
// not the names under which repositories are registered (those have no
// trailing "/"), except the level editor's, which registers "data/editor/"
// as it stands and names its images "data/editor/ <file>".
#include <array>

// Only static constants: nothing here is built, owned or changed at run time.
class RESOURCE_DIRS
{
  public:
    // BUTTONS is a prefix of the six entries after it, and SURFACES of the six after its own, so
    // one path can start with several entries of ALL; a match by prefix needs the longest entry
    // first to find the deepest directory.
    static constexpr const char* BUTTONS = "data/buttons/";
    static constexpr const char* BUTTONS_LABELS = "data/buttons/labels/";
    static constexpr const char* BUTTONS_LABELS_SMALL = "data/buttons/labels/small/";
    static constexpr const char* BUTTONS_SMALL = "data/buttons/small/";
    static constexpr const char* BUTTONS_GAME_GUI = "data/buttons/game_gui/";
    static constexpr const char* BUTTONS_LEFTPANEL = "data/buttons/leftpanel/";
    static constexpr const char* BUTTONS_MSGBOX = "data/buttons/msgbox/";
    static constexpr const char* EDITOR = "data/editor/";
    static constexpr const char* FONTS = "data/fonts/";
    static constexpr const char* SURFACES = "data/surfaces/";
    static constexpr const char* SURFACES_GAMESCREEN = "data/surfaces/gamescreen/";
    static constexpr const char* SURFACES_LEFTPANEL = "data/surfaces/leftpanel/";
    static constexpr const char* SURFACES_LEVELBTN = "data/surfaces/levelbtn/";
    // The capital P differs from every sibling's lower case; on a case-sensitive file system the
    // directory must be spelled exactly so.
    static constexpr const char* SURFACES_PACKBTN = "data/surfaces/Packbtn/";
    static constexpr const char* SURFACES_OPTIONS = "data/surfaces/options/";
    static constexpr const char* SURFACES_BGND = "data/surfaces/bgnd/";
    static constexpr const char* TROPHIES = "data/trophies/";
    static constexpr const char* TILES = "data/tiles/";
    // These two lie under XML/ rather than data/, so a test for a leading "data/" misses them.
    static constexpr const char* XML_CONFIG = "XML/config/";
    static constexpr const char* XML_LEVELS = "XML/levels/";

    // All twenty in their declaration order.
    static constexpr std::array<const char*, 20> ALL = {BUTTONS,
                                                        BUTTONS_LABELS,
                                                        BUTTONS_LABELS_SMALL,
                                                        BUTTONS_SMALL,
                                                        BUTTONS_GAME_GUI,
                                                        BUTTONS_LEFTPANEL,
                                                        BUTTONS_MSGBOX,
                                                        EDITOR,
                                                        FONTS,
                                                        SURFACES,
                                                        SURFACES_GAMESCREEN,
                                                        SURFACES_LEFTPANEL,
                                                        SURFACES_LEVELBTN,
                                                        SURFACES_PACKBTN,
                                                        SURFACES_OPTIONS,
                                                        SURFACES_BGND,
                                                        TROPHIES,
                                                        TILES,
                                                        XML_CONFIG,
                                                        XML_LEVELS};
};
