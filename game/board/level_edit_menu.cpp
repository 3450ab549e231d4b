/*
 * Builds, updates and draws the editor panel's widgets, all made in the constructor from images in
 * the editor and buttons folders and owned through unique_ptr members. Each frame fUpdate polls
 * the check boxes, the text boxes and the palette button. It keeps each task's type boxes
 * exclusive and, while the palette is open, lets a face click set m_selected_face and close it.
 * fDraw paints the column, its buttons and labelled boxes, then either the open palette or the
 * selected face over the palette button, and fHighlightBrush moves the brush circle onto a brush.
 */
#include "game/board/level_edit_menu.h"

#include <pugixml.hpp>

#include "engine/gui/kc_gui_textbox.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_sprite_button.h"
#include "engine/render/kc_sprite_toggle.h"
#include "engine/service/kc_game.h"
#include "game/data/resource_dirs.h"
#include "game/data/vavadid_consts.h"

namespace
{
// Shape codes handed to KC_SPRITE_BUTTON: the brushes and the palette button use kCircle, the face
// buttons kRectangle.
constexpr int kCircle = 1;
constexpr int kRectangle = 2;
// What a button's or toggle's fUpdate returns for a click, as every update in this file compares
// it.
constexpr int kClicked = -102;
// States given to fSetState: the suits start at kChecked, and an exclusive task group resets its
// other boxes to kUnchecked.
constexpr uint32_t kUnchecked = 1;
constexpr uint32_t kChecked = 3;
constexpr int kAlignLeft = 1;

// The editor's pictures live in its own folder, named "<folder> <file>".
std::string fEditorImage(const char* file)
{
    return std::string(RESOURCE_DIRS::EDITOR) + " " + file;
}

// Same naming as fEditorImage, for the buttons folder.
std::string fButtonsImage(const char* file)
{
    return std::string(RESOURCE_DIRS::BUTTONS) + " " + file;
}

// Loads through the game service by the folder-prefixed name.
KEL::KC_TEXTURE* fLoad(const std::string& name)
{
    return kcGAME->fLoadImage(name.c_str());
}

// One label per suit, indexed like m_suits and printed to the right of each suit's check box.
const wchar_t* const kSuitLabels[FACE_CODE::SUIT_COUNT] = {
    L"-digitsцифры", L"-dotsточки",    L"-bambooбамбуки", L"-dragonsдраконы",
    L"-windsветра",  L"-flowersцветы", L"-seasonsсезоны",
};
} // namespace

LEVEL_EDIT_MENU::LEVEL_EDIT_MENU(KEL::KC_TEXTURE* palette)
{
    // The repositories are registered before any image or font below is loaded, so their names
    // resolve.
    kcGAME->fAddPlainRepository(RESOURCE_DIRS::EDITOR);
    kcGAME->fAddPlainRepository(RESOURCE_DIRS::FONTS);
    // The palette button and the check boxes are named in the buttons
    // folder; without it they would show the renderer's blank texture.
    kcGAME->fAddPlainRepository(RESOURCE_DIRS::BUTTONS);

    // 220 x 1024 centred at x 60, y 512, so the column spans x -50 to 170 and y 0 to 1024: the
    // area fCovers tests.
    m_background = fMakeSprite("editMenuBack.png", 220, 1024);
    m_background->fSetPosition(60.0f, 512.0f, 0.0f);
    m_palette_back = fMakeSprite("tooltip-bubble.png", 300, 350);
    // A top-left hot spot makes 110, 405 the bubble's corner, unlike the centred sprites.
    m_palette_back->fSetHotSpot(KEL::KC_SPRITE::kTopLeft, 0.0f, 0.0f);
    m_palette_back->fSetPosition(110.0f, 405.0f, 0.0f);
    for (int32_t suit = 0; suit < FACE_CODE::SUIT_COUNT; ++suit)
    {
        // Stacked 20 px apart from y 614, so suit 6 sits at 734; its label prints 4 px higher at x
        // 30.
        m_suits[suit] = fMakeCheckBox(15.0f, 614.0f + 20.0f * float(suit));
        // Every suit starts checked.
        m_suits[suit]->fSetState(kChecked);
    }
    m_save = fMakeButton("save_btn.png", 130.0f, 50.0f, 50);
    m_load = fMakeButton("BTN_load.png", 30.0f, 50.0f, 50);
    m_clear = fMakeButton("BTN_clear.png", 30.0f, 420.0f, 50);
    m_layer_up = fMakeButton("lvl_up.png", 30.0f, 135.0f, 25);
    m_layer_down = fMakeButton("lvl_dwn.png", 100.0f, 135.0f, 25);
    // Built here rather than through fMakeButton because its image is in the buttons folder, not
    // the editor's.
    m_palette_button = std::make_unique<KEL::KC_SPRITE_BUTTON>(fLoad(fButtonsImage("BTN_4.png")), nullptr,
                                                               kCircle, 50.0f, 50.0f);
    m_palette_button->fSetSize(50, 50, KEL::KC_SPRITE::kCentre);
    m_palette_button->fSetPosition(100.0f, 420.0f);

    // The font is made only when its description loads; otherwise m_font stays null and every
    // print below is skipped by its m_font check.
    if (pugi::xml_document* description = kcGAME->fLoadXmlDoc("TrebuchetMSREGULAR.fnt"))
    {
        m_font = std::make_unique<KEL::KC_FONT>(description->child("font"),
                                                kcGAME->fLoadImage("TrebuchetMSREGULAR_0.png"), 600);
        // The title colour applies only when the game constants are available; otherwise the font
        // keeps its own colour.
        if (const VAVADID_CONSTS* consts = VAVADID_CONSTS::fGetConsts())
            m_font->fSetColor(KEL::KC_COLOR(consts->title));
        m_font->fSetAlign(kAlignLeft);
        // The spacing stays as the font describes it: our Trebuchet stand-in
        // has no room between its glyphs to give up, and 8 pixels less ran
        // the labels into each other.
    }
    // The text boxes are made after the font so they receive it.
    m_name_box = fMakeTextBox(5, 170, 85.0f, 95.0f);
    m_money_icon = fMakeSprite("money.png", 20, 20);
    m_time_icon = fMakeSprite("time.png", 20, 20);
    m_moves_icon = fMakeSprite("walk.png", 20, 20);
    // Task 1 at y 235 and task 2 at y 335, with box ids 1 and 2; the other boxes take ids 5, 3 and
    // 4.
    fBuildTask(m_tasks[0], 1, 80.0f, 235.0f);
    fBuildTask(m_tasks[1], 2, 80.0f, 335.0f);
    m_background_box = fMakeTextBox(3, 170, 85.0f, 490.0f);
    m_specials_box = fMakeTextBox(4, 100, 50.0f, 575.0f);

    m_brush_circle = fMakeSprite("circle.png", 37, 37);
    m_brush_circle->fSetPosition(39.0f, 184.0f, 0.0f);
    m_bonus_brush = fMakeButton("bonus_btn.png", 30.0f, 175.0f, 35);
    m_special_brush = fMakeButton("spec_btn.png", 140.0f, 175.0f, 35);
    m_normal_brush = fMakeButton("normal_btn.png", 85.0f, 175.0f, 35);
    // Set again here to the same values the members start with.
    m_palette_open = false;
    m_selected_face = FREE_FACE;
    // The face buttons come before the highlight, and the normal brush starts as the highlighted
    // one.
    fBuildFaceButtons(palette);
    fHighlightBrush(m_normal_brush.get());
}

LEVEL_EDIT_MENU::~LEVEL_EDIT_MENU()
{
    // The text boxes go before the font they draw with; the palette texture
    // is the caller's and stays.
    m_name_box.reset();
    for (TASK_WIDGETS& task : m_tasks)
        task.value.reset();
    m_background_box.reset();
    m_specials_box.reset();
    // The font is null when its description failed to load.
    if (m_font)
        m_font->fClear();
}

// Building -------------------------------------------------------------------------

std::unique_ptr<KEL::KC_SPRITE_BUTTON> LEVEL_EDIT_MENU::fMakeButton(const char* image, float x, float y,
                                                                    int32_t size) const
{
    // size is both the hit area and the drawn size, and the centre hot spot makes x, y the
    // button's centre.
    auto button = std::make_unique<KEL::KC_SPRITE_BUTTON>(fLoad(fEditorImage(image)), nullptr, kCircle,
                                                          float(size), float(size));
    button->fSetSize(size, size, KEL::KC_SPRITE::kCentre);
    button->fSetPosition(x, y);
    return button;
}

std::unique_ptr<KEL::KC_SPRITE_TOGGLE> LEVEL_EDIT_MENU::fMakeCheckBox(float x, float y) const
{
    auto box = std::make_unique<KEL::KC_SPRITE_TOGGLE>(fLoad(fButtonsImage("checkbox.png")));
    box->fSetPosition(x, y);
    return box;
}

std::unique_ptr<KEL::KC_GUI_TEXTBOX> LEVEL_EDIT_MENU::fMakeTextBox(int32_t id, int32_t width, float x,
                                                                   float y) const
{
    // Each box keeps m_font.get(), so it is built after the font and released before it.
    auto box = std::make_unique<KEL::KC_GUI_TEXTBOX>(id, m_font.get(), fLoad(fEditorImage("textbox.png")));
    box->fSetSize(width, 0);
    box->fSetPosition(x, y, 0.0f);
    return box;
}

std::unique_ptr<KEL::KC_SPRITE> LEVEL_EDIT_MENU::fMakeSprite(const char* image, int32_t width,
                                                             int32_t height) const
{
    auto sprite = std::make_unique<KEL::KC_SPRITE>(fLoad(fEditorImage(image)), nullptr);
    sprite->fSetSize(width, height);
    // Centred, so each position names the sprite's centre; fCovers relies on this for the
    // background.
    sprite->fSetHotSpot(KEL::KC_SPRITE::kCentre, 0.0f, 0.0f);
    return sprite;
}

void LEVEL_EDIT_MENU::fBuildTask(TASK_WIDGETS& task, int32_t id, float x, float y)
{
    task.value = fMakeTextBox(id, 160, x, y);
    // The three type boxes sit 40 px below the value box, 50 px apart from x - 60: for task 1 at x
    // 80 they fall at 20, 70 and 120.
    task.time = fMakeCheckBox(x - 60.0f, y + 40.0f);
    task.money = fMakeCheckBox(x - 10.0f, y + 40.0f);
    task.moves = fMakeCheckBox(x + 40.0f, y + 40.0f);
}

void LEVEL_EDIT_MENU::fBuildFaceButtons(KEL::KC_TEXTURE* palette)
{
    for (int32_t face = 0; face < FACE_CODE::COUNT; ++face)
    {
        // Face 10 lands in column 1, row 1, at 169, 555; the last face, 41, is column 5 of row 4,
        // at 285, 705.
        const int32_t column = face % PALETTE_COLUMNS;
        const int32_t row = face / PALETTE_COLUMNS;
        // Every face button shares the caller's palette texture; fShowFaceCell picks its cell.
        auto button = std::make_unique<KEL::KC_SPRITE_BUTTON>(palette, nullptr, kRectangle, 25.0f, 40.0f);
        button->fSetPosition(140.0f + 29.0f * float(column), 505.0f + 50.0f * float(row));
        m_face_buttons[face] = std::move(button);
        fShowFaceCell(face);
    }
    auto free_face = std::make_unique<KEL::KC_SPRITE_BUTTON>(fLoad(fEditorImage("empty-chip.png")), nullptr,
                                                             kRectangle, 25.0f, 40.0f);
    // 314, 705 is the slot cell 42 would take, column 6 of row 4.
    free_face->fSetPosition(314.0f, 705.0f);
    m_face_buttons[FREE_FACE] = std::move(free_face);
    fShowFaceCell(FREE_FACE);
}

void LEVEL_EDIT_MENU::fShowFaceCell(int32_t face)
{
    // The button's state machine shows frames of a five-frame strip; a face
    // button always shows its own picture instead.
    KEL::KC_SPRITE* sprite = m_face_buttons[face]->fGetSprite();
    // The free face shows the whole of its own picture; every other face shows cell face of the 9
    // x 5 sheet.
    if (face == FREE_FACE)
        sprite->fSetUV(0.0f, 0.0f, 1.0f, 1.0f);
    else
        sprite->fSetFrame(PALETTE_COLUMNS, PALETTE_ROWS, face);
}

void LEVEL_EDIT_MENU::fHighlightBrush(KEL::KC_SPRITE_BUTTON* brush)
{
    const KEL::KC_VECTOR2 at = brush->fGetPosition();
    // The circle is centred one pixel up and left of the brush's centre.
    m_brush_circle->fSetPosition(at.x - 1.0f, at.y - 1.0f, 0.0f);
}

KEL::KC_VECTOR2 LEVEL_EDIT_MENU::fBrushCirclePosition() const
{
    return m_brush_circle->fGetPosition();
}

bool LEVEL_EDIT_MENU::fCovers(float x, float y) const
{
    const KEL::KC_VECTOR2 centre = m_background->fGetPosition();
    const float half_width = m_background->fGetWidth() / 2.0f;
    const float half_height = m_background->fGetHeight() / 2.0f;
    // Edges count as inside; the test uses the background's current position and size.
    return x >= centre.x - half_width && x <= centre.x + half_width && y >= centre.y - half_height &&
           y <= centre.y + half_height;
}

bool LEVEL_EDIT_MENU::fIsTyping() const
{
    // The same five boxes fUpdate updates.
    for (const KEL::KC_GUI_TEXTBOX* box : {m_name_box.get(), m_tasks[0].value.get(), m_tasks[1].value.get(),
                                           m_background_box.get(), m_specials_box.get()})
        if (box->fIsFocused())
            return true;
    return false;
}

// Reading ---------------------------------------------------------------------------

std::string LEVEL_EDIT_MENU::fText(const KEL::KC_GUI_TEXTBOX& box)
{
    const char* text = box.fGetTextA();
    // A null text from the box reads as an empty string.
    return text ? std::string(text) : std::string();
}

std::string LEVEL_EDIT_MENU::fTaskType(int32_t task) const
{
    // Looked at in this order, the last checked one wins (the group keeps
    // at most one checked).
    const TASK_WIDGETS& widgets = m_tasks[task];
    std::string type;
    // None checked leaves the result empty.
    if (widgets.time->fIsChecked())
        type = "time";
    if (widgets.money->fIsChecked())
        type = "money";
    if (widgets.moves->fIsChecked())
        type = "moves";
    return type;
}

// Update ----------------------------------------------------------------------------

void LEVEL_EDIT_MENU::fUpdateTaskGroup(TASK_WIDGETS& task)
{
    // Each box updates in turn; a click on one unchecks the other two, and the clicked box keeps
    // the state its own update gave it.
    if (task.time->fUpdate() == kClicked)
    {
        task.money->fSetState(kUnchecked);
        task.moves->fSetState(kUnchecked);
    }
    if (task.money->fUpdate() == kClicked)
    {
        task.time->fSetState(kUnchecked);
        task.moves->fSetState(kUnchecked);
    }
    if (task.moves->fUpdate() == kClicked)
    {
        task.money->fSetState(kUnchecked);
        task.time->fSetState(kUnchecked);
    }
}

void LEVEL_EDIT_MENU::fUpdatePalette()
{
    for (int32_t face = 0; face < FACE_BUTTON_COUNT; ++face)
    {
        // If more than one face reports a click in the same frame, the later one in the loop wins.
        if (m_face_buttons[face]->fUpdate() == kClicked)
        {
            m_selected_face = face;
            m_palette_open = false;
        }
        // Re-applied after every update, since the update sets the button's own frame.
        fShowFaceCell(face);
    }
}

void LEVEL_EDIT_MENU::fUpdate()
{
    for (auto& suit : m_suits)
        suit->fUpdate();
    for (TASK_WIDGETS& task : m_tasks)
        fUpdateTaskGroup(task);
    m_name_box->fUpdateTree();
    m_tasks[0].value->fUpdateTree();
    m_tasks[1].value->fUpdateTree();
    m_background_box->fUpdateTree();
    m_specials_box->fUpdateTree();
    // The palette button toggles the palette open and shut.
    if (m_palette_button->fUpdate() == kClicked)
        m_palette_open = !m_palette_open;
    // Face buttons update only while the palette is open, so hidden faces take no clicks.
    if (m_palette_open)
        fUpdatePalette();
}

// Draw ------------------------------------------------------------------------------

void LEVEL_EDIT_MENU::fDrawTask(const TASK_WIDGETS& task, const wchar_t* label)
{
    const KEL::KC_VECTOR2 at = task.value->fGetPosition();
    if (m_font)
        m_font->fPrintWide(int(at.x), int(at.y - 35.0f), L"%ls", label);
    task.value->fDrawTree();
    const std::pair<KEL::KC_SPRITE_TOGGLE*, KEL::KC_SPRITE*> boxes[] = {
        {task.time.get(), m_time_icon.get()},
        {task.money.get(), m_money_icon.get()},
        {task.moves.get(), m_moves_icon.get()},
    };
    for (const auto& [box, icon] : boxes)
    {
        box->fDraw();
        const KEL::KC_VECTOR2 place = box->fGetPosition();
        // Each icon is drawn 30 px right of and 5 px below its check box.
        icon->fDrawAt(place.x + 30.0f, place.y + 5.0f, 0.0f, 1.0f, 1.0f);
    }
}

void LEVEL_EDIT_MENU::fDraw()
{
    // The background goes first so every other widget draws over it.
    m_background->fDraw();
    m_brush_circle->fDraw();
    for (KEL::KC_SPRITE_BUTTON* button :
         {m_save.get(), m_load.get(), m_layer_up.get(), m_layer_down.get(), m_bonus_brush.get(),
          m_special_brush.get(), m_normal_brush.get(), m_clear.get(), m_palette_button.get()})
        button->fDraw();
    for (int32_t suit = 0; suit < FACE_CODE::SUIT_COUNT; ++suit)
    {
        m_suits[suit]->fDraw();
        if (m_font)
            m_font->fPrintWide(30, 610 + 20 * suit, L"%ls", kSuitLabels[suit]);
    }
    m_name_box->fDrawTree();
    fDrawTask(m_tasks[0], L"task 1 условие 1");
    fDrawTask(m_tasks[1], L"task 2 условие 2");
    m_background_box->fDrawTree();
    const KEL::KC_VECTOR2 background = m_background_box->fGetPosition();
    if (m_font)
        m_font->fPrintWide(int(background.x), int(background.y - 35.0f), L"%ls", L"BgndЗадник");
    m_specials_box->fDrawTree();
    const KEL::KC_VECTOR2 specials = m_specials_box->fGetPosition();
    if (m_font)
        m_font->fPrintWide(int(specials.x), int(specials.y - 35.0f), L"%ls", L"SpecsКоличество\nспецфишек");
    // The open palette is drawn last, over the rest of the panel, and the early return leaves out
    // the selected face's picture.
    if (m_palette_open)
    {
        m_palette_back->fDraw();
        for (auto& button : m_face_buttons)
            button->fDraw();
        return;
    }
    // The palette button shows the face new tiles get.
    const KEL::KC_VECTOR2 at = m_palette_button->fGetPosition();
    // The selected face button's sprite, with its current cell, is drawn at the palette button's
    // centre.
    m_face_buttons[m_selected_face]->fGetSprite()->fDrawAt(at.x, at.y, 0.0f, 1.0f, 1.0f);
}
