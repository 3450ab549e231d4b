#pragma once
// The localised texts the screens draw every frame, copied once out of the
// string table of "strings.xml": the fixed text table, the rank titles and
// pack names keyed by the players file's English names, and the credits lines.
// Values arrive as UTF-8 and are kept as wide text (32-bit wchar_t here).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/player_profile.h"

namespace KEL
{
class KC_STRING_TABLE;
}

struct CREDITS_LINE
{
    int32_t kind = 1; // 1 regular, 2 bold, 3 bold stroked (a company)
    std::wstring text;
};

class LOCALISED_TEXTS
{
  public:
    static constexpr int TEXT_COUNT = 44;
    // The keys of the text table, in table order.
    static const std::array<const char*, TEXT_COUNT> TEXT_KEYS;
    static const std::array<const char*, 6> RANK_KEYS;
    static const std::array<const char*, PLAYER_PROFILE::PACK_COUNT> PACK_KEYS;
    static constexpr const char* NOT_FOUND = "not found";

    // Indexes of the texts that code refers to by name.
    enum TEXT : int
    {
        TEXT_PAGE = 0,
        TEXT_WELCOME = 1,
        TEXT_CHANGE_PLAYER = 4,
        TEXT_WANT_TO_QUIT = 5,
        TEXT_RESTART_LEVEL = 9,
        TEXT_OPTIONS = 10,
        TEXT_HELP = 23,
        TEXT_LEVEL_START = 24,
        TEXT_LEVEL_END = 25,
        TEXT_CLICK_ANYWHERE = 26,
        TEXT_START_COMICS = 27,
        TEXT_END_COMICS_PLAYER = 29,
        TEXT_LEVEL_FAIL = 30,
        TEXT_NO_MOVES_BUT_BONUS = 31,
        TEXT_TROPHIES_NAME = 33,
        TEXT_PLAYERS = 2,
        TEXT_QUIT = 3,
        TEXT_DELETE_PLAYER = 6,
        TEXT_TYPE_NEW_NAME = 7,
        TEXT_NAME_TAKEN = 8,
        TEXT_TASK_MONEY = 35,
        TEXT_TASK_MOVES = 36,
        TEXT_TASK_TIME = 37,
        TEXT_TASK_SPECIAL = 38,
        TEXT_BEST_SCORE = 39,
        TEXT_CURRENT_SCORE = 40,
        TEXT_SCORE = 41,
        TEXT_LEVEL_NOT_OPENED = 43,
    };

    std::array<std::wstring, TEXT_COUNT> m_texts;
    std::map<std::string, std::wstring> m_rank_titles;
    std::map<std::string, std::wstring> m_pack_names;
    std::vector<CREDITS_LINE> m_credits;

    // Fills everything from the table (a null table reads as an empty one:
    // every text "not found", no credits).
    void fRead(const KEL::KC_STRING_TABLE* table);

    // The text of a key of the text table, "not found" for a key not in it. A reference to the
    // table's own copy: drawing it every frame copies nothing.
    const std::wstring& fText(std::string_view key) const;

    // UTF-8 to wide text; invalid bytes are dropped, never read past.
    static std::wstring fToWide(const char* utf8);
    // The table's value of the key as wide text ("not found" without a table).
    static std::wstring fLookUp(const KEL::KC_STRING_TABLE* table, const std::string& key);
    // The text with its first "%i" replaced by the number; any other '%' stays as it is.
    static std::wstring fWithNumber(const std::wstring& text, int number);

  private:
    void fReadCredits(const KEL::KC_STRING_TABLE* table);
};
