// The start and end comics. The start comics show a new player three comic
// pages that fade in one after another, the second with a greeting that
// names the player on its paper banner; a "next" button fades in last and
// ends them. The end comics show the finishing picture with its particles
// and the player's name after the last level of the last pack. Both lead to
// the packs screen, and each saves its seen flag at once, so that a player
// who quits right after them is not shown them again.
#include "game/screens/vavadid_game_manager.h"

#include <algorithm>

#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_render_target.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_texture.h"
#include "engine/service/kc_game.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/greeting_fit.h"
#include "game/screens/level_panel_texts.h"
#include "game/screens/name_fit.h"
#include "game/screens/screen_helpers.h"

namespace
{
using SCREEN_HELPERS::fDrawSprite;
using SCREEN_HELPERS::fPlay;

struct COMICS_LAYOUT
{
    int next_margin_x = 50, next_margin_y = 60; // the "next" button from the bottom right corner
    int target_width = 1024, target_height = 768;
    float text_sprite_scale = 0.5f;
    float text_angle = -0.235f; // the banner's slant on the second page
    // The banner's writing room on the second page: below the lattice band
    // along its top edge, and right of where the page's lower edge cuts the
    // banner's lower left end off. Its centre is measured from the page's
    // top-right corner; its size is on the screen (the banner is 440 x 100).
    float text_centre_dx = -189.0f, text_centre_dy = 360.0f;
    int text_room_width = 300, text_room_height = 46;
    int spacing_increase = 5;
    float scale_increase = 0.5f;
    float min_target_scale = 1.0f; // below it the greeting is broken into lines
    int end_name_y = 650;
    int end_name_margin = 40; // the end comics' line of the name keeps this far from the screen's sides
};
constexpr COMICS_LAYOUT kcLAYOUT;

uint32_t fAlpha(const KEL::KC_SPRITE* sprite)
{
    return sprite ? sprite->fGetColor(0) >> 24 : 0u;
}

bool fIsTransparent(const KEL::KC_SPRITE* sprite)
{
    return sprite && fAlpha(sprite) == 0u;
}

bool fIsOpaque(const KEL::KC_SPRITE* sprite)
{
    return sprite && fAlpha(sprite) == 0xFFu;
}

// A blank of the name in the greeting: the banner's layout breaks lines at blanks only, so the name
// stays on one line; it is measured and printed as a blank.
constexpr wchar_t kcNAME_BLANK = L'\u00A0';

const wchar_t* fPlaceholder(const std::wstring& text)
{
    return text.find(L"%ls") != std::wstring::npos ? L"%ls" : L"%s";
}

// The localised text with its one placeholder replaced by the name: the text
// is data and the name too, so neither is ever used as a format.
std::wstring fWithName(const std::wstring& text, const std::wstring& name)
{
    return LEVEL_PANEL_TEXTS::fFill(text, fPlaceholder(text), name);
}

// The text as it is measured and printed: the name's blanks are blanks again.
std::wstring fShown(std::wstring text)
{
    std::replace(text.begin(), text.end(), kcNAME_BLANK, L' ');
    return text;
}

// The room for the name in a line of the width: what the text joins to the name without a blank (the
// "," of "%s, the Jade Emperor ...") shares the line with it.
int fNameRoom(const std::wstring& text, const GREETING_FIT::MEASURE& measure, int line_width)
{
    const std::wstring placeholder = fPlaceholder(text);
    const size_t at = text.find(placeholder);
    if (at == std::wstring::npos)
        return line_width;
    const size_t before = text.rfind(L' ', at);
    const size_t start = before == std::wstring::npos ? 0 : before + 1;
    const size_t after = at + placeholder.size();
    const size_t end = std::min(text.find(L' ', after), text.size());
    return line_width - measure(text.substr(start, at - start) + text.substr(after, end - after));
}

// A comic page, fully transparent, with its hot spot at the anchor and placed there.
std::unique_ptr<KEL::KC_SPRITE> fMakePage(const VAVADID_GAME_MANAGER& manager, const char* image,
                                          unsigned anchor, float x, float y)
{
    std::unique_ptr<KEL::KC_SPRITE> page = manager.fMakeSprite(image);
    page->fSetHotSpot(anchor, 0.0f, 0.0f);
    page->fSetXY(x, y);
    page->fMakeTransparent();
    return page;
}

// The greeting fitted to the banner with the name on one line, cut with "..." to a room that leaves the
// rest readable: at first a whole line at the least scale, then less while the rest will not fit beside it.
GREETING_FIT::LAYOUT fLayOutGreeting(const std::wstring& text, const std::wstring& name,
                                     const GREETING_FIT::MEASURE& measure, int line_height,
                                     const GREETING_FIT::AREA& room, float preferred_scale)
{
    const int lineWidth = static_cast<int>(static_cast<float>(room.width) / kcLAYOUT.min_target_scale);
    const std::wstring whole =
        name.size() <= NAME_FIT::MOST_SHOWN ? NAME_FIT::fOneLine(name) : std::wstring();
    GREETING_FIT::LAYOUT layout;
    for (int nameRoom = fNameRoom(text, measure, lineWidth);; nameRoom = nameRoom * 3 / 4)
    {
        std::wstring shown = NAME_FIT::fFit(name, measure, nameRoom);
        const bool cut = shown != whole;
        std::replace(shown.begin(), shown.end(), L' ', kcNAME_BLANK);
        layout = GREETING_FIT::fFit(fWithName(text, shown), measure, line_height, room, preferred_scale,
                                    kcLAYOUT.min_target_scale);
        if (layout.scale >= kcLAYOUT.min_target_scale || !cut || nameRoom < lineWidth / 4)
            return layout;
    }
}

// Prints the lines centred on the target's middle, each as wide as the font draws it.
void fPrintGreeting(KEL::KC_FONT& font, const GREETING_FIT::LAYOUT& layout)
{
    font.fSetScale(layout.scale);
    font.fSetAlign(KEL::KC_FONT::ALIGN_TOP_LEFT);
    const float lineHeight = static_cast<float>(font.fGetLineHeight()) * layout.scale;
    const float top = static_cast<float>(kcLAYOUT.target_height) / 2.0f -
                      lineHeight * static_cast<float>(layout.lines.size()) / 2.0f;
    for (size_t i = 0; i < layout.lines.size(); ++i)
    {
        const int width = font.fWideTextWidth(layout.lines[i].c_str());
        font.fPrintWide(kcLAYOUT.target_width / 2 - width / 2,
                        static_cast<int>(top + lineHeight * static_cast<float>(i)), L"%ls",
                        layout.lines[i].c_str());
    }
}
} // namespace

bool VAVADID_GAME_MANAGER::fRenderComicsGreeting(const std::wstring& text, const std::wstring& name)
{
    if (!kcGAME_RENDERER || !m_font_bold)
        return false;
    if (!m_comics_text_target)
        m_comics_text_target =
            new KEL::KC_RENDER_TARGET(kcGAME_RENDERER, kcLAYOUT.target_width, kcLAYOUT.target_height);
    // The greeting is drawn between frames; a target the renderer cannot open gives no greeting.
    if (kcGAME_RENDERER->fBeginRenderTarget(m_comics_text_target) != 1)
        return false;
    KEL::KC_FONT& font = *m_font_bold;
    const float savedScale = font.fGetPage() ? font.fGetPage()->fGetTransform()->m_scale.x : 1.0f;
    const int savedSpacing = font.fGetSpacing();
    const KEL::KC_COLOR savedColor = font.fGetColor();
    font.fSetSpacing(savedSpacing + kcLAYOUT.spacing_increase);
    // Dark ink: the banner is pale paper, on which the name's gold would hardly show.
    font.fSetColor(KEL::KC_COLOR(VAVADID_CONSTS::fGetConsts()->help));
    font.fSetScale(1.0f);
    // The name makes the greeting's width: it is measured, then scaled or broken to fit the banner.
    const float toTarget = 1.0f / kcLAYOUT.text_sprite_scale;
    const GREETING_FIT::AREA room{static_cast<int>(static_cast<float>(kcLAYOUT.text_room_width) * toTarget),
                                  static_cast<int>(static_cast<float>(kcLAYOUT.text_room_height) * toTarget)};
    const GREETING_FIT::MEASURE measure = [&font](const std::wstring& line)
    { return font.fWideTextWidth(fShown(line).c_str()); };
    GREETING_FIT::LAYOUT layout = fLayOutGreeting(text, name, measure, font.fGetLineHeight(), room,
                                                  savedScale + kcLAYOUT.scale_increase);
    for (std::wstring& line : layout.lines)
        line = fShown(line);
    fPrintGreeting(font, layout);
    kcGAME_RENDERER->fEndRenderTarget();
    font.fSetScale(savedScale);
    font.fSetSpacing(savedSpacing);
    font.fSetColor(savedColor);
    font.fSetAlign(KEL::KC_FONT::ALIGN_CENTRE);
    m_comics_text_lines = layout.lines;
    m_comics_text_scale = layout.scale;
    return true;
}

void VAVADID_GAME_MANAGER::fMakeComicsTextSprite()
{
    if (!m_comics_text_texture)
        m_comics_text_texture = new KEL::KC_TEXTURE;
    m_comics_text_texture->m_texture = m_comics_text_target->m_texture;
    m_comics_text_texture->m_width = m_comics_text_target->m_width;
    m_comics_text_texture->m_height = m_comics_text_target->m_height;
    m_comics_text_sprite.reset();
    m_comics_text_sprite = std::make_unique<KEL::KC_SPRITE>(m_comics_text_texture, nullptr);
    m_comics_text_sprite->fSetScale(kcLAYOUT.text_sprite_scale, kcLAYOUT.text_sprite_scale, 1.0f);
    m_comics_text_sprite->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_comics_text_sprite->fSetXY(static_cast<float>(fWidth()) + kcLAYOUT.text_centre_dx,
                                 1.0f + kcLAYOUT.text_centre_dy);
    m_comics_text_sprite->fSetAngle(kcLAYOUT.text_angle);
    m_comics_text_sprite->fSetFilter(3);
}

void VAVADID_GAME_MANAGER::fBuildStartComics()
{
    const int W = fWidth(), H = fHeight();
    if (!m_next_button)
        m_next_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(kcGAME->fLoadImage("nextbtn.png"), nullptr,
                                                                KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0.0f, 0.0f);
    m_next_button->fSetPosition(static_cast<float>(W - kcLAYOUT.next_margin_x),
                                static_cast<float>(H - kcLAYOUT.next_margin_y));
    m_next_button->fReset();
    m_next_button->fGetSprite()->fMakeTransparent();

    m_comic_pages[0] = fMakePage(*this, "Comic1.png", KEL::KC_SPRITE::kTopLeft, 1.0f, 1.0f);
    m_comic_pages[1] = fMakePage(*this, "Comic2.png", KEL::KC_SPRITE::kTopRight, static_cast<float>(W), 1.0f);
    m_comic_pages[2] = fMakePage(*this, "Comic3.png", KEL::KC_SPRITE::kBottomRight, static_cast<float>(W + 1),
                                 static_cast<float>(H - 1));

    // A greeting that is empty or starts with a blank is not shown.
    const std::wstring& text = m_strings.m_texts[LOCALISED_TEXTS::TEXT_START_COMICS];
    const bool hasGreeting = !text.empty() && text[0] != L' ';
    m_comics_text_sprite.reset();
    m_comics_text_sprite = nullptr;
    m_comics_text_lines.clear();
    if (hasGreeting && fRenderComicsGreeting(text, m_profile ? m_profile->name : std::wstring()))
        fMakeComicsTextSprite();

    m_comics_phase = 1;
    m_pending_state = SCREEN_START_COMICS;
    if (m_font_regular)
        m_font_regular->fSetAlign(KEL::KC_FONT::ALIGN_CENTRE);
}

void VAVADID_GAME_MANAGER::fFinishStartComics()
{
    const float fade = VAVADID_CONSTS::fGetConsts()->comics_fadein_speed;
    if (m_comic_pages[0])
        kcGAME->fReleaseImage(m_comic_pages[0]->fGetTexture());
    for (std::unique_ptr<KEL::KC_SPRITE>& page : m_comic_pages)
        page.reset();
    m_pending_state = SCREEN_PACKS;
    m_black_fade.fStart(m_black_mask.get(), fade, false);
    if (m_profile)
    {
        m_profile->seen_start_comics = true;
        m_profile->fSavePlayer(m_players_file);
    }
    // Entering the packs from here recomputes the pack ranks with pack opening.
    fChangeScreen();
}

void VAVADID_GAME_MANAGER::fUpdateStartComics()
{
    if (m_black_fade.running)
        return;
    const float fade = VAVADID_CONSTS::fGetConsts()->comics_fadein_speed;
    KEL::KC_SPRITE* nextSprite = m_next_button ? m_next_button->fGetSprite() : nullptr;
    if (m_comics_phase == 1)
    {
        if (fIsTransparent(m_black_mask.get()))
        {
            // One element at a time, the button last: the pages are always seen before it can be used.
            for (KEL::KC_SPRITE* element :
                 {m_comic_pages[0].get(), m_comic_pages[1].get(), m_comic_pages[2].get(), nextSprite})
                if (fIsTransparent(element))
                {
                    m_black_fade.fStart(element, fade, true);
                    break;
                }
        }
        if (fIsOpaque(m_black_mask.get()))
            m_comics_phase = 2;
    }
    if (m_comics_phase == 2 && fIsOpaque(m_black_mask.get()))
    {
        fFinishStartComics();
        return;
    }
    if (SCREEN_HELPERS::fClicked(m_next_button) && fIsOpaque(nextSprite))
    {
        fPlay("button_click.ogg");
        if (m_comics_phase > 1)
            ++m_comics_phase;
        m_black_fade.fStart(m_black_mask.get(), fade, true);
    }
}

void VAVADID_GAME_MANAGER::fDrawStartComics()
{
    if (m_comics_phase == 1)
    {
        fDrawSprite(m_comic_pages[0].get());
        fDrawSprite(m_comic_pages[1].get());
        if (m_comics_text_sprite && m_comic_pages[1])
        {
            // The greeting fades with the page it is printed on.
            m_comics_text_sprite->fSetColor(KEL::KC_COLOR(m_comic_pages[1]->fGetColor(0)));
            m_comics_text_sprite->fDraw();
        }
        fDrawSprite(m_comic_pages[2].get());
    }
    else
        fDrawSprite(m_comic_pages[0].get());
    if (m_next_button)
        m_next_button->fDraw();
    fDrawSprite(m_black_mask.get());
}

void VAVADID_GAME_MANAGER::fBuildEndComics()
{
    const int W = fWidth(), H = fHeight();
    m_comic_pages[0].reset();
    m_comic_pages[0] = fMakeCentredSprite("Comic_finish.jpg");
    if (!m_next_button)
    {
        // Made here only when no screen made it before: it goes where the comics keep it.
        m_next_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(kcGAME->fLoadImage("nextbtn.png"), nullptr,
                                                                KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0.0f, 0.0f);
        m_next_button->fSetPosition(static_cast<float>(W - kcLAYOUT.next_margin_x),
                                    static_cast<float>(H - kcLAYOUT.next_margin_y));
    }
    m_pending_state = SCREEN_END_COMICS;
    fLoadEndComicsParticles();
}

void VAVADID_GAME_MANAGER::fUpdateEndComics()
{
    fUpdateEndComicsParticles();
    if (m_pending_state == SCREEN_PACKS)
    {
        // The screen turns black first, then the packs screen comes out of the black.
        if (m_black_fade.running && m_black_fade.sprite == m_black_mask.get())
            return;
        m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, false);
        fChangeScreen();
        return;
    }
    if (SCREEN_HELPERS::fClicked(m_next_button))
    {
        fPlay("button_click.ogg");
        m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, true);
        m_pending_state = SCREEN_PACKS;
        if (m_profile)
        {
            m_profile->seen_end_comics = true;
            m_profile->fSavePlayer(m_players_file);
        }
    }
}

void VAVADID_GAME_MANAGER::fDrawEndComics()
{
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    fDrawSprite(m_comic_pages[0].get());
    fDrawEndComicsParticles();
    if (m_next_button)
        m_next_button->fDraw();
    if (m_font_bold && m_font_regular)
    {
        m_font_bold->fSetColor(KEL::KC_COLOR(consts->player_name));
        m_font_regular->fSetColor(KEL::KC_COLOR(consts->text));
        m_font_bold->fSetAlign(KEL::KC_FONT::ALIGN_CENTRE);
        // At most NAME_FIT::MOST_SHOWN characters of the name are measured, however long it is.
        const std::wstring& text = m_strings.m_texts[LOCALISED_TEXTS::TEXT_END_COMICS_PLAYER];
        const KEL::KC_FONT* font = m_font_bold.get();
        const GREETING_FIT::MEASURE measure = [font](const std::wstring& part)
        { return font->fWideTextWidth(part.c_str()); };
        const int room = fWidth() - 2 * kcLAYOUT.end_name_margin - measure(fWithName(text, std::wstring()));
        const std::wstring line =
            fWithName(text, NAME_FIT::fFit(m_profile ? m_profile->name : std::wstring(), measure, room));
        m_font_bold->fPrintWide(fWidth() / 2, kcLAYOUT.end_name_y, L"%ls", line.c_str());
    }
    fDrawSprite(m_black_mask.get());
}
