/*
 * Loads a game XML resource through the game service and returns it only when it parsed to its end
 * and nests no deeper than MAX_DEPTH; otherwise it returns null.
 */
#include "game/data/game_xml.h"

#include <string>

#include "engine/resources/kc_xml_parse.h"
#include "engine/service/kc_game.h"

const pugi::xml_document* GAME_XML::fLoadWhole(const char* name)
{
    KEL::KC_GAME* game = KEL::KC_GAME::fGetGame();
    // A null name never reaches the loader and gives null.
    const pugi::xml_document* document = name ? game->fLoadXmlDoc(name) : nullptr;
    if (!document || !game->fIsWholeXmlDoc(document))
        return nullptr;
    if (KEL::KC_XML_PARSE::fDepth(*document) > MAX_DEPTH)
    {
        KEL::KC_GAME::fTellUnusable(name, "Its elements nest deeper than " + std::to_string(MAX_DEPTH) +
                                              " levels: it is not read.");
        return nullptr;
    }
    return document;
}
