/*
 * Keeps one player's profile and carries it to and from the shared players file. A read finds the
 * player element by name, else takes the first one, and fills the plain attributes through
 * PLAYER_ATTRIBUTES. It then fills the bonuses and abilities with their slots, the trophies, level
 * stars, open packs and best scores; a document with no player gives a reset profile. A save
 * reloads the file and removes the player's old element. It appends a fresh one and writes the
 * document back, so the other players in it survive. Bonus thresholds, charges and best scores are
 * worked out here between a read and a save.
 */
#include "game/data/player_profile.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "engine/resources/kc_file_system.h"
#include "game/data/players_file.h"
#include "game/data/xml_values.h"

namespace
{
std::string fFormat(const char* format, double value)
{
    char buffer[64];
    // Output longer than 63 characters would be cut, but "%g" of any double stays far below that.
    std::snprintf(buffer, sizeof(buffer), format, value);
    return buffer;
}

std::string fInteger(int32_t value)
{
    return std::to_string(value);
}

// A best score as the file keeps it: its low 32 bits, unsigned. A negative
// score, which the file cannot hold, is written as 0, as it would be read.
std::string fBestScoreText(int64_t score)
{
    // Example: 5000000000 keeps its low 32 bits and is written as 705032704 (5000000000 minus
    // 4294967296).
    return std::to_string(score < 0 ? 0u : uint32_t(uint64_t(score)));
}

// "%g" of the value widened to double: six significant digits.
std::string fShortFloat(float value)
{
    return fFormat("%g", double(value));
}

const char* fTrueFalse(bool value)
{
    return value ? "true" : "false";
}

std::string fSlotName(int slot)
{
    // The file counts slots from one: slot 0 is written as slot1.
    return "slot" + std::to_string(slot + 1);
}

std::string fLevelAttributeName(int pack, int level)
{
    // Pack and level are joined without a separator: pack 2, level 15 gives lvl215.
    return "lvl" + std::to_string(pack) + std::to_string(level);
}

// The entry a saved bonus or ability of that type takes its values from: the
// first entry with that id, else the list's first entry; null for an empty list.
template <typename ENTRY> const ENTRY* fEntryForType(const std::vector<ENTRY>& list, int32_t id)
{
    for (const ENTRY& entry : list)
        if (entry.id == id)
            return &entry;
    return list.empty() ? nullptr : &list.front();
}

// One row per plain attribute of a player element, in the order a save writes
// them: its name, the member it holds and how it is read and written. Reading
// and writing both walk this table, so the two can never spell a name apart.
enum class ATTRIBUTE_KIND
{
    INT,          // written "%d"; read like strtol
    WHOLE_NUMBER, // written "%d"; read in double precision (large values survive)
    FLOAT,        // written "%g"; read like strtod
    SWITCH,       // written true/false; only the exact text "true" is true
    BOOL,         // written true/false; read as pugixml's as_bool
    TEXT,         // written as it stands; a missing attribute gives the row's default
};

struct PLAYER_ATTRIBUTE
{
    using MEMBER = std::variant<int32_t PLAYER_PROFILE::*, float PLAYER_PROFILE::*, bool PLAYER_PROFILE::*,
                                std::string PLAYER_PROFILE::*>;
    const char* name;
    ATTRIBUTE_KIND kind;
    MEMBER member;
    const char* absent = ""; // TEXT only
    float not_finite = 0.0f; // FLOAT only: what stands for nan or inf
};

// A missing tileset reads as DEFAULT_TILESET. A volume that is nan or out of range becomes
// DEFAULT_VOLUME, and XP in that case becomes 0.
const PLAYER_ATTRIBUTE PLAYER_ATTRIBUTES[] = {
    {"totalscore", ATTRIBUTE_KIND::WHOLE_NUMBER, &PLAYER_PROFILE::totalscore},
    {"tileset", ATTRIBUTE_KIND::TEXT, &PLAYER_PROFILE::tileset, PLAYER_PROFILE::DEFAULT_TILESET},
    {"money", ATTRIBUTE_KIND::WHOLE_NUMBER, &PLAYER_PROFILE::money},
    {"XP", ATTRIBUTE_KIND::FLOAT, &PLAYER_PROFILE::XP, "", 0.0f},
    {"rank", ATTRIBUTE_KIND::INT, &PLAYER_PROFILE::rank},
    {"ability_slots", ATTRIBUTE_KIND::INT, &PLAYER_PROFILE::ability_slots},
    {"bonus_slots", ATTRIBUTE_KIND::INT, &PLAYER_PROFILE::bonus_slots},
    {"totaltilesremoved", ATTRIBUTE_KIND::INT, &PLAYER_PROFILE::totaltilesremoved},
    {"totalbonusused", ATTRIBUTE_KIND::INT, &PLAYER_PROFILE::totalbonusused},
    {"custom_cursor", ATTRIBUTE_KIND::SWITCH, &PLAYER_PROFILE::custom_cursor},
    {"full_screen", ATTRIBUTE_KIND::BOOL, &PLAYER_PROFILE::full_screen},
    {"sound_volume", ATTRIBUTE_KIND::FLOAT, &PLAYER_PROFILE::sound_volume, "",
     PLAYER_PROFILE::DEFAULT_VOLUME},
    {"music_volume", ATTRIBUTE_KIND::FLOAT, &PLAYER_PROFILE::music_volume, "",
     PLAYER_PROFILE::DEFAULT_VOLUME},
    {"seen_start_comics", ATTRIBUTE_KIND::SWITCH, &PLAYER_PROFILE::seen_start_comics},
    {"DoTilesShadowing", ATTRIBUTE_KIND::SWITCH, &PLAYER_PROFILE::DoTilesShadowing},
    {"seen_end_comics", ATTRIBUTE_KIND::SWITCH, &PLAYER_PROFILE::seen_end_comics},
    {"tutorial_show", ATTRIBUTE_KIND::SWITCH, &PLAYER_PROFILE::tutorial_show},
    {"show_shop_msg", ATTRIBUTE_KIND::SWITCH, &PLAYER_PROFILE::show_shop_msg},
    {"lastlevel", ATTRIBUTE_KIND::INT, &PLAYER_PROFILE::lastlevel},
    {"lastpack", ATTRIBUTE_KIND::INT, &PLAYER_PROFILE::lastpack},
    {"sessionscount", ATTRIBUTE_KIND::INT, &PLAYER_PROFILE::sessionscount},
};

// A float as written (like strtod), or the row's stand-in when it is nan or
// beyond a float's range: such a value would reach the sound library as it is
// and be written back on every save.
float fFiniteFloat(const PLAYER_ATTRIBUTE& row, const pugi::xml_attribute& attribute)
{
    const double value = std::strtod(attribute.as_string(), nullptr);
    if (std::isfinite(value) && std::fabs(value) <= double(FLT_MAX))
        return static_cast<float>(value);
    KEL::fRaiseError("The players file: " + std::string(row.name) + "=\"" + attribute.value() +
                     "\" is no finite number; " + fShortFloat(row.not_finite) + " is used");
    return row.not_finite;
}

void fReadAttribute(PLAYER_PROFILE& profile, const PLAYER_ATTRIBUTE& row,
                    const pugi::xml_attribute& attribute)
{
    // Every row is read even when its attribute is absent, so each member is overwritten by what
    // its kind gives for a missing value.
    switch (row.kind)
    {
    case ATTRIBUTE_KIND::INT:
        profile.*std::get<int32_t PLAYER_PROFILE::*>(row.member) = XML_VALUES::fInt(attribute);
        break;
    case ATTRIBUTE_KIND::WHOLE_NUMBER:
        profile.*std::get<int32_t PLAYER_PROFILE::*>(row.member) = XML_VALUES::fWholeNumber(attribute);
        break;
    case ATTRIBUTE_KIND::FLOAT:
        profile.*std::get<float PLAYER_PROFILE::*>(row.member) = fFiniteFloat(row, attribute);
        break;
    case ATTRIBUTE_KIND::SWITCH:
        profile.*std::get<bool PLAYER_PROFILE::*>(row.member) = XML_VALUES::fSwitch(attribute);
        break;
    case ATTRIBUTE_KIND::BOOL:
        // pugixml's as_bool gives false for a missing attribute, so a player element without
        // full_screen reads false, although a reset profile has it true.
        profile.*std::get<bool PLAYER_PROFILE::*>(row.member) = attribute.as_bool();
        break;
    case ATTRIBUTE_KIND::TEXT:
        profile.*std::get<std::string PLAYER_PROFILE::*>(row.member) =
            attribute ? XML_VALUES::fText(attribute) : std::string(row.absent);
        break;
    }
}

std::string fAttributeText(const PLAYER_PROFILE& profile, const PLAYER_ATTRIBUTE& row)
{
    switch (row.kind)
    {
    case ATTRIBUTE_KIND::INT:
    // Both integer kinds are written the same way; they differ only in how they are read.
    case ATTRIBUTE_KIND::WHOLE_NUMBER:
        return fInteger(profile.*std::get<int32_t PLAYER_PROFILE::*>(row.member));
    case ATTRIBUTE_KIND::FLOAT:
        // "%g" keeps six significant digits, so a volume of 0.1234567 is saved and read back as
        // 0.123457.
        return fShortFloat(profile.*std::get<float PLAYER_PROFILE::*>(row.member));
    case ATTRIBUTE_KIND::SWITCH:
    case ATTRIBUTE_KIND::BOOL:
        return fTrueFalse(profile.*std::get<bool PLAYER_PROFILE::*>(row.member));
    case ATTRIBUTE_KIND::TEXT:
        return profile.*std::get<std::string PLAYER_PROFILE::*>(row.member);
    }
    // Reached only for a kind outside the enum.
    return std::string();
}

pugi::xml_document fLoaded(const std::string& path)
{
    pugi::xml_document document;
    // The load's result is not checked here. Whatever document it leaves is read, and one without
    // a player gives a reset profile.
    PLAYERS_FILE::fLoad(path, document);
    return document;
}

// Each type is written once per save, in this order, whatever the profile's lists hold.
constexpr int32_t BONUS_TYPES[] = {BONUS_ALLCLICKABLE, BONUS_TOSSCHIPS, BONUS_DELETEANY, BONUS_SHOWSPEC};
constexpr int32_t ABILITY_TYPES[] = {ABILITY_STARTMULT, ABILITY_XPMULT, ABILITY_FADEUNABLE, ABILITY_TIP};
} // namespace

PLAYER_PROFILE::PLAYER_PROFILE(const std::string& path, const std::wstring& player_name)
    : PLAYER_PROFILE(fLoaded(path), path, player_name)
{
}

PLAYER_PROFILE::PLAYER_PROFILE(const pugi::xml_document& document, const std::string& path,
                               const std::wstring& player_name)
{
    std::wstring chosen = player_name;
    // With no name asked for, the player named by lastplayer's lpname is read.
    if (chosen.empty())
        chosen = pugi::as_wide(document.child("lastplayer").attribute("lpname").as_string());
    // Set before the read, because fReadPlayer's no-player path keeps this path for later saves.
    players_file = path;
    fReadPlayer(document, chosen);
}

void PLAYER_PROFILE::fResetPlayer(const std::wstring& player_name)
{
    name = player_name;
    // Cleared with everything else; fReadPlayer puts its path back after calling this.
    players_file.clear();
    totalbonusused = totaltilesremoved = rank = 0;
    XP = 0.0f;
    money = totalscore = 0;
    ability_slots = bonus_slots = 1;
    sessionscount = 0;
    seen_start_comics = seen_end_comics = DoTilesShadowing = false;
    show_shop_msg = tutorial_show = custom_cursor = full_screen = true;
    sound_volume = music_volume = DEFAULT_VOLUME;
    tileset = DEFAULT_TILESET;
    lastpack = lastlevel = 1;
    // The default bonuses have recover and charge 0 until fSetBonusThresholds fills recover.
    bonuses = fDefaultBonuses();
    abilities = fDefaultAbilities();
    trophies.clear();
    bonus_slot_ids.fill(0);
    ability_slot_ids.fill(0);
    pack_open.fill(0);
    for (auto& pack : levels)
        pack.fill(LEVEL_LOCKED);
    levels_info.clear();
}

std::vector<PLAYER_BONUS> PLAYER_PROFILE::fDefaultBonuses()
{
    // Only the shuffle starts at improvement 1. recover, charge and set keep the constructor's 0.
    return {PLAYER_BONUS(BONUS_ALLCLICKABLE, 0), PLAYER_BONUS(BONUS_TOSSCHIPS, 1),
            PLAYER_BONUS(BONUS_DELETEANY, 0), PLAYER_BONUS(BONUS_SHOWSPEC, 0)};
}

std::vector<PLAYER_ABILITY> PLAYER_PROFILE::fDefaultAbilities()
{
    // The shading of blocked tiles starts at improvement 1; the others start at 0 and all are
    // unset.
    return {PLAYER_ABILITY(ABILITY_STARTMULT, 0, 0), PLAYER_ABILITY(ABILITY_XPMULT, 0, 0),
            PLAYER_ABILITY(ABILITY_FADEUNABLE, 1, 0), PLAYER_ABILITY(ABILITY_TIP, 0, 0)};
}

int32_t PLAYER_PROFILE::fBonusThreshold(int32_t id, int32_t impr)
{
    // Columns: improvement 4, 3, 2, any other.
    static constexpr int32_t THRESHOLDS[4][4] = {{10, 12, 13, 15}, {4, 6, 8, 10}, {1, 2, 3, 4}, {2, 4, 6, 8}};
    // Ids outside 1 to 4 give -1, which fSetBonusThresholds takes as no change.
    if (id < BONUS_ALLCLICKABLE || id > BONUS_SHOWSPEC)
        return -1;
    // Example: the shuffle (id 2) at improvement 3 uses column 1, giving 6; at improvement 0 or 5
    // it uses column 3, giving 10. The row is id minus 1.
    int column = (impr >= 2 && impr <= 4) ? 4 - impr : 3;
    return THRESHOLDS[id - 1][column];
}

void PLAYER_PROFILE::fSetBonusThresholds()
{
    for (PLAYER_BONUS& bonus : bonuses)
    {
        int32_t threshold = fBonusThreshold(bonus.id, bonus.impr);
        // A bonus of an unknown id keeps the recover it had.
        if (threshold >= 0)
            bonus.recover = threshold;
    }
}

void PLAYER_PROFILE::fChargeBonuses()
{
    for (PLAYER_BONUS& bonus : bonuses)
        if (bonus.set != 0)
            bonus.charge = bonus.recover;
}

void PLAYER_PROFILE::fAddCharge(int32_t n)
{
    for (PLAYER_BONUS& bonus : bonuses)
        if (bonus.charge < bonus.recover)
            bonus.charge += n;
}

int64_t PLAYER_PROFILE::fGetMaxScore(int32_t pack, int32_t level) const
{
    // The first entry for the pack and level counts; a level with no entry gives 0.
    for (const LEVEL_INFO& info : levels_info)
        if (info.pack == pack && info.level == level)
            return info.MaxScore;
    return 0;
}

void PLAYER_PROFILE::fUpdateMaxScore(int32_t pack, int32_t level, int64_t score)
{
    for (LEVEL_INFO& info : levels_info)
    {
        if (info.pack == pack && info.level == level)
        {
            // Only a higher score replaces the best; an unseen level gets an entry even for a
            // score of 0.
            if (score > info.MaxScore)
                info.MaxScore = score;
            return;
        }
    }
    levels_info.push_back({pack, level, score});
}

int64_t PLAYER_PROFILE::fGetPackScore(int32_t pack) const
{
    int64_t sum = 0;
    // Sums the best score of every entry of that pack, in any order.
    for (const LEVEL_INFO& info : levels_info)
        if (info.pack == pack)
            sum += info.MaxScore;
    return sum;
}

// ---- The players file ----------------------------------------------------

pugi::xml_node PLAYER_PROFILE::fFindPlayer(const pugi::xml_document& document, const std::string& utf8_name)
{
    for (pugi::xml_node player = document.child("player"); player; player = player.next_sibling("player"))
        if (utf8_name == player.attribute("name").as_string())
            return player;
    return pugi::xml_node();
}

int PLAYER_PROFILE::fLoadPlayer(const std::wstring& player_name, const std::string& path)
{
    pugi::xml_document document;
    // The load's result is not checked; players_file takes this path for later saves whatever the
    // load gives.
    PLAYERS_FILE::fLoad(path, document);
    players_file = path;
    return fReadPlayer(document, player_name);
}

int PLAYER_PROFILE::fReadPlayer(const pugi::xml_document& document, const std::wstring& player_name)
{
    pugi::xml_node player = fFindPlayer(document, pugi::as_utf8(player_name));
    // An unknown name falls back to the first player in the file, whose values are then read under
    // that player's own name.
    if (!player)
        player = document.child("player");
    if (!player)
    {
        std::string path = players_file;
        // Only a document with no player element at all gives a reset profile, and the return
        // value is 0.
        fResetPlayer(std::wstring());
        // The file to save to stays the one this profile was asked to read.
        players_file = path;
        return 0;
    }
    // The attributes come first because they set name, which a save later uses to find this player
    // again.
    fReadAttributes(player);
    fReadBonusesAndAbilities(player);
    fReadProgress(player);
    // The first slots always hold the shuffle and the shading of blocked tiles.
    bonus_slot_ids[0] = BONUS_TOSSCHIPS;
    ability_slot_ids[0] = ABILITY_FADEUNABLE;
    // Cleared even when the player has no levels_info, so no best scores from an earlier read
    // remain.
    levels_info.clear();
    if (pugi::xml_node info = player.child("levels_info"))
        fReadLevelInfo(info);
    return 1;
}

void PLAYER_PROFILE::fReadAttributes(const pugi::xml_node& player)
{
    // A player element without a name reads as an empty name.
    name = pugi::as_wide(player.attribute("name").as_string());
    for (const PLAYER_ATTRIBUTE& row : PLAYER_ATTRIBUTES)
        fReadAttribute(*this, row, player.attribute(row.name));
}

void PLAYER_PROFILE::fReadBonusesAndAbilities(const pugi::xml_node& player)
{
    const pugi::xml_node bonus_list = player.child("bonuses");
    const pugi::xml_node ability_list = player.child("abilities");
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
    {
        // Slots are read as slot1, slot2 and so on from the same nodes that hold the entries.
        bonus_slot_ids[slot] = XML_VALUES::fInt(bonus_list.attribute(fSlotName(slot).c_str()));
        ability_slot_ids[slot] = XML_VALUES::fInt(ability_list.attribute(fSlotName(slot).c_str()));
    }
    bonuses.clear();
    // Every element child of bonuses is taken as a bonus, whatever its element name.
    for (pugi::xml_node bonus = bonus_list.first_child(); bonus; bonus = bonus.next_sibling())
    {
        if (bonus.type() != pugi::node_element)
            continue;
        PLAYER_BONUS entry(XML_VALUES::fInt(bonus.attribute("id")),
                           XML_VALUES::fInt(bonus.attribute("impr")));
        entry.recover = XML_VALUES::fInt(bonus.attribute("recover"));
        entry.set = XML_VALUES::fInt(bonus.attribute("set"));
        // A read bonus starts fully charged at its saved recover; thresholds are not worked out
        // again here.
        entry.charge = entry.recover;
        bonuses.push_back(entry);
    }
    abilities.clear();
    for (pugi::xml_node ability = ability_list.first_child(); ability; ability = ability.next_sibling())
    {
        if (ability.type() != pugi::node_element)
            continue;
        abilities.emplace_back(XML_VALUES::fInt(ability.attribute("id")),
                               XML_VALUES::fInt(ability.attribute("impr")),
                               XML_VALUES::fInt(ability.attribute("set")));
    }
    // A player without a list gets the defaults, so that nothing later reads
    // past an empty list.
    if (bonuses.empty())
        bonuses = fDefaultBonuses();
    if (abilities.empty())
        abilities = fDefaultAbilities();
}

void PLAYER_PROFILE::fReadProgress(const pugi::xml_node& player)
{
    trophies.clear();
    const pugi::xml_node trophy_list = player.child("trophies");
    // Only ids 1 to MAX_TROPHY_READ are looked for and only their presence counts, so trophies
    // come back sorted by id and any higher id is dropped.
    for (int trophy = 1; trophy <= MAX_TROPHY_READ; ++trophy)
        if (trophy_list.attribute(("id" + std::to_string(trophy)).c_str()))
            trophies.push_back(trophy);

    const pugi::xml_node level_list = player.child("levels");
    for (int pack = 1; pack <= PACK_COUNT; ++pack)
    {
        for (int level = 1; level <= LEVEL_COUNT; ++level)
        {
            pugi::xml_attribute stars = level_list.attribute(fLevelAttributeName(pack, level).c_str());
            // A level with no attribute reads as LEVEL_LOCKED, the same value a save leaves out.
            levels[pack - 1][level - 1] = stars ? XML_VALUES::fInt(stars) : LEVEL_LOCKED;
        }
    }

    const pugi::xml_node pack_list = player.child("packs");
    for (int pack = 1; pack <= PACK_COUNT; ++pack)
        pack_open[pack - 1] = pack_list.attribute(("id" + std::to_string(pack)).c_str()) ? 1 : 0;
}

void PLAYER_PROFILE::fReadLevelInfo(const pugi::xml_node& levels_info_node)
{
    levels_info.clear();
    // Starts at the first level_info and takes every later element sibling, whatever its name.
    for (pugi::xml_node info = levels_info_node.child("level_info"); info; info = info.next_sibling())
    {
        if (info.type() != pugi::node_element)
            continue;
        // MaxScore is read unsigned and widened, so a read score is never negative, matching how
        // fBestScoreText writes it.
        levels_info.push_back({XML_VALUES::fInt(info.attribute("pack")),
                               XML_VALUES::fInt(info.attribute("level")),
                               int64_t(XML_VALUES::fUnsigned(info.attribute("MaxScore")))});
    }
}

int PLAYER_PROFILE::fSavePlayer(const std::string& path)
{
    // An empty path saves to the profile's own file. A given path is adopted only when the profile
    // has none yet, so a profile read from a.xml and saved to b.xml keeps saving to a.xml.
    std::string target = path;
    if (target.empty())
        target = players_file;
    else if (players_file.empty())
        players_file = target;

    pugi::xml_document document;
    // A file that cannot be read is not written over: the other players and
    // the catalogues in it would be lost.
    if (PLAYERS_FILE::fLoad(target, document) == PLAYERS_FILE::LOAD_UNREADABLE)
        return -1;

    const std::string utf8_name = pugi::as_utf8(name);
    // Removing a null node does nothing in pugixml, so a new player is simply appended. An
    // existing one moves to the end of the file.
    document.remove_child(fFindPlayer(document, utf8_name));
    pugi::xml_node player = document.append_child("player");
    player.append_attribute("name").set_value(utf8_name.c_str());
    // lastplayer is updated only when that attribute is already in the file; it is never created
    // here.
    if (pugi::xml_attribute last = document.child("lastplayer").attribute("lpname"))
        last.set_value(utf8_name.c_str());

    fWriteAttributes(player);
    // fWriteBonuses finds this node through player.child, so it must be appended before the
    // entries are written.
    pugi::xml_node bonus_list = player.append_child("bonuses");
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        bonus_list.append_attribute(fSlotName(slot).c_str())
            .set_value(fInteger(bonus_slot_ids[slot]).c_str());
    // Every type gets an entry even when the profile lacks it; the values then come from the first
    // bonus in the list.
    for (int32_t type : BONUS_TYPES)
        fWriteBonuses(player, PLAYER_BONUS::fName(type), type);
    pugi::xml_node ability_list = player.append_child("abilities");
    for (int slot = 0; slot < SLOT_COUNT; ++slot)
        ability_list.append_attribute(fSlotName(slot).c_str())
            .set_value(fInteger(ability_slot_ids[slot]).c_str());
    for (int32_t type : ABILITY_TYPES)
        fWriteAbilities(player, PLAYER_ABILITY::fName(type), type);
    fWriteProgress(player);
    fWriteLevelInfo(player.append_child("levels_info"));

    // Returns the save's result; the document in memory is dropped either way.
    return PLAYERS_FILE::fSave(document, target);
}

void PLAYER_PROFILE::fWriteAttributes(pugi::xml_node player) const
{
    for (const PLAYER_ATTRIBUTE& row : PLAYER_ATTRIBUTES)
        player.append_attribute(row.name).set_value(fAttributeText(*this, row).c_str());
}

void PLAYER_PROFILE::fWriteBonuses(pugi::xml_node player, const char* bonus_name, int32_t id) const
{
    pugi::xml_node bonus = player.child("bonuses").append_child("bonus");
    bonus.append_attribute("name").set_value(bonus_name);
    bonus.append_attribute("id").set_value(fInteger(id).c_str());
    const PLAYER_BONUS* source = fEntryForType(bonuses, id);
    // Only an empty list gets here, so the entry holds just its name and id.
    if (!source)
        return;
    bonus.append_attribute("recover").set_value(fInteger(source->recover).c_str());
    bonus.append_attribute("impr").set_value(fInteger(source->impr).c_str());
    bonus.append_attribute("set").set_value(fInteger(source->set).c_str());
}

void PLAYER_PROFILE::fWriteAbilities(pugi::xml_node player, const char* ability_name, int32_t id) const
{
    pugi::xml_node ability = player.child("abilities").append_child("ability");
    ability.append_attribute("name").set_value(ability_name);
    ability.append_attribute("id").set_value(fInteger(id).c_str());
    const PLAYER_ABILITY* source = fEntryForType(abilities, id);
    if (!source)
        return;
    // Abilities carry no recover; only the improvement and the set flag are saved.
    ability.append_attribute("impr").set_value(fInteger(source->impr).c_str());
    ability.append_attribute("set").set_value(fInteger(source->set).c_str());
}

void PLAYER_PROFILE::fWriteProgress(pugi::xml_node player) const
{
    pugi::xml_node trophy_list = player.append_child("trophies");
    for (int32_t trophy : trophies)
        trophy_list.append_attribute(("id" + std::to_string(trophy)).c_str()).set_value("");

    pugi::xml_node pack_list = player.append_child("packs");
    for (int pack = 1; pack <= PACK_COUNT; ++pack)
        if (pack_open[pack - 1] == 1)
            pack_list.append_attribute(("id" + std::to_string(pack)).c_str()).set_value("");

    pugi::xml_node level_list = player.append_child("levels");
    for (int pack = 1; pack <= PACK_COUNT; ++pack)
        for (int level = 1; level <= LEVEL_COUNT; ++level)
            if (levels[pack - 1][level - 1] != LEVEL_LOCKED)
                level_list.append_attribute(fLevelAttributeName(pack, level).c_str())
                    .set_value(fInteger(levels[pack - 1][level - 1]).c_str());
}

void PLAYER_PROFILE::fWriteLevelInfo(pugi::xml_node levels_info_node) const
{
    for (const LEVEL_INFO& info : levels_info)
    {
        pugi::xml_node entry = levels_info_node.append_child("level_info");
        entry.append_attribute("pack").set_value(fInteger(info.pack).c_str());
        entry.append_attribute("level").set_value(fInteger(info.level).c_str());
        // Only the low 32 bits of the score are written, and a negative score is written as 0.
        entry.append_attribute("MaxScore").set_value(fBestScoreText(info.MaxScore).c_str());
    }
}
