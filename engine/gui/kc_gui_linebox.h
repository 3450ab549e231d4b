#pragma once
// A one-line entry for wide text: a background with an input area inside it,
// a bitmap font, a caret that blinks while the box has the focus, a maximum
// length, forbidden characters, and the text anchored at the left, the right
// or the centre of the area. A left press inside the area focuses it; while
// focused it takes one key per update tick in the press pass. A character is
// taken only while the text, with room for two more of it, fits the area.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/kc_gui_object.h"

namespace KEL
{
class KC_FONT;
class KC_HIT_SHAPE;
class KC_SPRITE;

class KC_GUI_LINEBOX : public KC_GUI_OBJECT
{
  public:
    static constexpr uint32_t kcNO_LIMIT = 0x7fffffff;

    // Shares the font. Takes over one reference of the background.
    KC_GUI_LINEBOX(int32_t id, KC_TEXTURE* background, KC_FONT* font);
    // Builds and owns a font from the description and its page.
    KC_GUI_LINEBOX(int32_t id, KC_TEXTURE* background, const pugi::xml_node& fontDescription,
                   KC_TEXTURE* fontPage);
    ~KC_GUI_LINEBOX() override;

    // The caret blink; never reports.
    KC_GUI_EVENT* fOnUpdate() override;
    // Nothing, the event code untouched.
    KC_GUI_EVENT* fOnRelease() override { return nullptr; }
    // Focus (7) and typing (10).
    KC_GUI_EVENT* fOnPress() override;
    // In always-active mode: focused, 11.
    KC_GUI_EVENT* fOnHover() override;
    void fDraw() override;
    float fGetWidth() override;
    float fGetHeight() override;

    // Types 1, 3, 7 left; 2, 4, 8 right; 0, 5, 6 centre; above 8 ignored.
    void fSetAlignment(uint32_t type);
    int32_t fGetAlignment() const { return m_align_kind; }
    // Margins of the input area inside the background.
    void fSetInputArea(float left, float top, float right, float bottom);
    void fSetMargin(float margin) { fSetInputArea(margin, margin, margin, margin); }
    // 0 for no limit; the text is not cut.
    void fSetMaxLength(uint32_t length);
    uint32_t fGetMaxLength() const { return m_max_length; }
    void fSetBlinkTime(float seconds);
    void fResetBlink();
    void fSetCaretVisible(bool visible) { m_caret_visible = visible; }
    bool fIsCaretVisible() const { return m_caret_visible; }
    void fSetCaretPosition(int32_t index);
    int32_t fGetCaretPosition() const { return m_caret; }
    // Taken only when it is no longer than the maximum and fits the area; caret to 0.
    bool fSetText(const std::wstring& text);
    std::wstring fGetText() const { return m_text; }
    void fClearText();
    bool fIsEmpty() const { return m_text.empty(); }
    // A font given here is shared; a font the box built stays its own until it is destroyed.
    void fSetFont(KC_FONT* font) { m_font = font; }
    KC_FONT* fGetFont() const { return m_font; }
    void fSetForbiddenChars(const std::wstring& chars) { m_forbidden = chars; }
    std::wstring fGetForbiddenChars() const { return m_forbidden; }
    bool fIsCharAllowed(wchar_t c) const;
    void fSetAlwaysActive(bool active) { m_always_active = active; }
    bool fIsAlwaysActive() const { return m_always_active; }
    void fSetFontName(const std::string& name) { m_font_name = name; }
    const std::string& fGetFontName() const { return m_font_name; }
    KC_HIT_SHAPE* fGetInputArea() const { return m_area.get(); }
    KS_TRANSFORM3* fGetTextTransform() const { return m_text_transform.get(); }

    // The text with the caret at the index, anchored by kind about the origin.
    void fDrawTextAt(KS_TRANSFORM3* origin, int32_t kind, int32_t caret);
    void fDrawText(int32_t caret);

  private:
    void fInit(KC_TEXTURE* background);
    void fPlaceText();
    void fTakeKey();
    bool fFitsAnotherOf(wchar_t c) const;
    int32_t fTextWidth() const;

    std::wstring m_text;
    std::wstring m_forbidden;
    std::unique_ptr<KC_HIT_SHAPE> m_area;            // on m_area_transform
    std::unique_ptr<KS_TRANSFORM3> m_area_transform; // under the widget's
    KC_FONT* m_font = nullptr;
    std::unique_ptr<KC_FONT> m_own_font;             // built by the box and deleted with it
    std::unique_ptr<KC_SPRITE> m_background;         // on the widget's transform
    std::unique_ptr<KS_TRANSFORM3> m_text_transform; // under the area's
    int32_t m_align_kind = 7;
    int32_t m_caret = 0;
    uint32_t m_max_length = kcNO_LIMIT;
    bool m_caret_visible = true;
    bool m_always_active = false;
    float m_blink_time = 0.5f;
    float m_blink_left = 0.5f;
    std::string m_font_name;
    float m_margin_left = 4.0f;
    float m_margin_top = 4.0f;
    float m_margin_right = 4.0f;
    float m_margin_bottom = 4.0f;
};
} // namespace KEL
