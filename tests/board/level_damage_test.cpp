// Damaged and hostile level files: whatever a player or a level author
// writes, reading and dealing it ends, with no crash and no box.
#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "board_test_support.h"
#include "engine/core/kc_random.h"
#include "game/board/tile_set.h"
#include "support/test_support.h"

namespace
{
// Reads a document's level and deals it; the deal must end.
void fReadAndDeal(const pugi::xml_document& document, uint32_t seed)
{
    // Reads the level from whatever the document holds, even a partly parsed or empty one, then
    // deals it with a random source seeded from the caller.
    const LEVEL_FILE::CONTENT content = LEVEL_FILE::fRead(document);
    BOARD_TEST::LAYOUT layout(content.tiles);
    KEL::KC_RANDOM random(seed);
    TILE_DEAL deal(random);
    TILE_DEAL::BOARD_VALUES values;
    // Suits are taken from the file only when it names them; otherwise the deal keeps its default
    // suits.
    if (content.has_suits)
        values.suits = content.suits;
    values.specials = content.specsTotal;
    values.pair_distance = content.tilesDistance;
    TILE_DEAL::TILES tiles = layout.m_tiles;
    deal.fDeal(tiles, values, false);
    // Dealing may drop tiles but never adds any beyond what the file laid out.
    EXPECT_LE(tiles.size(), content.tiles.size());
}
} // namespace

TEST(LEVEL_DAMAGE, MutatedLevelsAreReadAndDealtToTheEnd)
{
    BOARD_TEST::fLoadGeneratedMetrics();
    // Cleared first, so the final check sees only boxes raised by this test.
    TEST_SUPPORT::fClearMessageBoxes();
    pugi::xml_document* original = BOARD_TEST::fLevelDocument(3, 7);
    ASSERT_NE(original, nullptr);
    std::ostringstream stream;
    original->save(stream);
    const std::string text = stream.str();
    // A fixed seed makes every run damage the text the same way.
    std::mt19937 generator(20261212);
    const char replacements[] = "<>/='\" 0123456789-.e";
    for (int run = 0; run < 300; ++run)
    {
        std::string damaged = text;
        // Each run makes between 1 and 8 edits.
        const int edits = 1 + int(generator() % 8);
        // Stops once the text is empty, since the next position is taken modulo its size.
        for (int edit = 0; edit < edits && !damaged.empty(); ++edit)
        {
            const size_t at = generator() % damaged.size();
            switch (generator() % 3)
            {
            case 0:
                // The length minus one leaves out the string's terminating null.
                damaged[at] = replacements[generator() % (sizeof(replacements) - 1)];
                break;
            case 1:
                damaged.erase(at, 1 + generator() % 20);
                break;
            default:
                // Truncation keeps the character at the chosen position, so at least one character
                // remains.
                damaged.resize(at + 1);
                break;
            }
        }
        pugi::xml_document document;
        const bool whole = bool(document.load_buffer(damaged.data(), damaged.size()));
        // The level reader's own well-formedness check must agree with pugixml on every damaged
        // text.
        EXPECT_EQ(LEVEL_FILE::fIsWellFormed(damaged.data(), damaged.size()), whole);
        fReadAndDeal(document, uint32_t(run));
    }
    EXPECT_TRUE(TEST_SUPPORT::fMessageBoxes().empty());
}

TEST(LEVEL_DAMAGE, HostileValuesEnd)
{
    BOARD_TEST::fLoadGeneratedMetrics();
    // Each level is well-formed XML with hostile values: positions out of double range or not a
    // number, extreme or negative layers and counts, repeated positions and an extreme pair
    // distance.
    const char* levels[] = {
        "<tiles specsTotal='-5' tilesDistance='-100'><t posx='1e400' posy='nan' level='2000000000' "
        "type='99'/>"
        "<t posx='-1e400' posy='0' level='-7' type='-3' fixed=''/><t posx='2' posy='0' level='0' type='41' "
        "fixed=''"
        " isspecial=''/></tiles>",
        "<tiles specsTotal='1'><t posx='0' posy='0' level='0' isspecial=''/><t posx='0' posy='0' "
        "level='0'/></tiles>"
        "<suits/>",
        "<tiles tilesDistance='2147483647'><t posx='0' posy='0' level='0' type='3' fixed=''/>"
        "<t posx='2' posy='0' level='0' type='4' fixed=''/><t posx='4' posy='0' level='0' type='5' fixed=''/>"
        "<t posx='6' posy='0' level='0' type='6' fixed=''/></tiles>",
    };
    for (const char* level : levels)
    {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(level)) << level;
        // Ten seeds per level, each deal starting from fresh tiles.
        for (uint32_t seed = 0; seed < 10; ++seed)
            fReadAndDeal(document, seed);
    }
}
