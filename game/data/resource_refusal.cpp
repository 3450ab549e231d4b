/*
 * Hands a refusal to the game's resource loader, doing nothing while no loader exists.
 */
#include "game/data/resource_refusal.h"

#include "engine/resources/kc_resource_loader.h"
#include "engine/service/kc_game.h"

void RESOURCE_REFUSAL::fTell(const std::string& name, const std::string& why)
{
    if (kcGAME_RESOURCE_LOADER)
        kcGAME_RESOURCE_LOADER->fTellUnusable(name, why);
}
