/*
 * Reads balance.xml into a BALANCE in two parts: the multiplier element's four values, three of
 * them scaled by ten, and then one pack's scores and experience values, found by matching the pack
 * number against each pack's id. A missing document or element is passed on as an empty pugixml
 * node, so every lookup below still runs and reads from nothing.
 */
#include "game/board/balance.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/service/kc_game.h"
#include "game/board/board_report.h"
#include "game/data/xml_values.h"

namespace
{
// Every value goes through XML_VALUES, so an absent attribute, including any attribute of an empty
// node, is read the same way as elsewhere in the game's data.
int32_t fValue(const pugi::xml_node& node, const char* name)
{
    return XML_VALUES::fInt(node.attribute(name));
}

// The multiplier's values are kept times ten; a value too large for that
// stays at the largest one that fits.
int32_t fTimesTen(const pugi::xml_node& node, const char* name)
{
    // Widened to 64 bits before multiplying so the product cannot wrap: 5 becomes 50, while
    // 300000000 gives 3000000000, which is clamped to 2147483647.
    const int64_t value = int64_t(fValue(node, name)) * 10;
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

pugi::xml_node fFindPack(const pugi::xml_node& packs, int32_t pack)
{
    // The match is on exact text: pack 3 looks for id "3" and does not find "03". When no child
    // matches, an empty node is returned and the pack's values are read from nothing.
    const std::string id = std::to_string(pack);
    for (pugi::xml_node child = packs.first_child(); child; child = child.next_sibling())
        if (child.attribute("id") && id == child.attribute("id").as_string())
            return child;
    return pugi::xml_node();
}
} // namespace

void BALANCE::fRead(const pugi::xml_document* document, int32_t pack)
{
    const pugi::xml_node multiplier = document ? document->child("multiplier") : pugi::xml_node();
    multi_bonus = fTimesTen(multiplier, "multi_bonus");
    multi_pair = fTimesTen(multiplier, "multi_pair");
    multi_incr_ap = fTimesTen(multiplier, "multi_incr_ap");
    multi_time_decr = fValue(multiplier, "multi_time_decr");
    // Checked after scaling, so a file value of 0 or any negative one lands here; the value itself
    // is kept, and fHasMultiplierSteps is what keeps the bar hidden.
    if (multi_incr_ap <= 0)
    {
        BOARD_REPORT::fWarn("balance.xml: multi_incr_ap must be above 0; the multiplier bar stays as it is");
        // A file that is there but lacks the value is the player's to know of; a missing one the loader told.
        if (document)
            KEL::KC_GAME::fTellUnusable(FILE_NAME,
                                        "Its multi_incr_ap must be above 0: the multiplier's bar is "
                                        "not shown.");
    }
    // Independent of the check above: the scores load from the matching pack even when the
    // multiplier is refused.
    const pugi::xml_node values = fFindPack(document ? document->child("packs") : pugi::xml_node(), pack);
    score_one = fValue(values, "score_one");
    score_pair = fValue(values, "score_pair");
    score_one_spec = fValue(values, "score_one_spec");
    score_pair_spec = fValue(values, "score_pair_spec");
    score_all_clickable = fValue(values, "score_all_clickable");
    score_end_level = fValue(values, "score_end_level");
    xp1 = fValue(values, "xp1");
    xp2 = fValue(values, "xp2");
    xp3 = fValue(values, "xp3");
}
