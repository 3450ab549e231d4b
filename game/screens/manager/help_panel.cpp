// The help panel: a four-page rule sheet that slides down over any screen.
// Page 1 explains matching with real sample tiles, page 2 the multiplier,
// the bonus tile and the special tile, page 3 the four kinds of extra task,
// page 4 the ability and bonus slots. Arrows turn the pages; the Ok button,
// Enter or Escape slide it away again. The page is kept between openings.
#include "game/screens/vavadid_game_manager.h"

#include <pugixml.hpp>

#include "engine/core/kc_result.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_texture.h"
#include "engine/resources/kc_string_table.h"
#include "engine/service/kc_game.h"
#include "game/board/face_code.h"
#include "game/board/tile_set.h"
#include "game/board/vavadid_chip.h"
#include "game/data/game_globals.h"
#include "game/data/player_profile.h"
#include "game/data/sound_table.h"
#include "game/data/vavadid_consts.h"
#include "game/screens/help_pages.h"
#include "game/screens/screen_helpers.h"

namespace
{
using SCREEN_HELPERS::fClicked;
using SCREEN_HELPERS::fKeyReleased;
using SCREEN_HELPERS::fPlay;

// The sheet's y while it is built and after it slides away; fOpenHelp slides it from there to the
// screen's middle.
constexpr float kcSLIDE_OFFSET = static_cast<float>(VAVADID_CONSTS::SLIDE_OFFSET);

// The pictures of the pages, by their index in m_help_pictures.
enum HELP_PICTURE : size_t
{
    // The order counts: the three tile bodies follow one another, so page 2 and fMakeHelpPictures
    // reach them as PICTURE_TILE_BODY + i, and the four task icons follow one another, so page 3
    // draws PICTURE_TIME + i for i from 0 to 3.
    PICTURE_MULTIPLIER = 0,
    PICTURE_TILE_BODY = 1,
    PICTURE_BONUS_BODY = 2,
    PICTURE_SPECIAL_BODY = 3,
    PICTURE_TILE_FACE = 4,
    PICTURE_TIME = 5,
    PICTURE_STEP = 6,
    PICTURE_SPECIAL = 7,
    PICTURE_MONEY = 8,
    PICTURE_SKILL_SLOT = 9,
    PICTURE_BONUS_SLOT = 10,
    PICTURE_SKILL = 11,
    PICTURE_BONUS = 12,
    // Not a picture: it sizes m_help_pictures, so every index above it has a slot.
    PICTURE_COUNT = 13,
};

struct HELP_LAYOUT
{
    float next_dx = 85.0f, previous_dx = -80.0f,
          arrows_up = 40.0f;                  // the arrows from the sheet's bottom centre
    float close_dx = 80.0f, close_up = 80.0f; // Ok from the sheet's bottom left corner
    float header_down = 150.0f;               // the header below the sheet's top edge
    float page_label_up = 40.0f;
    // The page label's room between the arrows (80 and 85 from the centre, about 21 in radius), clear of
    // both.
    int page_label_room = 104;
    // The multiplier picture is cell 32 of a 5 x 7 sheet, drawn 66 x 66.
    int multiplier_cell = 32, multiplier_columns = 5, multiplier_rows = 7, multiplier_size = 66;
    // Each slot picture is cell 1 of a one-row strip of five.
    int slot_columns = 5, slot_cell = 1;
};
constexpr HELP_LAYOUT kcLAYOUT;

// The faces of page 1's sample tiles, row by row: two equal pairs, the four seasons, the four flowers.
constexpr int32_t kcSAMPLE_FACES[] = {4, 14, 14, 4, 41, 40, 39, 38, 37, 36, 35, 34};
// The 12 sample faces make three rows of four; page 1 prints one text line beside each row's last
// tile, the tiles at indices 3, 7 and 11.
constexpr int kcSAMPLES_PER_ROW = 4;

// A button with a circular hit shape at the given point, its image loaded through the game
// service.
std::unique_ptr<KEL::KC_SPRITE_BUTTON> fMakeButton(const char* image, float x, float y)
{
    auto button = std::make_unique<KEL::KC_SPRITE_BUTTON>(kcGAME->fLoadImage(image), nullptr,
                                                          KEL::KC_HIT_SHAPE::KIND_CIRCLE, 0.0f, 0.0f);
    button->fSetPosition(x, y);
    return button;
}

// A picture of one cell of a sheet, at the given size, centred.
std::unique_ptr<KEL::KC_SPRITE> fCellPicture(KEL::KC_TEXTURE* image, int columns, int rows, int cell,
                                             int width, int height)
{
    // The size is set before the frame is chosen, and the hot spot is centred, so the picture is
    // drawn centred on the point given to fDrawPicture.
    auto picture = std::make_unique<KEL::KC_SPRITE>(image, nullptr);
    picture->fSetSize(width, height);
    picture->fSetFrame(columns, rows, cell);
    picture->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    return picture;
}

std::unique_ptr<KEL::KC_SPRITE> fWholePicture(const char* image)
{
    auto picture = std::make_unique<KEL::KC_SPRITE>(kcGAME->fLoadImage(image), nullptr);
    picture->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    return picture;
}

// A cell of a one-row strip, as wide as the strip divided by the columns: a 400 pixel strip of 5
// columns gives cells 80 wide.
std::unique_ptr<KEL::KC_SPRITE> fStripCell(const char* image, int columns, int cell)
{
    KEL::KC_TEXTURE* strip = kcGAME->fLoadImage(image);
    return fCellPicture(strip, columns, 1, cell, strip->m_width / columns, strip->m_height);
}

void fDrawPicture(KEL::KC_SPRITE* picture, float x, float y)
{
    // A missing picture is skipped, so a page draws its other parts anyway.
    if (picture)
        picture->fDrawAt(x, y, 0.0f, 1.0f, 1.0f);
}

} // namespace

// The buttons and tiles are placed from the sheet's position at its start y, then m_help_parts
// moves them with the sheet as it slides; the page goes back to the first one on every build,
// though opening alone keeps it.
void VAVADID_GAME_MANAGER::fBuildHelpPanel()
{
    const int W = fWidth();
    m_help_sheet = fMakeSprite("Credits_back.png");
    m_help_sheet->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_help_sheet->fSetXY(static_cast<float>(W / 2), kcSLIDE_OFFSET);
    const float sx = m_help_sheet->fGetPosition().x, sy = m_help_sheet->fGetPosition().y;
    const float sw = m_help_sheet->fGetWidth(), sh = m_help_sheet->fGetHeight();
    m_help_next =
        fMakeButton("RightPoint_smoll.png", sx + kcLAYOUT.next_dx, sy + sh / 2 - kcLAYOUT.arrows_up);
    m_help_prev =
        fMakeButton("LeftPoint_smoll.png", sx + kcLAYOUT.previous_dx, sy + sh / 2 - kcLAYOUT.arrows_up);
    m_help_close =
        fMakeButton("Ok_middle.png", sx - sw / 2 + kcLAYOUT.close_dx, sy + sh / 2 - kcLAYOUT.close_up);
    m_help_page = HELP_PAGES::FIRST_PAGE;
    // The pictures are made once and kept across builds; the tiles, made next, point at the face
    // picture, so it has to exist first.
    if (m_help_pictures.empty())
        fMakeHelpPictures();
    fSetHelpTexts();
    fMakeHelpTiles();
    m_help_parts.fHold(m_help_sheet);
    m_help_parts.fAdd(m_help_next);
    m_help_parts.fAdd(m_help_prev);
    m_help_parts.fAdd(m_help_close);
    // The tiles are not sprites the panel can hold, so this step moves each one by the slide's
    // step dy.
    m_help_parts.fAdd(
        [this](float dy)
        {
            for (const std::unique_ptr<VAVADID_CHIP>& tile : m_help_tiles)
                tile->fSetPosition(tile->fGetPosition().x, tile->fGetPosition().y + dy);
        });
}

void VAVADID_GAME_MANAGER::fMakeHelpPictures()
{
    // Without a profile the tile set is looked up by an empty name.
    KEL::KC_TEXTURE* atlas = TILE_SET::fLoadAtlas(m_profile ? m_profile->tileset : std::string());
    const TILE_SET& metrics = TILE_SET::fMetrics();
    m_help_pictures.clear();
    m_help_pictures.resize(PICTURE_COUNT);
    m_help_pictures[PICTURE_MULTIPLIER] = fCellPicture(
        kcGAME->fLoadImage("mult_back.png"), kcLAYOUT.multiplier_columns, kcLAYOUT.multiplier_rows,
        kcLAYOUT.multiplier_cell, kcLAYOUT.multiplier_size, kcLAYOUT.multiplier_size);
    const int32_t bodyCells[] = {FACE_CODE::CELL_BODY, FACE_CODE::CELL_BONUS_BODY,
                                 FACE_CODE::CELL_SPECIAL_BODY};
    // The three body cells go to consecutive slots from PICTURE_TILE_BODY, in the order of
    // bodyCells.
    for (size_t i = 0; i < 3; ++i)
        m_help_pictures[PICTURE_TILE_BODY + i] =
            fCellPicture(atlas, FACE_CODE::ATLAS_COLUMNS, FACE_CODE::ATLAS_ROWS, bodyCells[i],
                         metrics.fBodyWidth(), metrics.fBodyHeight());
    // The face picture's cell is chosen by each sample tile as it is drawn.
    m_help_pictures[PICTURE_TILE_FACE] =
        fCellPicture(atlas, FACE_CODE::ATLAS_COLUMNS, FACE_CODE::ATLAS_ROWS, 0,
                     atlas->m_width / FACE_CODE::ATLAS_COLUMNS, atlas->m_height / FACE_CODE::ATLAS_ROWS);
    m_help_pictures[PICTURE_TIME] = fWholePicture("Time_icon.png");
    m_help_pictures[PICTURE_STEP] = fWholePicture("Step_icon.png");
    m_help_pictures[PICTURE_SPECIAL] = fWholePicture("Special_icon.png");
    m_help_pictures[PICTURE_MONEY] = fWholePicture("Money_icon.png");
    m_help_pictures[PICTURE_SKILL_SLOT] =
        fStripCell("Skill_01_small.png", kcLAYOUT.slot_columns, kcLAYOUT.slot_cell);
    m_help_pictures[PICTURE_BONUS_SLOT] =
        fStripCell("Bonus_01_small.png", kcLAYOUT.slot_columns, kcLAYOUT.slot_cell);
    m_help_pictures[PICTURE_SKILL] = fWholePicture("Skill3_s.png");
    m_help_pictures[PICTURE_BONUS] = fWholePicture("Bonus1_2s.png");
}

void VAVADID_GAME_MANAGER::fMakeHelpTiles()
{
    m_help_tiles.clear();
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const float sizeX = static_cast<float>(metrics.sizeX), sizeY = static_cast<float>(metrics.sizeY);
    // The first tile stands three tile widths in from the sheet's left edge and two tile heights
    // above its centre; it uses fWidth() / 2 as the sheet's x, which is where fBuildHelpPanel puts
    // it.
    const float firstX = static_cast<float>(fWidth() / 2) - m_help_sheet->fGetWidth() / 2 + 3 * sizeX;
    const float firstY = m_help_sheet->fGetPosition().y - 2 * sizeY;
    for (size_t i = 0; i < std::size(kcSAMPLE_FACES); ++i)
    {
        // Tiles go left to right, four to a row, the rows two tile heights apart: tile 5 is in
        // column 1 of row 1, at firstX + sizeX, firstY + 2 * sizeY.
        const float x = firstX + sizeX * static_cast<float>(i % kcSAMPLES_PER_ROW);
        const float y = firstY + 2 * sizeY * static_cast<float>(i / kcSAMPLES_PER_ROW);
        // All the tiles share the one face picture; each sets its own face before it is drawn.
        auto tile = std::make_unique<VAVADID_CHIP>(m_help_pictures[PICTURE_TILE_FACE].get(),
                                                   KEL::KC_VECTOR2(x, y), 0, false, false);
        tile->fSetFace(kcSAMPLE_FACES[i]);
        m_help_tiles.push_back(std::move(tile));
    }
}

void VAVADID_GAME_MANAGER::fSetHelpTexts()
{
    // The page's header and lines come from its keys in the string table, and the label joins the
    // localised page word, the page and the last page, as in page 2 giving its word followed by 2/
    // and the last page.
    const HELP_PAGES::TEXT_KEYS& keys = HELP_PAGES::fTextKeys(m_help_page);
    m_help_header = LOCALISED_TEXTS::fLookUp(m_string_table.get(), keys.header);
    m_help_lines.clear();
    for (const char* key : keys.lines)
        m_help_lines.push_back(LOCALISED_TEXTS::fLookUp(m_string_table.get(), key));
    m_help_page_label = m_strings.m_texts[LOCALISED_TEXTS::TEXT_PAGE] + L" " + std::to_wstring(m_help_page) +
                        L"/" + std::to_wstring(HELP_PAGES::LAST_PAGE);
}

void VAVADID_GAME_MANAGER::fOpenHelp()
{
    // Nothing happens before fBuildHelpPanel has made the sheet.
    if (!m_help_sheet)
        return;
    m_help_open = true;
    // The sheet slides to the screen's middle while the black mask fades in over the same time.
    m_menu_slide.fStart(m_help_sheet->fGetPosition().y, static_cast<float>(fHeight() / 2),
                        g_fade_in_out_time);
    m_black_fade.fStart(m_black_mask.get(), g_fade_in_out_time, true);
}

void VAVADID_GAME_MANAGER::fUpdateHelp()
{
    if (!m_help_sheet)
    {
        m_help_open = false;
        return;
    }
    // No input is taken while the sheet slides, either in or out.
    const SLIDING_PANEL::PHASE phase = m_help_parts.fStep(m_menu_slide);
    if (phase == SLIDING_PANEL::SLIDING)
        return;
    if (phase == SLIDING_PANEL::CLOSED)
    {
        // Closed: the slide belongs to the other panels again, so nothing here may start it.
        m_help_open = false;
        return;
    }
    if (SLIDING_PANEL::fConfirmed(m_help_close.get()))
        fPutMenuPanelAway(*m_help_sheet);
    // The previous arrow is tested against the page after the next turn, and an arrow counts only
    // when a page exists on its side, the same test fDrawHelp uses to show it.
    const bool next = HELP_PAGES::fHasNext(m_help_page) && fClicked(m_help_next);
    int32_t page = HELP_PAGES::fTurn(m_help_page, next, false);
    const bool previous = HELP_PAGES::fHasPrevious(page) && fClicked(m_help_prev);
    page = HELP_PAGES::fTurn(page, false, previous);
    // The click sounds for any arrow click, even when the page ends up unchanged.
    if (next || previous)
        fPlay("button_click.ogg");
    // The texts are looked up again only when the page really changes.
    if (page != m_help_page)
    {
        m_help_page = page;
        fSetHelpTexts();
    }
}

void VAVADID_GAME_MANAGER::fDrawHelpLine(size_t line, float x, float y)
{
    // A line the page has no text for draws nothing; the caller has to have checked
    // m_font_regular.
    if (line < m_help_lines.size())
        m_font_regular->fPrintWide(static_cast<int>(x), static_cast<int>(y), L"%ls",
                                   m_help_lines[line].c_str());
}

void VAVADID_GAME_MANAGER::fDrawHelpPage()
{
    const TILE_SET& metrics = TILE_SET::fMetrics();
    const float sizeX = static_cast<float>(metrics.sizeX), sizeY = static_cast<float>(metrics.sizeY);
    const KEL::KC_VECTOR2 S = m_help_sheet->fGetPosition();
    const float SW = m_help_sheet->fGetWidth(), SH = m_help_sheet->fGetHeight();
    auto picture = [this](size_t index)
    { return index < m_help_pictures.size() ? m_help_pictures[index].get() : nullptr; };
    // Page 4 and any other page number fall to the default branch.
    switch (m_help_page)
    {
    case 1:
        for (const std::unique_ptr<VAVADID_CHIP>& tile : m_help_tiles)
            tile->fDraw(picture(PICTURE_TILE_BODY), false, nullptr);
        for (size_t i = 0; i < 3; ++i)
        {
            const size_t last = (i + 1) * kcSAMPLES_PER_ROW - 1;
            if (last < m_help_tiles.size())
            {
                const KEL::KC_VECTOR2 T = m_help_tiles[last]->fGetPosition();
                // Each row's text starts two tile widths right of its last tile and half a tile
                // width above its centre.
                fDrawHelpLine(i, T.x + 2 * sizeX, T.y - sizeX / 2);
            }
        }
        break;
    case 2:
    {
        // The pictures stand a quarter of the sheet left of its centre, the first one a tile
        // height below the upper quarter line.
        KEL::KC_VECTOR2 P(S.x - SW / 4, S.y - SH / 4 + sizeY);
        fDrawPicture(picture(PICTURE_MULTIPLIER), P.x, P.y);
        // The multiplier's x3 is centred on its picture, then the font goes back to the top-left
        // alignment fDrawHelpLine's positions assume.
        m_font_regular->fSetAlign(KEL::KC_FONT::ALIGN_CENTRE);
        m_font_regular->fPrintWide(static_cast<int>(P.x), static_cast<int>(P.y), L"x3");
        m_font_regular->fSetAlign(KEL::KC_FONT::ALIGN_TOP_LEFT);
        fDrawHelpLine(0, P.x + sizeY, P.y - sizeX / 2);
        for (size_t i = 1; i < 3; ++i)
        {
            // The bonus and special bodies stand two tile heights apart below the multiplier.
            P.y += 2 * sizeY;
            fDrawPicture(picture(i == 1 ? PICTURE_BONUS_BODY : PICTURE_SPECIAL_BODY), P.x, P.y);
            fDrawHelpLine(i, P.x + sizeY, P.y - sizeX / 2);
        }
        break;
    }
    case 3:
    {
        KEL::KC_VECTOR2 P(S.x - SW / 4, S.y - SH / 4 + sizeY + sizeX);
        // The texts are raised a quarter of the time icon's height, cut to whole pixels, so a 50
        // pixel icon gives 12; without the icon they are not raised.
        const float D = picture(PICTURE_TIME)
                            ? static_cast<float>(static_cast<int>(picture(PICTURE_TIME)->fGetHeight() / 4))
                            : 0.0f;
        for (size_t i = 0; i < 4; ++i)
        {
            if (i > 0)
                P.y += sizeY;
            fDrawPicture(picture(PICTURE_TIME + i), P.x, P.y);
            fDrawHelpLine(i, P.x + sizeY, P.y - D);
        }
        break;
    }
    default:
    {
        KEL::KC_VECTOR2 P(S.x - SW / 5, S.y - SH / 5);
        fDrawHelpLine(0, P.x + sizeY, P.y - sizeX / 2);
        // The slot is drawn first, so the skill picture shows over it.
        fDrawPicture(picture(PICTURE_SKILL_SLOT), P.x, P.y);
        fDrawPicture(picture(PICTURE_SKILL), P.x, P.y);
        // The bonus row sits one and a half bonus slot heights below the sheet's centre, at the
        // centre itself when that picture is missing.
        P.y = S.y + 1.5f * (picture(PICTURE_BONUS_SLOT) ? picture(PICTURE_BONUS_SLOT)->fGetHeight() : 0.0f);
        fDrawPicture(picture(PICTURE_BONUS_SLOT), P.x, P.y);
        fDrawPicture(picture(PICTURE_BONUS), P.x, P.y);
        fDrawHelpLine(1, P.x + sizeY, P.y - sizeX / 2);
        break;
    }
    }
}

void VAVADID_GAME_MANAGER::fDrawHelp()
{
    // Nothing is drawn while the help is closed, or without the sheet or either font.
    if (!m_help_open || !m_help_sheet || !m_font_regular || !m_font_bold)
        return;
    // The sheet is pale paper: its texts take the dark ink of the game's help texts.
    const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts();
    // The black mask comes first, dimming the screen under the sheet.
    if (m_black_mask)
        m_black_mask->fDraw();
    m_help_sheet->fDraw();
    if (HELP_PAGES::fHasNext(m_help_page) && m_help_next)
        m_help_next->fDraw();
    if (HELP_PAGES::fHasPrevious(m_help_page) && m_help_prev)
        m_help_prev->fDraw();
    if (m_help_close)
        m_help_close->fDraw();
    const KEL::KC_VECTOR2 S = m_help_sheet->fGetPosition();
    const float SH = m_help_sheet->fGetHeight();
    m_font_bold->fSetAlign(KEL::KC_FONT::ALIGN_CENTRE);
    m_font_bold->fSetColor(KEL::KC_COLOR(consts->help));
    // The header is centred on the screen, header_down below the sheet's top edge.
    m_font_bold->fPrintWide(fWidth() / 2, static_cast<int>(S.y - SH / 2 + kcLAYOUT.header_down), L"%ls",
                            m_help_header.c_str());
    m_font_regular->fSetAlign(KEL::KC_FONT::ALIGN_TOP_LEFT);
    m_font_regular->fSetColor(KEL::KC_COLOR(consts->help));
    fDrawHelpPage();
    m_font_regular->fSetAlign(KEL::KC_FONT::ALIGN_CENTRE);
    // The label is centred above the sheet's bottom edge and fitted into the room between the two
    // arrows.
    SCREEN_HELPERS::fPrintFitted(*m_font_regular, static_cast<int>(S.x),
                                 static_cast<int>(S.y + SH / 2 - kcLAYOUT.page_label_up), m_help_page_label,
                                 kcLAYOUT.page_label_room);
}
