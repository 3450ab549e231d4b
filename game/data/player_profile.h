#pragma once
// Everything the game keeps about one player, and its element in the players
// file "player.xml". Screens and the board change the members directly and
// then save with fSavePlayer; a save rewrites this player's element (moving
// it to the end of the file) and the last-player name, and keeps every other
// node of the file as it was.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/data/level_info.h"
#include "game/data/player_ability.h"
#include "game/data/player_bonus.h"

class PLAYER_PROFILE
{
  public:
    static constexpr int PACK_COUNT = 6;
    static constexpr int LEVEL_COUNT = 20;
    static constexpr int SLOT_COUNT = 3;
    static constexpr int32_t LEVEL_LOCKED = -1;
    static constexpr int MAX_TROPHY_READ = 99;
    static constexpr float DEFAULT_VOLUME = 0.5f;       // a new player's, both sound and music
    static constexpr const char* DEFAULT_TILESET = "2"; // a new player's tile set

    std::wstring name;
    std::string players_file;
    int32_t totalscore = 0;
    int32_t money = 0;
    float XP = 0.0f;
    int32_t rank = 0;
    int32_t totaltilesremoved = 0;
    int32_t totalbonusused = 0;
    int32_t ability_slots = 0;
    int32_t bonus_slots = 0;
    int32_t lastpack = 0;
    int32_t lastlevel = 0;
    float sound_volume = 0.0f;
    float music_volume = 0.0f;
    bool custom_cursor = false;
    bool full_screen = false;
    bool seen_start_comics = false;
    bool seen_end_comics = false;
    bool tutorial_show = false;
    bool show_shop_msg = false;
    bool DoTilesShadowing = false;
    std::string tileset;
    std::vector<PLAYER_BONUS> bonuses;
    std::vector<PLAYER_ABILITY> abilities;
    std::array<int32_t, SLOT_COUNT> bonus_slot_ids{};
    std::array<int32_t, SLOT_COUNT> ability_slot_ids{};
    std::array<int32_t, PACK_COUNT> pack_open{};
    std::vector<int32_t> trophies;
    std::array<std::array<int32_t, LEVEL_COUNT>, PACK_COUNT> levels{};
    std::vector<LEVEL_INFO> levels_info;
    int32_t sessionscount = 0;

    // Reads a player from the players file at path: the one called name, or
    // with an empty name the file's last player; the first player of the file
    // when there is no such player; a new player when the file has none.
    PLAYER_PROFILE(const std::string& path, const std::wstring& player_name);
    // The same from the players file already loaded from path, so that a
    // file that could not be read is not read, and reported, a second time.
    PLAYER_PROFILE(const pugi::xml_document& document, const std::string& path,
                   const std::wstring& player_name);

    // The defaults of a new player under that name.
    void fResetPlayer(const std::wstring& player_name);
    // recover of every bonus from its type and improvement level.
    void fSetBonusThresholds();
    // Every bonus whose set is nonzero becomes fully charged.
    void fChargeBonuses();
    // Every bonus not yet charged gets n more pairs.
    void fAddCharge(int32_t n);

    int64_t fGetMaxScore(int32_t pack, int32_t level) const;
    // Keeps the greater of the stored best score and this one.
    void fUpdateMaxScore(int32_t pack, int32_t level, int64_t score);
    int64_t fGetPackScore(int32_t pack) const;

    // 1 when a player element was read, 0 when the profile became a new player.
    int fLoadPlayer(const std::wstring& player_name, const std::string& path);
    // Rewrites this player in the file at path (empty: the file it was read
    // from). 1 on success, -1 (reported) when the file could not be written;
    // a file that cannot be read is never written over.
    int fSavePlayer(const std::string& path = std::string());

    void fWriteBonuses(pugi::xml_node player, const char* bonus_name, int32_t id) const;
    void fWriteAbilities(pugi::xml_node player, const char* ability_name, int32_t id) const;
    void fWriteLevelInfo(pugi::xml_node levels_info_node) const;
    void fReadLevelInfo(const pugi::xml_node& levels_info_node);

    static std::vector<PLAYER_BONUS> fDefaultBonuses();
    static std::vector<PLAYER_ABILITY> fDefaultAbilities();
    // The charge a bonus of that type and improvement needs; -1 for an unknown type.
    static int32_t fBonusThreshold(int32_t id, int32_t impr);

  private:
    int fReadPlayer(const pugi::xml_document& document, const std::wstring& player_name);
    void fReadAttributes(const pugi::xml_node& player);
    void fReadBonusesAndAbilities(const pugi::xml_node& player);
    void fReadProgress(const pugi::xml_node& player);
    void fWriteAttributes(pugi::xml_node player) const;
    void fWriteProgress(pugi::xml_node player) const;
    static pugi::xml_node fFindPlayer(const pugi::xml_document& document, const std::string& utf8_name);
};
