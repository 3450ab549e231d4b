#pragma once
// The level editor's control panel, a column along the left edge of the
// screen: save, load and clear, the layer buttons, the three brushes with a
// circle round the current one, a palette of tile faces, the level's seven
// suit check boxes, two extra tasks (a value box and an exclusive group of
// type check boxes each), the background name and the specials count. The
// board's editor mode reads its buttons and its selected face; the level
// writer reads its boxes.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/kc_vector2.h"
#include "game/board/face_code.h"

namespace KEL
{
class KC_FONT;
class KC_GUI_TEXTBOX;
class KC_SPRITE;
class KC_SPRITE_BUTTON;
class KC_SPRITE_TOGGLE;
class KC_TEXTURE;
} // namespace KEL

class LEVEL_EDIT_MENU
{
  public:
    // The face left to the deal; also the palette's last button.
    static constexpr int32_t FREE_FACE = 42;
    static constexpr int32_t FACE_BUTTON_COUNT = 43;
    static constexpr int32_t PALETTE_COLUMNS = 9;
    static constexpr int32_t PALETTE_ROWS = 5;

    // One extra task: its value box and the group of type check boxes, of
    // which at most one is checked.
    struct TASK_WIDGETS
    {
        std::unique_ptr<KEL::KC_GUI_TEXTBOX> value;
        std::unique_ptr<KEL::KC_SPRITE_TOGGLE> time;
        std::unique_ptr<KEL::KC_SPRITE_TOGGLE> money;
        std::unique_ptr<KEL::KC_SPRITE_TOGGLE> moves;
    };

    // The font first: the text boxes draw with it, so it goes after them.
    std::unique_ptr<KEL::KC_FONT> m_font;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_save;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_load;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_clear;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_layer_up;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_layer_down;
    bool m_palette_open = false;
    int32_t m_selected_face = FREE_FACE;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_palette_button;
    std::array<std::unique_ptr<KEL::KC_SPRITE_BUTTON>, FACE_BUTTON_COUNT> m_face_buttons;
    std::unique_ptr<KEL::KC_SPRITE> m_palette_back;
    std::array<std::unique_ptr<KEL::KC_SPRITE_TOGGLE>, FACE_CODE::SUIT_COUNT> m_suits;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_bonus_brush;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_special_brush;
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> m_normal_brush;
    std::unique_ptr<KEL::KC_SPRITE> m_background;
    std::unique_ptr<KEL::KC_SPRITE> m_brush_circle;
    std::unique_ptr<KEL::KC_GUI_TEXTBOX> m_name_box;
    std::unique_ptr<KEL::KC_SPRITE> m_money_icon;
    std::unique_ptr<KEL::KC_SPRITE> m_time_icon;
    std::unique_ptr<KEL::KC_SPRITE> m_moves_icon;
    std::array<TASK_WIDGETS, 2> m_tasks;
    std::unique_ptr<KEL::KC_GUI_TEXTBOX> m_background_box;
    std::unique_ptr<KEL::KC_GUI_TEXTBOX> m_specials_box;

    // The palette texture holds faces 0 to 41 as a 9 x 5 sheet, cell i for
    // face i; it is the caller's and outlives the panel.
    explicit LEVEL_EDIT_MENU(KEL::KC_TEXTURE* palette);
    ~LEVEL_EDIT_MENU();
    LEVEL_EDIT_MENU(const LEVEL_EDIT_MENU&) = delete;
    LEVEL_EDIT_MENU& operator=(const LEVEL_EDIT_MENU&) = delete;

    void fHighlightBrush(KEL::KC_SPRITE_BUTTON* brush);
    void fUpdate();
    void fDraw();

    KEL::KC_VECTOR2 fBrushCirclePosition() const;
    // The point lies on the panel's column (its background), where a click
    // is meant for the panel and not for the tiles under it.
    bool fCovers(float x, float y) const;
    // One of the text boxes has the focus: keys are text for it.
    bool fIsTyping() const;
    // The box's text as typed (UTF-8); empty when the box is empty.
    static std::string fText(const KEL::KC_GUI_TEXTBOX& box);
    // "time", "money" or "moves" after the task's checked box; empty when none is.
    std::string fTaskType(int32_t task) const;

  private:
    std::unique_ptr<KEL::KC_SPRITE_BUTTON> fMakeButton(const char* image, float x, float y,
                                                       int32_t size) const;
    std::unique_ptr<KEL::KC_SPRITE_TOGGLE> fMakeCheckBox(float x, float y) const;
    std::unique_ptr<KEL::KC_GUI_TEXTBOX> fMakeTextBox(int32_t id, int32_t width, float x, float y) const;
    std::unique_ptr<KEL::KC_SPRITE> fMakeSprite(const char* image, int32_t width, int32_t height) const;
    void fBuildTask(TASK_WIDGETS& task, int32_t id, float x, float y);
    void fBuildFaceButtons(KEL::KC_TEXTURE* palette);
    void fShowFaceCell(int32_t face);
    static void fUpdateTaskGroup(TASK_WIDGETS& task);
    void fUpdatePalette();
    void fDrawTask(const TASK_WIDGETS& task, const wchar_t* label);
};
