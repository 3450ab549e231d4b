/*
 * Edits one line of wide text drawn over a background sprite with a font, either built here or
 * passed in. fOnUpdate blinks the caret, takes focus on a left press inside the face and drops it
 * on a press outside. While the box is focused, fTakeKeys moves the caret, deletes and inserts
 * characters. The capacity in characters comes from the width, the margins and the cell advance,
 * and is recomputed whenever any of them changes.
 */
#include "engine/gui/kc_gui_textbox.h"

#include <cstring>

#include "engine/core/kc_input.h"
#include "engine/core/kc_text_utils.h"
#include "engine/core/kc_timer.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"

// Back the pointers that fGetTextA and fGetTextW return. Each call frees the previous buffer, so a
// returned pointer lasts only until the next call.
char* kcTEXTBOX_TEXT_A = nullptr;
std::wstring* kcTEXTBOX_TEXT_W = nullptr;

namespace KEL
{
namespace
{
constexpr int kcFONT_BUFFER = 600;
constexpr int kcKEY_BACKSPACE = 8;
constexpr int kcKEY_LEFT = 37;
constexpr int kcKEY_RIGHT = 39;
constexpr int kcKEY_DELETE = 46;
constexpr float kcBLINK_SHOWN = 0.5f;
constexpr float kcBLINK_CYCLE = 1.0f;
constexpr float kcCARET_SHIFT = 5.0f;

} // namespace

KC_GUI_TEXTBOX::KC_GUI_TEXTBOX(int32_t id, const pugi::xml_node& fontDescription, KC_TEXTURE* fontPage,
                               KC_TEXTURE* image)
    : KC_GUI_OBJECT(id), m_own_font(std::make_unique<KC_FONT>(fontDescription, fontPage, kcFONT_BUFFER)),
      m_face(image, m_transform.get(), 1)
{
    m_kind = kcGUI_KIND_TEXTBOX;
    // This constructor alone keeps the font it builds, in m_own_font.
    m_font = m_own_font.get();
    fBuild();
}

KC_GUI_TEXTBOX::KC_GUI_TEXTBOX(int32_t id, KC_FONT* font, KC_TEXTURE* image)
    : KC_GUI_OBJECT(id), m_font(font), m_face(image, m_transform.get(), 1)
{
    fBuild();
}

KC_GUI_TEXTBOX::KC_GUI_TEXTBOX(int32_t id)
    : KC_GUI_OBJECT(id), m_face(fDefaultTexture(), m_transform.get(), 1)
{
    // No font is given here, so the cell width falls back to 1.
    fBuild();
}

void KC_GUI_TEXTBOX::fBuild()
{
    m_width = m_face.fGetSprite()->m_width;
    m_height = m_face.fGetSprite()->m_height;
    m_cell_width = m_font ? m_font->fGetLineHeight() : 1;
    fComputeCapacity();
}

KC_GUI_TEXTBOX::~KC_GUI_TEXTBOX()
{
    m_face.fReleaseImage();
}

// Never below one pixel per character, so nothing divides by zero.
int32_t KC_GUI_TEXTBOX::fCellAdvance() const
{
    const int32_t advance = m_cell_width + m_spacing;
    return advance > 0 ? advance : 1;
}

void KC_GUI_TEXTBOX::fComputeCapacity()
{
    // Example: width 200 with divisor 10 leaves 200 - 40 = 160, which fits 10 characters at an
    // advance of 16.
    m_max_chars = (m_width - 2 * (m_width / m_margin_divisor)) / fCellAdvance();
}

void KC_GUI_TEXTBOX::fSetSize(int32_t width, int32_t height)
{
    // A zero keeps the current dimension.
    if (width != 0)
        m_width = width;
    if (height != 0)
        m_height = height;
    fComputeCapacity();
    m_face.fSetSize(float(m_width), float(m_height));
}

void KC_GUI_TEXTBOX::fSetFont(KC_FONT* font)
{
    m_font = font;
    m_cell_width = font ? font->fGetLineHeight() : 1;
    fComputeCapacity();
}

void KC_GUI_TEXTBOX::fSetSpacing(int32_t spacing)
{
    m_spacing = spacing;
    fComputeCapacity();
}

void KC_GUI_TEXTBOX::fSetMarginDivisor(int32_t divisor)
{
    // Divisors below one are ignored, so the capacity and margin divisions never divide by zero.
    if (divisor >= 1)
        m_margin_divisor = divisor;
}

void KC_GUI_TEXTBOX::fSetFontScale(float scale)
{
    if (m_font != nullptr)
        m_font->fSetScale(scale);
}

void KC_GUI_TEXTBOX::fClampCaret()
{
    if (m_caret < 0)
        m_caret = 0;
    if (size_t(m_caret) > m_text.size())
        m_caret = int32_t(m_text.size());
}

void KC_GUI_TEXTBOX::fSetTextA(const std::string& text)
{
    m_text = fToWide(text);
    fClampCaret();
}

const char* KC_GUI_TEXTBOX::fGetTextA() const
{
    delete[] kcTEXTBOX_TEXT_A;
    kcTEXTBOX_TEXT_A = nullptr;
    if (m_text.empty())
        return nullptr;
    const std::string utf8 = pugi::as_utf8(m_text);
    kcTEXTBOX_TEXT_A = new char[utf8.size() + 1];
    std::memcpy(kcTEXTBOX_TEXT_A, utf8.c_str(), utf8.size() + 1);
    return kcTEXTBOX_TEXT_A;
}

const std::wstring* KC_GUI_TEXTBOX::fGetTextW() const
{
    delete kcTEXTBOX_TEXT_W;
    kcTEXTBOX_TEXT_W = nullptr;
    if (m_text.empty())
        return nullptr;
    kcTEXTBOX_TEXT_W = new std::wstring(m_text);
    return kcTEXTBOX_TEXT_W;
}

int KC_GUI_TEXTBOX::fAppendChar(wchar_t c)
{
    // Returns 1 and changes nothing when the box is full, and 0 once the character is added.
    if (int32_t(m_text.size()) == m_max_chars)
        return 1;
    m_text.push_back(c);
    return 0;
}

int KC_GUI_TEXTBOX::fInsertChar(wchar_t c, int32_t index)
{
    if (int32_t(m_text.size()) == m_max_chars)
        return 1;
    // Index equal to the size appends.
    if (index < 0 || size_t(index) > m_text.size())
        return 1;
    m_text.insert(size_t(index), 1, c);
    return 0;
}

int KC_GUI_TEXTBOX::fDeleteChar(bool backspace)
{
    fClampCaret();
    // Backspace removes the character before the caret and moves the caret back. Delete removes
    // the character at the caret. Each returns 1 when there is nothing to remove.
    if (backspace)
    {
        if (m_caret == 0)
            return 1;
        --m_caret;
        m_text.erase(size_t(m_caret), 1);
        return 0;
    }
    if (m_text.empty() || size_t(m_caret) >= m_text.size())
        return 1;
    m_text.erase(size_t(m_caret), 1);
    return 0;
}

void KC_GUI_TEXTBOX::fClearText()
{
    m_caret = 0;
    m_text.clear();
}

void KC_GUI_TEXTBOX::fTrimRight()
{
    const size_t end = m_text.find_last_not_of(L' ');
    // Text of only spaces becomes empty.
    m_text.erase(end == std::wstring::npos ? 0 : end + 1);
    fClampCaret();
}

// The column under the pointer, counted in cells from the box's left edge.
void KC_GUI_TEXTBOX::fPlaceCaretAt(float mouseX)
{
    // The box is centred on its world x, so adding half the width measures from its left edge. For
    // example, a box at 300 that is 200 wide, clicked at 260, gives 60, which is column 5 at an
    // advance of 12.
    const int32_t left = int32_t(mouseX) - int32_t(m_transform->fGetWorld().m_position.x) + m_width / 2;
    int32_t column = left / fCellAdvance();
    if (column >= int32_t(m_text.size()))
        column = int32_t(m_text.size());
    if (column < 0)
        column = 0;
    m_caret = column;
}

KC_GUI_EVENT* KC_GUI_TEXTBOX::fOnUpdate()
{
    // The code is cleared each update so only this update's press or release is reported.
    m_event.m_code = kcGUI_EVENT_NONE;
    m_blink_elapsed += kcFRAME_TIME;
    // Shown for the first 0.5 of each cycle and hidden until 1.0. On the update that passes 1.0
    // the timer restarts and visibility is left unchanged.
    if (m_blink_elapsed < kcBLINK_SHOWN)
        m_caret_visible = true;
    else if (m_blink_elapsed < kcBLINK_CYCLE)
        m_caret_visible = false;
    else
        m_blink_elapsed = 0.0f;

    const float mouseX = fMouseX();
    const bool inside = m_face.fContains(mouseX, fMouseY());
    if (inside && fKeyPressed(kcKEY_LBUTTON))
    {
        m_focused = true;
        m_event.m_code = kcGUI_EVENT_DOWN;
        fPlaceCaretAt(mouseX);
        return fReport();
    }
    if (inside && fKeyReleased(kcKEY_LBUTTON) && m_focused)
    {
        m_event.m_code = kcGUI_EVENT_UP;
        return fReport();
    }
    // A press outside drops focus, so keys go to no box until it is clicked again.
    if (!inside && fKeyPressed(kcKEY_LBUTTON))
        m_focused = false;
    if (m_focused && kcINPUT != nullptr)
        fTakeKeys();
    return nullptr;
}

// Arrows, Backspace and Delete act on the update their key went down in; a
// typed character is inserted at the caret while there is room.
void KC_GUI_TEXTBOX::fTakeKeys()
{
    fClampCaret();
    if (fKeyPressed(kcKEY_RIGHT) && size_t(m_caret) < m_text.size() && m_caret < m_max_chars)
        ++m_caret;
    if (fKeyPressed(kcKEY_LEFT) && m_caret > 0)
        --m_caret;
    if (fKeyPressed(kcKEY_BACKSPACE))
        fDeleteChar(true);
    if (fKeyPressed(kcKEY_DELETE))
        fDeleteChar(false);
    const int key = kcINPUT->m_last_key;
    const wchar_t c = kcINPUT->m_text[0];
    // A character is typed only with room left, a non-control key, a nonzero character and no
    // mouse button going down this update. The caret advances only if the insert succeeds.
    if (int32_t(m_text.size()) < m_max_chars && key != 0 && !KC_INPUT::fIsControlKey(key) && c != 0 &&
        !fKeyPressed(kcKEY_LBUTTON) && !fKeyPressed(kcKEY_RBUTTON))
    {
        if (fInsertChar(c, m_caret) == 0)
            ++m_caret;
    }
}

void KC_GUI_TEXTBOX::fDraw()
{
    if (m_font == nullptr)
        return;
    m_face.fDraw();
    const KS_TRANSFORM3 world = m_transform->fGetWorld();
    // The first glyph starts one margin in from the box's left edge.
    const float x0 = world.m_position.x - float(m_width / 2 - m_width / m_margin_divisor);
    const int y = int(world.m_position.y);
    const int keptAlign = m_font->fGetAlign();
    // The font's alignment is switched for the drawing and put back at the end.
    m_font->fSetAlign(KC_FONT::ALIGN_TOP_LEFT);
    const bool showCaret = m_focused && m_caret_visible;
    float advance = 0.0f;
    // The loop runs one step past the last character so the caret can also show at the end. It is
    // drawn before the glyph at its index, 5 to the left.
    for (size_t i = 0; i <= m_text.size(); ++i)
    {
        if (showCaret && int32_t(i) == m_caret)
            m_font->fDrawText(int(x0 + advance - kcCARET_SHIFT), y, "|");
        if (i == m_text.size())
            break;
        m_font->fDrawGlyph(int32_t(m_text[i]), int(x0 + advance), y);
        // Each glyph advances by its own width plus the spacing, not by the cell width.
        advance += float(m_spacing + m_font->fGlyphWidth(int32_t(m_text[i])));
    }
    m_font->fSetAlign(keptAlign);
}
} // namespace KEL
