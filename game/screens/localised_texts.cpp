/*
 * Copies localised texts out of a string table into wide strings once, so screens read them
 * without further lookups. fRead walks three fixed key lists: TEXT_KEYS fill m_texts by index,
 * while RANK_KEYS and PACK_KEYS fill maps keyed by their English key. fReadCredits then collects
 * numbered credits keys up to the first gap. Every lookup goes through fLookUp, so a missing table
 * or key leaves the text "not found".
 */
#include "game/screens/localised_texts.h"

#include <pugixml.hpp>

#include "engine/resources/kc_string_table.h"

// The order is the contract with the TEXT enum: m_texts[i] holds the value of TEXT_KEYS[i], so
// "level_start" must stay at 24 to match TEXT_LEVEL_START. Inserting or moving a key means
// renumbering the enum.
const std::array<const char*, LOCALISED_TEXTS::TEXT_COUNT> LOCALISED_TEXTS::TEXT_KEYS = {
    "page",
    "welcome",
    "players",
    "quit",
    "changeplscr",
    "want2quit",
    "deleteplayer",
    "typenewplname",
    "plexists",
    "restartlevel",
    "options",
    "store",
    "trophies",
    "career",
    "sound",
    "music",
    "fullscr",
    "customcursor",
    "fronts",
    "credits",
    "rank2low",
    "notmoney",
    "buypack",
    "help",
    "level_start",
    "level_end",
    "pleaseclickanywhere",
    "start_comics_text",
    "end_comics_text",
    "end_comics_player_name",
    "level_fail",
    "no_moves_but_bonus",
    "store_name",
    "trophies_name",
    "lastlevelpack",
    "task_money",
    "task_moves",
    "task_time",
    "task_special",
    "endlvl_best_score",
    "endlvl_current_score",
    "endlvl_score",
    "endlvl_score_total",
    "level_not_opened"};

const std::array<const char*, 6> LOCALISED_TEXTS::RANK_KEYS = {"Candidate", "Novice", "Experienced",
                                                               "Expert",    "Master", "Grand Master"};

const std::array<const char*, PLAYER_PROFILE::PACK_COUNT> LOCALISED_TEXTS::PACK_KEYS = {
    "Flourishing Lotus", "Golden Shadoof",   "Bamboo Coppice",
    "Red Phoenix",       "Branch of Sakura", "Azure Dragon"};

std::wstring LOCALISED_TEXTS::fToWide(const char* utf8)
{
    // pugixml decodes to the platform's wchar_t: 32-bit code points here.
    return utf8 ? pugi::as_wide(utf8) : std::wstring();
}

const std::wstring& LOCALISED_TEXTS::fText(std::string_view key) const
{
    // A function-local static, so the reference returned for an unknown key stays valid after the
    // call.
    static const std::wstring missing = fToWide(NOT_FOUND);
    for (size_t i = 0; i < TEXT_KEYS.size(); ++i)
        if (key == TEXT_KEYS[i])
            return m_texts[i];
    return missing;
}

std::wstring LOCALISED_TEXTS::fLookUp(const KEL::KC_STRING_TABLE* table, const std::string& key)
{
    return fToWide(table ? table->fGetValue(key) : NOT_FOUND);
}

std::wstring LOCALISED_TEXTS::fWithNumber(const std::wstring& text, int number)
{
    std::wstring result = text;
    size_t at = result.find(L"%i");
    if (at != std::wstring::npos)
        result.replace(at, 2, std::to_wstring(number));
    return result;
}

void LOCALISED_TEXTS::fRead(const KEL::KC_STRING_TABLE* table)
{
    for (int i = 0; i < TEXT_COUNT; ++i)
        m_texts[static_cast<size_t>(i)] = fLookUp(table, TEXT_KEYS[static_cast<size_t>(i)]);
    for (const char* key : RANK_KEYS)
        m_rank_titles.insert({key, fLookUp(table, key)});
    for (const char* key : PACK_KEYS)
        m_pack_names.insert({key, fLookUp(table, key)});
    fReadCredits(table);
}

void LOCALISED_TEXTS::fReadCredits(const KEL::KC_STRING_TABLE* table)
{
    static const std::wstring missing = fToWide(NOT_FOUND);
    static const char* const suffixes[] = {"", "_b", "_company"};
    m_credits.clear();
    for (int n = 1;; ++n)
    {
        CREDITS_LINE line;
        bool found = false;
        // Each number tries the plain key, then "_b", then "_company", and keeps the first one
        // found; its position becomes the kind. If credits_2 is missing but credits_2_b is
        // present, the line gets kind 2 and that text.
        for (int kind = 1; kind <= 3 && !found; ++kind)
        {
            line.text = fLookUp(table, "credits_" + std::to_string(n) + suffixes[kind - 1]);
            line.kind = kind;
            // A key counts as found only when its value differs from the "not found" text that
            // fLookUp returns for a missing key or table.
            found = line.text != missing;
        }
        if (!found)
            return; // the list ends at the first number with none of the three keys
        m_credits.push_back(line);
    }
}
