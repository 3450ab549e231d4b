/*
 * Gives the resource loader the largest size to read for each game resource: levels and fonts by
 * name pattern, seven named settings files and the texts file.
 */
#include "game/data/file_bounds.h"

#include "engine/resources/kc_resource_loader.h"

void FILE_BOUNDS::fApply(KEL::KC_RESOURCE_LOADER& loader)
{
    loader.fSetLargest(LEVEL_NAMES, LEVEL);
    for (const char* settings : {"balance.xml", "tiles.xml", "fx_params.xml", "default_player.xml",
                                 "consts.xml", "game.xml", "music.xml"})
        loader.fSetLargest(settings, SETTINGS);
    loader.fSetLargest(STRINGS_NAME, STRINGS);
    loader.fSetLargest(FONT_NAMES, FONT);
}
