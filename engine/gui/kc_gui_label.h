#pragma once
// A narrow text printed with a bitmap font at the label's position, under the
// font's own alignment. The text is drawn as it stands: a percent sign is a
// percent sign.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/kc_gui_object.h"

namespace KEL
{
class KC_FONT;

class KC_GUI_LABEL : public KC_GUI_OBJECT
{
  public:
    // Shares the font; the label keeps a copy of the text.
    KC_GUI_LABEL(int32_t id, KC_FONT* font, const char* text);
    // Builds its own font (centred) from the description and its page, and
    // deletes it with the page's texture handed back when destroyed.
    KC_GUI_LABEL(int32_t id, const pugi::xml_node& fontDescription, KC_TEXTURE* fontPage, const char* text);
    ~KC_GUI_LABEL() override;

    void fDraw() override;

    void fSetText(const char* text) { m_text = text ? text : ""; }
    const char* fGetText() const { return m_text.c_str(); }
    // Reloads the label's font from a description.
    void fLoadFont(const pugi::xml_node& fontDescription, KC_TEXTURE* fontPage);
    // Shares that font, centred and placed on the label.
    void fSetFont(KC_FONT* font);
    KC_FONT* fGetFont() const { return m_font; }
    void fSetScale(float scale);
    void fSetAlignment(int32_t type);

  private:
    KS_TRANSFORM3* fPageTransform() const;

    std::string m_text;
    KC_FONT* m_font = nullptr;
    std::unique_ptr<KC_FONT> m_own_font; // built from a description
    bool m_places_page = false;          // the font's page is drawn relative to this label
};
} // namespace KEL
