/*
 * Prints a wide text through a font that is either shared or built from a description and then
 * owned, and answers size queries from that font, with the width taken from the first line only. A
 * built font is made with a fixed buffer size. When the label is destroyed, a built font's page
 * texture is handed to fReleaseImage and the font is cleared before the unique_ptr deletes it.
 */
#include "engine/gui/kc_gui_wlabel.h"

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"

namespace KEL
{
namespace
{
// Buffer size passed to every font the label builds for itself.
constexpr int kcFONT_BUFFER = 600;
} // namespace

KC_GUI_WLABEL::KC_GUI_WLABEL(int32_t id) : KC_GUI_OBJECT(id)
{
    m_kind = kcGUI_KIND_WLABEL;
}

KC_GUI_WLABEL::KC_GUI_WLABEL(int32_t id, KC_FONT* font, const std::wstring& text)
    : KC_GUI_OBJECT(id), m_text(text), m_font(font)
{
    m_kind = kcGUI_KIND_WLABEL;
}

KC_GUI_WLABEL::KC_GUI_WLABEL(int32_t id, const pugi::xml_node& fontDescription, KC_TEXTURE* fontPage,
                             const std::wstring& text)
    : KC_GUI_OBJECT(id), m_text(text)
{
    m_kind = kcGUI_KIND_WLABEL;
    m_own_font = std::make_unique<KC_FONT>(fontDescription, fontPage, kcFONT_BUFFER);
    m_font = m_own_font.get();
}

KC_GUI_WLABEL::~KC_GUI_WLABEL()
{
    // A shared font belongs to its giver, so only a built one is torn down here.
    if (m_own_font == nullptr)
        return;
    if (KC_SPRITE* page = m_own_font->fGetPage())
        fReleaseImage(page->fGetTexture());
    m_own_font->fClear();
}

void KC_GUI_WLABEL::fDraw()
{
    if (m_font != nullptr)
        m_font->fPrintWideAligned(*m_transform, m_alignment, m_text.c_str());
}

float KC_GUI_WLABEL::fGetWidth()
{
    if (m_font == nullptr)
        return 0.0f;
    // find gives npos when there is no newline, and substr then takes the whole text; L"ab\ncd"
    // measures as L"ab".
    const std::wstring firstLine = m_text.substr(0, m_text.find(L'\n'));
    return float(m_font->fWideTextWidth(firstLine.c_str()));
}

float KC_GUI_WLABEL::fGetHeight()
{
    return m_font ? float(m_font->fGetLineHeight()) : 0.0f;
}
} // namespace KEL
