#pragma once
// A one-line entry field for wide text with a background, a bitmap font, a
// blinking caret placed by a click, the arrow keys, Backspace and Delete, and
// typed characters inserted at the caret up to a capacity that follows from
// the box's width. All of its work happens in the update pass.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/kc_gui_object.h"
#include "engine/render/kc_sprite_face.h"

namespace KEL
{
class KC_FONT;

class KC_GUI_TEXTBOX : public KC_GUI_OBJECT
{
  public:
    // Builds its own font from the description and its page, deleted with the box.
    KC_GUI_TEXTBOX(int32_t id, const pugi::xml_node& fontDescription, KC_TEXTURE* fontPage,
                   KC_TEXTURE* image);
    // The game's form: the font is shared. Without a font the box is still
    // whole: it edits with one pixel per character and draws nothing.
    KC_GUI_TEXTBOX(int32_t id, KC_FONT* font, KC_TEXTURE* image);
    // No font, on the renderer's default texture.
    explicit KC_GUI_TEXTBOX(int32_t id);
    ~KC_GUI_TEXTBOX() override;

    // Click (7), release (8), keys and typing.
    KC_GUI_EVENT* fOnUpdate() override;
    void fDraw() override;
    // A value of 0 keeps the current one.
    void fSetSize(int32_t width, int32_t height) override;
    float fGetWidth() override { return m_face.fGetWidth(); }
    float fGetHeight() override { return m_face.fGetHeight(); }

    void fSetFont(KC_FONT* font);
    KC_FONT* fGetFont() const { return m_font; }
    void fSetSpacing(int32_t spacing);
    // Values below 1 are refused: the divisor of the margin is never zero.
    void fSetMarginDivisor(int32_t divisor);
    void fSetFontScale(float scale);

    // Each byte one character, widened with its sign; the caret stays within the new text.
    void fSetTextA(const std::string& text);
    // The text in UTF-8, null when empty; valid until the next call on any box.
    const char* fGetTextA() const;
    // A copy of the text, null when empty; valid until the next call on any box.
    const std::wstring* fGetTextW() const;
    const std::wstring& fGetText() const { return m_text; }
    // 1 and nothing changed when the text is at the capacity; else 0.
    int fAppendChar(wchar_t c);
    int fInsertChar(wchar_t c, int32_t index);
    // Backspace or Delete at the caret; 1 when there was nothing to remove.
    int fDeleteChar(bool backspace);
    void fClearText();
    // Removes trailing blanks; the caret stays within the text.
    void fTrimRight();

    int32_t fGetCaret() const { return m_caret; }
    int32_t fGetMaxChars() const { return m_max_chars; }
    bool fIsCaretVisible() const { return m_caret_visible; }
    KC_HIT_SHAPE* fGetShape() { return m_face.fGetShape(); }

  private:
    void fBuild();
    void fComputeCapacity();
    int32_t fCellAdvance() const;
    void fClampCaret();
    void fPlaceCaretAt(float mouseX);
    void fTakeKeys();

    std::wstring m_text;
    KC_FONT* m_font = nullptr;           // a given font is not deleted by the box
    std::unique_ptr<KC_FONT> m_own_font; // the font the box built
    KC_SPRITE_FACE m_face;               // the background, one frame on the widget's transform
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_cell_width = 1;
    int32_t m_spacing = 0;
    int32_t m_max_chars = 0;
    int32_t m_margin_divisor = 20;
    bool m_caret_visible = true;
    int32_t m_caret = 0;
    float m_blink_elapsed = 0.0f;
};
} // namespace KEL

// The last results of the text getters, shared by every text box.
extern char* kcTEXTBOX_TEXT_A;
extern std::wstring* kcTEXTBOX_TEXT_W;
