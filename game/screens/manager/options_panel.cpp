// The options panel: the two volume sliders, the full-screen and game-cursor
// toggles, the tile-set carousel and the credits button on one sheet that
// slides down over the current screen; and the application of a profile's
// settings to the sound, the music, the cursor and the display. A volume is
// heard as soon as its knob is let go; everything is stored (and full screen,
// cursor and tile set take effect) when the panel closes with Ok, Enter or
// Escape alike.
#include "game/screens/vavadid_game_manager.h"

#include <algorithm>
#include <cwctype>

#include <pugixml.hpp>

#include "engine/core/kc_input.h"
#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_glyph.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_render_device.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_sprite_toggle.h"
#include "engine/service/kc_game.h"
#include "game/board/tile_set.h"
#include "game/data/game_globals.h"
#include "game/data/music_player.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/game_slider.h"
#include "game/screens/options_rules.h"
#include "game/screens/screen_helpers.h"

namespace
{
using SCREEN_HELPERS::fClicked;
using SCREEN_HELPERS::fKeyReleased;
using SCREEN_HELPERS::fMoveY;
using SCREEN_HELPERS::fPlay;

// Builds, runs and draws the options sheet and the credits sheet stacked over it, and pushes a
// profile's settings out to the sound table, the music player, the cursor, the display mode and
// the tile-set carousel. fBuildOptionsPanel makes every part and registers them with
// m_options_parts, so a single offset moves the whole sheet. After that, fOpenOptions,
// fUpdateOptions and fCloseOptions drive m_menu_slide and the dark fade. While the credits are
// open they borrow the same m_menu_slide, and fUpdateOptions passes each frame to fUpdateCredits.
// fCloseOptions writes the controls into the profile, saves it, and then calls fApplySettings,
// which also brings the controls back in line with what was stored.
constexpr float kcSLIDE_OFFSET = static_cast<float>(VAVADID_CONSTS::SLIDE_OFFSET);
constexpr float kcTILESET_SCALE = TILESET_CAROUSEL::NEIGHBOUR_SCALE;
constexpr float kcCREDITS_LABEL_DX = 14.0f; // the credits label right of the button's icon

// Makes a button from a loaded image with the given hit shape, created at the origin and then
// moved to (x, y). The second constructor argument is always null here.
std::unique_ptr<KEL::KC_SPRITE_BUTTON> fMakeButton(const char* image, int shape, float x, float y)
{
    auto button =
        std::make_unique<KEL::KC_SPRITE_BUTTON>(kcGAME->fLoadImage(image), nullptr, shape, 0.0f, 0.0f);
    button->fSetPosition(x, y);
    return button;
}

// The picture that stands for the tile set in the carousel. Asked for by no name, the loader could only
// say that nothing has no name: the file that names none is told of instead, and the renderer's default
// texture keeps the set's place in the carousel.
KEL::KC_TEXTURE* fTileSetPicture(const pugi::xml_node& set, size_t number)
{
    // pugixml gives an empty string for a missing attribute, so the test below covers both an
    // absent and an empty options_btn.
    const char* picture = set.attribute("options_btn").as_string();
    if (*picture)
        return kcGAME->fLoadImage(picture);
    // The number passed in is one-based: the caller gives the count of pictures already loaded
    // plus one.
    KEL::KC_GAME::fTellUnusable(TILE_SET::FILE_NAME,
                                "Its tile set number " + std::to_string(number) +
                                    " names no picture for the options panel (options_btn).");
    return kcGAME_RENDERER ? kcGAME_RENDERER->fGetDefaultTexture() : nullptr;
}

// Makes a toggle from one loaded image and places it at (x, y).
std::unique_ptr<KEL::KC_SPRITE_TOGGLE> fMakeToggle(const char* image, float x, float y)
{
    auto toggle = std::make_unique<KEL::KC_SPRITE_TOGGLE>(kcGAME->fLoadImage(image));
    toggle->fSetPosition(x, y);
    return toggle;
}

// A null toggle is skipped, so fApplySettings can run before the panel is built.
void fSetChecked(KEL::KC_SPRITE_TOGGLE* toggle, bool checked)
{
    if (toggle)
        toggle->fSetState(checked ? KEL::KC_SPRITE_TOGGLE::STATE_CHECKED
                                  : KEL::KC_SPRITE_TOGGLE::STATE_UNCHECKED);
}

// A missing toggle reads as unchecked, so closing without one stores false.
bool fIsChecked(const KEL::KC_SPRITE_TOGGLE* toggle)
{
    return toggle && toggle->fIsChecked();
}

// The text goes in as the argument of a fixed "%ls", so a '%' in a translated string is printed as
// it stands. The coordinates are cut to whole pixels.
void fPrintLiteral(KEL::KC_FONT* font, float x, float y, const std::wstring& text)
{
    if (font)
        font->fPrintWide(static_cast<int>(x), static_cast<int>(y), L"%ls",
                         text.c_str()); // data, never a format
}

// Fonts are shared by every screen: the panel gives back the colours it borrowed.
class FONT_COLOURS_KEPT
{
  public:
    // Records the current colour of each non-null font; null entries are dropped, so the
    // destructor never touches them.
    explicit FONT_COLOURS_KEPT(std::initializer_list<KEL::KC_FONT*> fonts)
    {
        for (KEL::KC_FONT* font : fonts)
            if (font)
                m_kept.push_back({font, font->fGetColor()});
    }
    // Runs when the drawing method returns and puts every recorded colour back. Alignment is not
    // recorded, so callers reset it by hand.
    ~FONT_COLOURS_KEPT()
    {
        for (const auto& [font, colour] : m_kept)
            font->fSetColor(colour);
    }
    // Copying is forbidden, so each recorded colour is restored by exactly one destructor.
    FONT_COLOURS_KEPT(const FONT_COLOURS_KEPT&) = delete;
    FONT_COLOURS_KEPT& operator=(const FONT_COLOURS_KEPT&) = delete;

  private:
    // Each font paired with the colour it had when the guard was made.
    std::vector<std::pair<KEL::KC_FONT*, KEL::KC_COLOR>> m_kept;
};

// The least clear space between the glyphs of two lines of the credits.
constexpr int kcCREDITS_LINE_GAP = 8;

// The rows the glyphs of a printed line cover, counted from the point it is printed at: the
// font's raise of centred text and each glyph's own offset and height, so an outlined font's
// outline counts too. Blanks cover nothing.
struct GLYPH_ROWS
{
    // The highest covered row relative to the print point; it may be negative when glyphs rise
    // above it.
    int top = 0;
    // One past the lowest covered row relative to the print point. Both fields stay 0 when the
    // text has no visible glyph.
    int bottom = 0;
};

// Walks the text from (0, 0) with the font's own layout. The callback returns each glyph's width
// as the advance, and a code point the font has no glyph for advances by 0.
GLYPH_ROWS fGlyphRows(const KEL::KC_FONT& font, const std::wstring& text)
{
    GLYPH_ROWS rows;
    bool any = false;
    font.fWalkWideText(0, 0, text.c_str(),
                       [&](int32_t code, int, int y)
                       {
                           // The y handed to the callback already includes the font's raise, so
                           // adding the glyph's offset gives its top row.
                           const KEL::KC_GLYPH* glyph = font.fFindGlyph(code);
                           if (!glyph)
                               return 0;
                           // Blanks still advance the pen, but their boxes would widen the rows,
                           // so they are left out.
                           if (!std::iswspace(static_cast<wint_t>(code)))
                           {
                               const int top = y + glyph->m_y_offset;
                               // The first visible glyph sets both bounds outright; later ones
                               // only widen them. For example, tops of -18 and -22 with heights 20
                               // and 26 give top -22 and bottom 4.
                               rows.top = any ? std::min(rows.top, top) : top;
                               rows.bottom =
                                   any ? std::max(rows.bottom, top + glyph->m_height) : top + glyph->m_height;
                               any = true;
                           }
                           return glyph->m_width;
                       });
    return rows;
}
} // namespace

// Builds the whole options sheet centred and then shifts it away by the slide offset. It loads the
// tile-set pictures from the tile-set file and puts the carousel on the profile's stored set.
void VAVADID_GAME_MANAGER::fBuildOptionsPanel()
{
    // A second build replaces the first panel: each part as it is made again.
    const float W2 = static_cast<float>(fWidth() / 2), H2 = static_cast<float>(fHeight() / 2);
    // Every other part is placed relative to this back sprite's centre (px, py) or to the screen's
    // centre (W2, H2).
    m_options_back = fMakeCentredSprite("OptionsPanel_back.png");
    const float px = m_options_back->fGetPosition().x, py = m_options_back->fGetPosition().y;
    m_options_ok = fMakeButton("Ok_middle.png", KEL::KC_HIT_SHAPE::KIND_CIRCLE, px, py + 256.0f);
    // Registered before the slider and toggle images are loaded, so those plain file names can be
    // found in the options folder.
    kcGAME->fAddPlainRepository("data/surfaces/options");
    // Without a profile both sliders start at zero.
    const float soundVolume = m_profile ? m_profile->sound_volume : 0.0f;
    const float musicVolume = m_profile ? m_profile->music_volume : 0.0f;
    m_sound_slider = std::make_unique<GAME_SLIDER>(kcGAME->fLoadImage("sound_slider.png"),
                                                   kcGAME->fLoadImage("Runner_button.png"));
    m_sound_slider->fInitRange();
    m_sound_slider->fSetPosition(W2 + 35.0f, H2 - 165.0f);
    // Profile volumes are fractions and the slider works in percent: 0.5 becomes 50.
    m_sound_slider->fSetValue(soundVolume * 100.0f);
    m_music_slider = std::make_unique<GAME_SLIDER>(kcGAME->fLoadImage("sound_slider.png"),
                                                   kcGAME->fLoadImage("Runner_button.png"));
    m_music_slider->fInitRange();
    m_music_slider->fSetPosition(W2 + 35.0f, H2 - 105.0f);
    m_music_slider->fSetValue(musicVolume * 100.0f);
    m_credits_button =
        fMakeButton("Credits_button.png", KEL::KC_HIT_SHAPE::KIND_RECTANGLE, px + 125.0f, py + 175.0f);
    m_fullscreen_toggle = fMakeToggle("Options_button.png", W2 + 126.0f, H2 - 45.0f);
    m_cursor_toggle = fMakeToggle("Options_button.png", W2 + 126.0f, H2 + 5.0f);
    m_tileset_left =
        fMakeButton("LeftPoint_smoll.png", KEL::KC_HIT_SHAPE::KIND_CIRCLE, W2 - 180.0f, H2 + 105.0f);
    m_tileset_right =
        fMakeButton("RightPoint_smoll.png", KEL::KC_HIT_SHAPE::KIND_CIRCLE, W2 + 180.0f, H2 + 105.0f);

    // The file may fail to load; the carousel is then built with zero sets and every later
    // tile-set step is skipped.
    const pugi::xml_document* tiles = kcGAME->fLoadXmlDoc(TILE_SET::FILE_NAME);
    m_tileset_images.clear();
    if (tiles)
        for (pugi::xml_node set : tiles->child("tiles").children())
            if (set.type() == pugi::node_element)
            {
                auto image = std::make_unique<KEL::KC_SPRITE>(
                    fTileSetPicture(set, m_tileset_images.size() + 1), nullptr);
                // Each picture starts at neighbour scale; fSelectTileSet then gives each sprite
                // the scale of its carousel place.
                image->fSetScale(kcTILESET_SCALE, kcTILESET_SCALE, 1.0f);
                m_tileset_images.push_back(std::move(image));
            }
    // Rebuilt for the new number of pictures, so a second build never keeps places for sets that
    // are gone.
    m_tileset_carousel = TILESET_CAROUSEL(m_tileset_images.size());
    // A stored set that no picture stands for is never used as an index: the first set stands in.
    m_tileset_index = OPTIONS_RULES::fTileSetIndex(m_profile ? m_profile->tileset : std::string(),
                                                   static_cast<int32_t>(m_tileset_images.size()));
    // Places every picture around the centre between the two arrows.
    fSelectTileSet(m_tileset_index);

    // Registration must come before the shift below, because the shift goes through
    // m_options_parts.
    fHoldOptionsParts();
    // The sheet is moved by kcSLIDE_OFFSET as a whole. fOpenOptions later slides it from wherever
    // the back sprite ends up.
    m_options_parts.fMoveBy(kcSLIDE_OFFSET);
    // A fresh panel has not asked the board to fly out.
    m_tileset_changed = false;
}

// Centres the carousel between the two arrow buttons and selects the given set there. Both the
// arrows and fApplySettings go through here.
void VAVADID_GAME_MANAGER::fSelectTileSet(int32_t index)
{
    // Without sets there is no carousel: nothing to select, nothing to show.
    if (m_tileset_carousel.fIsEmpty() || !m_tileset_left || !m_tileset_right)
        return;
    // The midpoint of the arrows is truncated to a whole pixel: arrows at 460 and 821 give 640.
    const float centreX = static_cast<float>(
        static_cast<int>((m_tileset_left->fGetPosition().x + m_tileset_right->fGetPosition().x) / 2.0f));
    const float centreY = static_cast<float>(static_cast<int>(m_tileset_left->fGetPosition().y));
    // The carousel receives the raw request, which for an arrow can be one past either end.
    m_tileset_carousel.fSelect(index, centreX, centreY);
    // The index is read back rather than taken from the request, so m_tileset_index always holds
    // the carousel's choice, including after a step past an end.
    m_tileset_index = m_tileset_carousel.fIndex();
    fPlaceTileSetImages();
}

// Copies each carousel place onto its picture. It runs after every selection and every slide step,
// so the sprites never lag the carousel.
void VAVADID_GAME_MANAGER::fPlaceTileSetImages()
{
    for (size_t i = 0; i < m_tileset_images.size(); ++i)
    {
        const TILESET_CAROUSEL::PLACE& place = m_tileset_carousel.fPlace(static_cast<int32_t>(i));
        m_tileset_images[i]->fSetXY(place.x, place.y);
        m_tileset_images[i]->fSetScale(place.scale, place.scale, 1.0f);
    }
}

// The back sprite is held first and the other parts are added after it, so m_options_parts moves
// them all by the same dy.
void VAVADID_GAME_MANAGER::fHoldOptionsParts()
{
    m_options_parts.fHold(m_options_back);
    m_options_parts.fAdd(m_options_ok);
    m_options_parts.fAdd(m_credits_button);
    m_options_parts.fAdd(m_fullscreen_toggle);
    m_options_parts.fAdd(m_cursor_toggle);
    // The sliders and the carousel are not sprites the sheet can move directly, so this callback
    // moves them by the same dy and then re-places the tile-set pictures.
    m_options_parts.fAdd(
        [this](float dy)
        {
            for (GAME_SLIDER* slider : {m_sound_slider.get(), m_music_slider.get()})
                if (slider)
                    slider->fSetPosition(slider->fGetX(), slider->fGetY() + dy);
            m_tileset_carousel.fMoveBy(dy);
            fPlaceTileSetImages();
        });
    m_options_parts.fAdd(m_tileset_left);
    m_options_parts.fAdd(m_tileset_right);
}

// Does nothing before the panel is built. Otherwise it slides the back from its current y to the
// screen's middle and fades the dark mask in over the same time.
void VAVADID_GAME_MANAGER::fOpenOptions()
{
    if (!m_options_back)
        return;
    m_menu_slide.fStart(m_options_back->fGetPosition().y, static_cast<float>(fHeight() / 2),
                        g_fade_in_out_time);
    m_black_fade.fStart(m_dark_mask.get(), g_fade_in_out_time, true);
    // Set at once, so drawing starts with the slide.
    m_options_open = true;
}

// The per-frame step of the options sheet. Input is read only once the slide has finished and the
// sheet stands open.
void VAVADID_GAME_MANAGER::fUpdateOptions()
{
    if (!m_options_back)
    {
        m_options_open = false; // never built: nothing to show or to store
        return;
    }
    // While the credits are open they own m_menu_slide and the input, so the options sheet neither
    // steps nor reacts.
    if (m_credits_open)
    {
        fUpdateCredits();
        return;
    }
    const SLIDING_PANEL::PHASE phase = m_options_parts.fStep(m_menu_slide);
    // Clicks are ignored while the sheet is still moving.
    if (phase == SLIDING_PANEL::SLIDING)
        return;
    if (phase == SLIDING_PANEL::CLOSED)
    {
        // Closed: the slide belongs to the shelf again, so a late key may not close the panel anew.
        m_options_open = false;
        return;
    }
    // Ok (and, per the panel's own rule, Enter or Escape) stores and closes. Because of the
    // return, no control is updated on that frame.
    if (SLIDING_PANEL::fConfirmed(m_options_ok.get()))
    {
        fCloseOptions();
        return;
    }
    fUpdateOptionControls();
}

// Stores every control into the profile, saves it, applies it, and starts the fade and slide back
// to kcSLIDE_OFFSET.
void VAVADID_GAME_MANAGER::fCloseOptions()
{
    fPlay("button_click.ogg");
    if (m_profile)
    {
        const int32_t setsCount = static_cast<int32_t>(m_tileset_images.size());
        // The set the profile held before this close. It must be read before the name is
        // overwritten below, or the change test would always see no change.
        const int32_t storedIndex = OPTIONS_RULES::fTileSetIndex(m_profile->tileset, setsCount);
        // Without sets the stored choice stays as it was.
        if (m_tileset_index >= 0)
            m_profile->tileset = OPTIONS_RULES::fTileSetName(m_tileset_index);
        m_profile->custom_cursor = fIsChecked(m_cursor_toggle.get());
        // The board is asked to fly out only during play, with a board present and a set that
        // really differs. m_tileset_changed tells the manager that the new set is pending.
        if (m_state == SCREEN_PLAYING && m_board && m_tileset_index >= 0 && m_tileset_index != storedIndex)
        {
            m_board->fStartFlyOut();
            m_tileset_changed = true;
        }
        if (m_sound_slider)
            m_profile->sound_volume = OPTIONS_RULES::fStoredVolume(m_sound_slider->fGetValue());
        if (m_music_slider)
            m_profile->music_volume = OPTIONS_RULES::fStoredVolume(m_music_slider->fGetValue());
        m_profile->full_screen = fIsChecked(m_fullscreen_toggle.get());
        // Saved before fApplySettings, so the file already holds what is about to take effect.
        m_profile->fSavePlayer(m_players_file);
    }
    // Called even without a profile; it then returns at once.
    fApplySettings();
    m_black_fade.fStart(m_dark_mask.get(), g_fade_in_out_time, false);
    m_menu_slide.fStart(m_options_back->fGetPosition().y, kcSLIDE_OFFSET, g_fade_in_out_time);
}

// Handles one frame of input on the open sheet: slider previews, the credits button, both toggles
// and the two carousel arrows.
void VAVADID_GAME_MANAGER::fUpdateOptionControls()
{
    // A return of 1 from the slider's update is the case that triggers the preview, matching the
    // file's rule that a volume is heard once its knob is let go.
    if (m_sound_slider && m_sound_slider->fUpdate() == 1)
    {
        // Heard at once as a preview; stored only when the panel closes.
        if (g_sound_table)
            g_sound_table->fSetVolume(OPTIONS_RULES::fPreviewVolume(m_sound_slider->fGetValue()));
        fPlay("button_click.ogg");
    }
    // Music is previewed only when the game's MUSIC constant is set and a player exists. No click
    // sound is played, since the music itself is heard.
    if (m_music_slider && m_music_slider->fUpdate() == 1 && VAVADID_CONSTS::fGetConsts()->MUSIC &&
        g_music_player)
        g_music_player->fSetVolume(OPTIONS_RULES::fPreviewVolume(m_music_slider->fGetValue()));
    if (fClicked(m_credits_button))
    {
        fOpenCredits();
        // Returning here leaves the toggles and arrows unread on the frame the credits open.
        return;
    }
    // The toggles change their own state when clicked; here they only get the click sound. The new
    // state is read when the panel closes.
    for (KEL::KC_SPRITE_TOGGLE* toggle : {m_cursor_toggle.get(), m_fullscreen_toggle.get()})
        if (toggle && toggle->fUpdate() == KEL::KC_RESULT_CLICKED)
            fPlay("button_click.ogg");
    // The else keeps two clicks in one frame from cancelling each other; the right arrow is
    // checked first.
    if (fClicked(m_tileset_right))
        fSelectTileSet(m_tileset_index + 1);
    else if (fClicked(m_tileset_left))
        fSelectTileSet(m_tileset_index - 1);
}

// Opens the credits sheet over the options panel, building its back and Ok button on first use.
void VAVADID_GAME_MANAGER::fOpenCredits()
{
    fPlay("button_click.ogg");
    const float W2 = static_cast<float>(fWidth() / 2);
    if (!m_credits_back)
        m_credits_back = fMakeSprite("Credits_back.png");
    // The back is put back at the slide offset on every open, so the slide always starts from the
    // same place.
    m_credits_back->fSetXY(W2, kcSLIDE_OFFSET);
    if (!m_credits_ok)
        m_credits_ok = fMakeButton("Ok_middle.png", KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0.0f, 0.0f);
    // The Ok button is placed relative to the back: 420 left of its centre and 290 below it.
    m_credits_ok->fSetPosition(m_credits_back->fGetPosition().x - 420.0f,
                               m_credits_back->fGetPosition().y + 290.0f);
    // m_credits_parts takes the back and the button, so fUpdateCredits moves both with one slide
    // value.
    m_credits_parts.fHold(m_credits_back);
    m_credits_parts.fAdd(m_credits_ok);
    // This reuses m_menu_slide. That only works because fUpdateOptions stops stepping the options
    // parts while m_credits_open is true.
    m_menu_slide.fStart(m_credits_back->fGetPosition().y, static_cast<float>(fHeight() / 2),
                        g_fade_in_out_time);
    // The credits fade the black mask, not the dark one the options sheet uses.
    m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, true);
    m_credits_open = true;
}

// The credits counterpart of fUpdateOptions: it waits while sliding, hands control back once
// closed, and reacts to Ok only when the sheet stands open.
void VAVADID_GAME_MANAGER::fUpdateCredits()
{
    const SLIDING_PANEL::PHASE phase = m_credits_parts.fStep(m_menu_slide);
    if (phase == SLIDING_PANEL::SLIDING)
        return;
    if (phase == SLIDING_PANEL::CLOSED)
    {
        // From the next frame fUpdateOptions runs its own sheet again.
        m_credits_open = false;
        return;
    }
    if (SLIDING_PANEL::fConfirmed(m_credits_ok.get()))
        fPutMenuPanelAway(*m_credits_back);
}

// Sends a menu sheet back to kcSLIDE_OFFSET and fades the black mask out. The credits sheet uses
// it when its Ok is confirmed.
void VAVADID_GAME_MANAGER::fPutMenuPanelAway(const KEL::KC_SPRITE& panel)
{
    fPlay("button_click.ogg");
    m_menu_slide.fStart(panel.fGetPosition().y, kcSLIDE_OFFSET, g_fade_in_out_time);
    m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, false);
}

// Applies the profile's cursor, volumes, display mode, letterbox bars and tile set, and sets the
// matching controls to the same values. It works whether or not the panel has been built.
void VAVADID_GAME_MANAGER::fApplySettings()
{
    if (!m_profile)
        return;
    if (m_profile->custom_cursor)
        kcGAME->fHideCursor(); // the manager draws the game's own cursor
    else
        kcGAME->fShowCursor();
    fSetChecked(m_cursor_toggle.get(), m_profile->custom_cursor);

    if (g_sound_table)
        g_sound_table->fSetVolume(m_profile->sound_volume);
    if (m_sound_slider)
        m_sound_slider->fSetValue(OPTIONS_RULES::fShownPercent(m_profile->sound_volume));
    if (VAVADID_CONSTS::fGetConsts()->MUSIC && g_music_player)
        g_music_player->fSetVolume(m_profile->music_volume);
    if (m_music_slider)
        m_music_slider->fSetValue(OPTIONS_RULES::fShownPercent(m_profile->music_volume));

    // Letterboxing is switched on no matter which display mode is stored.
    kcGAME->m_letterbox = true;
    // The screen size is read before any display-mode switch below, and that same value is used
    // for the cursor and the bars.
    const KEL::KC_POINT desktop = kcGAME->m_screen_size;
    // The mode is set only when it differs from the renderer's current one, so applying the same
    // settings twice does not switch again.
    if (kcGAME_RENDERER && kcGAME_RENDERER->fIsFullscreen() != m_profile->full_screen)
    {
        kcGAME->fSetDisplayMode(fWidth(), fHeight(), m_profile->full_screen);
        // Entering full screen puts the cursor at the middle of the screen: 1920 by 1080 gives
        // (960, 540).
        if (m_profile->full_screen)
            kcGAME->fSetCursorPosition(static_cast<float>(desktop.x / 2), static_cast<float>(desktop.y / 2));
    }
    fSetChecked(m_fullscreen_toggle.get(), m_profile->full_screen);
    if (m_profile->full_screen)
    {
        // The bars are recomputed only for full screen; in a window the last values are kept.
        const OPTIONS_RULES::BARS bars =
            OPTIONS_RULES::fLetterboxBars(desktop, KEL::KC_POINT(fWidth(), fHeight()));
        m_side_bars = bars.side;
        m_top_bottom_bars = bars.top_bottom;
    }

    // Another player's settings bring that player's tile set into the carousel.
    if (!m_tileset_carousel.fIsEmpty())
        fSelectTileSet(OPTIONS_RULES::fTileSetIndex(m_profile->tileset, m_tileset_carousel.fCount()));
}

// Draws the dark mask, the sheet and its controls, the carousel, the labels, and, on top, the
// credits sheet when it is open.
void VAVADID_GAME_MANAGER::fDrawOptions()
{
    if (!m_options_open || !m_options_back)
        return;
    auto draw = [](auto* item)
    {
        if (item)
            item->fDraw();
    };
    draw(m_dark_mask.get());
    draw(m_options_back.get());
    draw(m_options_ok.get());
    draw(m_sound_slider.get());
    draw(m_music_slider.get());
    draw(m_credits_button.get());
    draw(m_cursor_toggle.get());
    draw(m_fullscreen_toggle.get());
    if (!m_tileset_carousel.fIsEmpty())
    {
        // The selected set last: its neighbours stand close enough to overlap it.
        for (size_t i = 0; i < m_tileset_images.size(); ++i)
            if (static_cast<int32_t>(i) != m_tileset_index)
                m_tileset_images[i]->fDraw();
        if (m_tileset_index >= 0 && m_tileset_index < static_cast<int32_t>(m_tileset_images.size()))
            m_tileset_images[static_cast<size_t>(m_tileset_index)]->fDraw();
        // The arrows are drawn after the pictures so a neighbour picture never covers them;
        // without sets they are not drawn at all.
        draw(m_tileset_right.get());
        draw(m_tileset_left.get());
    }
    fDrawOptionTexts();
    if (m_credits_open)
        fDrawCredits();
}

// Prints the title, the control labels, the carousel heading and the credits label at positions
// taken from the sheet's controls, so the text moves with the slide. It expects m_options_back to
// exist, which fDrawOptions checks first.
void VAVADID_GAME_MANAGER::fDrawOptionTexts()
{
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    // The colours of the regular and bold fonts are restored when this method returns. The big
    // font's colour is not, and stays as set here.
    FONT_COLOURS_KEPT kept{m_font_regular.get(), m_font_bold.get()};
    const float px = m_options_back->fGetPosition().x, py = m_options_back->fGetPosition().y;
    if (KEL::KC_FONT* title = m_font_big.get())
    {
        title->fSetColor(KEL::KC_COLOR(consts->w_title));
        title->fSetAlign(0);
        fPrintLiteral(title, px, py - 229.0f, m_strings.fText("options"));
    }
    if (KEL::KC_FONT* font = m_font_regular.get())
    {
        font->fSetColor(KEL::KC_COLOR(consts->text));
        // The labels use align 1 from a fixed x 160 left of the screen's centre, each at its
        // control's current y. The font is set back to 0 afterwards.
        font->fSetAlign(1);
        const float x = static_cast<float>(fWidth() / 2 - 160);
        if (m_sound_slider)
            fPrintLiteral(font, x, m_sound_slider->fGetY(), m_strings.fText("sound"));
        if (m_music_slider)
            fPrintLiteral(font, x, m_music_slider->fGetY(), m_strings.fText("music"));
        if (m_fullscreen_toggle)
            fPrintLiteral(font, x, m_fullscreen_toggle->fGetPosition().y, m_strings.fText("fullscr"));
        if (m_cursor_toggle)
            fPrintLiteral(font, x, m_cursor_toggle->fGetPosition().y, m_strings.fText("customcursor"));
        font->fSetAlign(0);
    }
    if (KEL::KC_FONT* font = m_font_bold.get())
    {
        font->fSetAlign(0);
        // The heading appears only when there is a carousel to head.
        if (!m_tileset_carousel.fIsEmpty())
        {
            // The heading stands on the paper, not on a band: it takes the paper's ink.
            font->fSetColor(KEL::KC_COLOR(consts->text));
            fPrintLiteral(font, px, py + 50.0f, m_strings.fText("fronts"));
        }
        if (m_credits_button)
        {
            font->fSetColor(KEL::KC_COLOR(consts->buttons));
            const KEL::KC_VECTOR2 at = m_credits_button->fGetPosition();
            // Beside the button's scroll icon, which takes its left end.
            fPrintLiteral(font, at.x + kcCREDITS_LABEL_DX, at.y + 5.0f, m_strings.fText("credits"));
        }
    }
}

// Draws the black mask, the credits back and its Ok, then the credits lines from top to bottom,
// with each line pushed down as far as it needs to clear the one before.
void VAVADID_GAME_MANAGER::fDrawCredits()
{
    if (m_black_mask)
        m_black_mask->fDraw();
    if (m_credits_back)
        m_credits_back->fDraw();
    if (m_credits_ok)
        m_credits_ok->fDraw();
    // The text needs the back and all three fonts.
    if (!m_credits_back || !m_font_regular || !m_font_bold || !m_font_stroke)
        return;
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    // The three shared fonts get their own colours back when this method returns.
    FONT_COLOURS_KEPT kept{m_font_regular.get(), m_font_bold.get(), m_font_stroke.get()};
    for (KEL::KC_FONT* font : {m_font_regular.get(), m_font_bold.get(), m_font_stroke.get()})
        font->fSetAlign(0);
    m_font_stroke->fSetColor(KEL::KC_COLOR(consts->text));
    m_font_regular->fSetColor(KEL::KC_COLOR(consts->text));
    m_font_bold->fSetColor(KEL::KC_COLOR(consts->text));
    const float x = static_cast<float>(fWidth() / 2);
    // The first line's base is 25 below the back's top edge, before its own step is added.
    float y = m_credits_back->fGetPosition().y - m_credits_back->fGetHeight() / 2.0f + 25.0f;
    int32_t previous = 0;
    float previous_bottom = 0.0f;
    for (const CREDITS_LINE& line : m_strings.m_credits)
    {
        // Each line first steps down by its kind: 24 for kind 1 and 40 for the rest.
        y += line.kind == 1 ? 24.0f : 40.0f;
        // A line after a kind 2 line moves 7 further down, and a line after a kind 3 line moves 7
        // back up.
        if (previous == 2)
            y += 7.0f;
        else if (previous == 3)
            y -= 7.0f;
        // Kind 1 uses the regular font, kind 2 the bold font, and any other kind the outlined
        // font.
        KEL::KC_FONT* font = line.kind == 1   ? m_font_regular.get()
                             : line.kind == 2 ? m_font_bold.get()
                                              : m_font_stroke.get();
        // The steps suit the plain fonts; a taller one (the outlined name) gets the room it needs.
        const GLYPH_ROWS rows = fGlyphRows(*font, line.text);
        // The first line has no previous line to clear. After that, its glyph top must sit at
        // least the gap below the previous glyph bottom. For example, with previous_bottom 300 and
        // rows.top -20, y becomes at least 328, which puts the top at 308.
        if (previous != 0)
            y = std::max(y, previous_bottom + static_cast<float>(kcCREDITS_LINE_GAP - rows.top));
        fPrintLiteral(font, x, y, line.text);
        // The bottom is stored in screen rows, so the next line can be compared with it directly.
        previous_bottom = y + static_cast<float>(rows.bottom);
        previous = line.kind;
    }
}
