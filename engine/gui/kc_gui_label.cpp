/*
 * Prints a label's text with either a shared font or a font it builds itself from a description.
 * Drawing passes the label's world position, truncated to whole pixels, to the font. When
 * m_places_page is set, the font's page transform is parented to the label for the length of the
 * draw. Only a font the label built has its page texture handed back when the label is destroyed.
 */
#include "engine/gui/kc_gui_label.h"

#include "engine/core/ks_transform3.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_sprite.h"

namespace KEL
{
namespace
{
constexpr int kcFONT_BUFFER = 600;
} // namespace

KC_GUI_LABEL::KC_GUI_LABEL(int32_t id, KC_FONT* font, const char* text) : KC_GUI_OBJECT(id), m_font(font)
{
    m_kind = kcGUI_KIND_LABEL;
    // fSetText turns a null text into an empty one.
    fSetText(text);
}

KC_GUI_LABEL::KC_GUI_LABEL(int32_t id, const pugi::xml_node& fontDescription, KC_TEXTURE* fontPage,
                           const char* text)
    : KC_GUI_OBJECT(id)
{
    m_kind = kcGUI_KIND_LABEL;
    m_own_font = std::make_unique<KC_FONT>(fontDescription, fontPage, kcFONT_BUFFER);
    m_own_font->fSetAlign(KC_FONT::ALIGN_CENTRE);
    m_font = m_own_font.get();
    fSetText(text);
}

KC_GUI_LABEL::~KC_GUI_LABEL()
{
    // A shared font and its page belong to someone else and are left alone.
    if (m_own_font == nullptr)
        return;
    if (KC_SPRITE* page = m_own_font->fGetPage())
        fReleaseImage(page->fGetTexture());
}

void KC_GUI_LABEL::fDraw()
{
    if (m_font == nullptr)
        return;
    const KS_TRANSFORM3 world = m_transform->fGetWorld();
    // The font may be shared: its page hangs from this label only while the
    // label draws, so no other user of the font ever reaches this transform.
    KS_TRANSFORM3* pageTransform = m_places_page ? fPageTransform() : nullptr;
    // fSetParent returns the previous parent, which is restored right after the draw.
    KS_TRANSFORM3* keptParent = pageTransform ? pageTransform->fSetParent(m_transform.get()) : nullptr;
    m_font->fDrawText(int(world.m_position.x), int(world.m_position.y), m_text.c_str());
    if (pageTransform)
        pageTransform->fSetParent(keptParent);
}

KS_TRANSFORM3* KC_GUI_LABEL::fPageTransform() const
{
    KC_SPRITE* page = m_font ? m_font->fGetPage() : nullptr;
    return page ? page->fGetTransform() : nullptr;
}

void KC_GUI_LABEL::fLoadFont(const pugi::xml_node& fontDescription, KC_TEXTURE* fontPage)
{
    if (m_font == nullptr)
        return;
    // The page is placed on the label only when the reload returns 1 and a page exists. A failed
    // reload leaves the flag as it was.
    if (m_font->fLoad(fontDescription, fontPage) == 1 && m_font->fGetPage() != nullptr)
        m_places_page = true;
}

void KC_GUI_LABEL::fSetFont(KC_FONT* font)
{
    m_font = font;
    // Cleared first, so a null font never leaves the flag set.
    m_places_page = false;
    if (font == nullptr)
        return;
    m_places_page = font->fGetPage() != nullptr;
    font->fSetAlign(KC_FONT::ALIGN_CENTRE);
}

void KC_GUI_LABEL::fSetScale(float scale)
{
    if (m_font != nullptr)
        m_font->fSetScale(scale);
}

void KC_GUI_LABEL::fSetAlignment(int32_t type)
{
    if (m_font != nullptr)
        m_font->fSetAlign(type);
}
} // namespace KEL
