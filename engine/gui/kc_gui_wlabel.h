#pragma once
// A wide text printed with a font and an alignment of the label's own about
// its position; it can report the size of its text. Drawn as it stands.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/kc_gui_object.h"

namespace KEL
{
class KC_FONT;

class KC_GUI_WLABEL : public KC_GUI_OBJECT
{
  public:
    explicit KC_GUI_WLABEL(int32_t id);
    // Shares the font.
    KC_GUI_WLABEL(int32_t id, KC_FONT* font, const std::wstring& text);
    // Builds and owns a font from the description and its page.
    KC_GUI_WLABEL(int32_t id, const pugi::xml_node& fontDescription, KC_TEXTURE* fontPage,
                  const std::wstring& text);
    ~KC_GUI_WLABEL() override;

    void fDraw() override;
    // The first line's width in the font; 0 without a font.
    float fGetWidth() override;
    // The font's line height; 0 without a font.
    float fGetHeight() override;

    void fSetText(const std::wstring& text) { m_text = text; }
    std::wstring fGetText() const { return m_text; }
    // A font set here is shared; a font the label built is kept until the label goes.
    void fSetFont(KC_FONT* font) { m_font = font; }
    KC_FONT* fGetFont() const { return m_font; }
    void fSetAlignment(int32_t type) { m_alignment = type; }
    int32_t fGetAlignment() const { return m_alignment; }
    void fSetTextId(int32_t id) { m_text_id = id; }
    int32_t fGetTextId() const { return m_text_id; }
    void fSetFontName(const std::string& name) { m_font_name = name; }
    const std::string& fGetFontName() const { return m_font_name; }

  private:
    std::wstring m_text;
    KC_FONT* m_font = nullptr;
    int32_t m_alignment = 0;
    std::unique_ptr<KC_FONT> m_own_font; // built from a description
    int32_t m_text_id = 0;
    std::string m_font_name;
};
} // namespace KEL
