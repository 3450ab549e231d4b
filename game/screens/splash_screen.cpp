/*
 * Builds and shows the loading splash. The constructor loads the two splash pictures, the title
 * picture and the bold font. fUpdate advances the timer by the capped frame time, and
 * fCurrentPicture picks from that timer what fDraw shows. The destructor releases the splash
 * textures through the game, frees resources that are no longer referenced, and then deletes the
 * objects it made.
 */
#include "game/screens/splash_screen.h"

#include <string>

#include <pugixml.hpp>

#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/resources/kc_resource_loader.h"
#include "engine/resources/kc_string_table.h"
#include "engine/service/kc_game.h"
#include "game/data/vavadid_consts.h"

SPLASH_SCREEN* g_splash_screen = nullptr;

namespace
{
void fCentre(KEL::KC_SPRITE* sprite)
{
    KEL::KC_POINT size = kcGAME->fGetResolution();
    // The halves are integer halves: a 1366 by 768 resolution centres at (683, 384), and an odd
    // size drops the half pixel.
    sprite->fSetXY(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2));
}

// A picture read straight from its file in the Resources folder; null when it is not there.
KEL::KC_SPRITE* fLoadPicture(const char* file)
{
    auto* sprite = new KEL::KC_SPRITE(file, nullptr);
    // A sprite whose texture is the renderer's default is taken as a missing picture and deleted;
    // without a renderer, no picture is judged missing.
    if (kcGAME_RENDERER && sprite->fGetTexture() == kcGAME_RENDERER->fGetDefaultTexture())
    {
        delete sprite;
        return nullptr;
    }
    fCentre(sprite);
    return sprite;
}
} // namespace

SPLASH_SCREEN::SPLASH_SCREEN(const KEL::KC_STRING_TABLE* strings)
{
    m_first = fLoadPicture("spl1.jpg");
    m_second = fLoadPicture("spl2.jpg");
    // The title picture is kept even if the loader gave its default texture.
    m_title = new KEL::KC_SPRITE(kcGAME->fLoadImage("title_screen.jpg"), nullptr);
    fCentre(m_title);
    std::string description = strings ? strings->fGetValue("bold_font_fnt") : "";
    std::string page = strings ? strings->fGetValue("bold_font_stroke_png") : "";
    const pugi::xml_document* document = kcGAME->fLoadXmlDoc(description.c_str());
    // Without its description the font has no glyphs and prints nothing.
    m_font = new KEL::KC_FONT(document ? document->child("font") : pugi::xml_node(),
                              kcGAME->fLoadImage(page.c_str()), 600);
    m_font->fSetColor(KEL::KC_COLOR(VAVADID_CONSTS::fGetConsts()->title));
    m_font->fSetSpacing(-3);
    m_font->fSetAlign(0);
}

SPLASH_SCREEN::~SPLASH_SCREEN()
{
    // The textures are released before fFreeUnreferenced runs, so the splash pictures are no
    // longer held when it frees resources; the sprites are deleted after that.
    if (m_first)
        kcGAME->fReleaseImage(m_first->fGetTexture());
    if (m_second)
        kcGAME->fReleaseImage(m_second->fGetTexture());
    if (kcGAME_RESOURCE_LOADER)
        kcGAME_RESOURCE_LOADER->fFreeUnreferenced();
    delete m_first;
    delete m_second;
    delete m_title;
    delete m_font;
}

int SPLASH_SCREEN::fUpdate()
{
    // With the cap at 0.13 s, a single 2 s loading step adds only 0.13 to the timer, so at least
    // 24 frames are needed to reach the 3.0 s show time.
    if (kcFRAME_TIME > LONGEST_STEP)
        kcFRAME_TIME = LONGEST_STEP; // written back: the rest of this tick sees the capped time too
    m_timer += kcFRAME_TIME;
    return 1;
}

KEL::KC_SPRITE* SPLASH_SCREEN::fCurrentPicture() const
{
    // At 0 nothing shows, so a draw before the first update shows no picture.
    if (m_timer <= 0.0f)
        return nullptr;
    // At 1.0 s the first picture shows, or the second when the first is missing; at 2.0 s the
    // second shows; past 3.0 s the title shows.
    if (m_timer <= FIRST_PICTURE_TIME)
        return m_first ? m_first : m_second;
    if (m_timer <= SHOW_TIME)
        return m_second;
    return m_title;
}

void SPLASH_SCREEN::fDraw(int percent)
{
    KEL::KC_SPRITE* picture = fCurrentPicture();
    if (picture)
        picture->fDraw();
    if (m_timer > SHOW_TIME)
    {
        KEL::KC_POINT size = kcGAME->fGetResolution();
        // The percentage prints 95 pixels right of and below the centre, and only once the title
        // shows; %% prints a literal percent sign.
        m_font->fPrint(size.x / 2 + 95, size.y / 2 + 95, "%i%%", percent);
    }
}
