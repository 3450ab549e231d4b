/*
 * Implements a single-line text entry built on three transforms. The background sprite sits on the
 * widget. A hit rectangle sits on an area transform offset by the margins. A text transform inside
 * the area marks where the text starts. A left click inside the area focuses the box, and a click
 * outside unfocuses it. On other press passes a focused box takes one key from kcINPUT. The update
 * pass blinks the caret while the box is focused. Drawing goes glyph by glyph, with the caret
 * before the character at its index and the font's page hung for the moment from a copy of the
 * text origin.
 */
#include "engine/gui/kc_gui_linebox.h"

#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"
#include "engine/core/ks_transform3.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"

namespace KEL
{
namespace
{
constexpr int kcFONT_BUFFER = 600;
constexpr int kcKEY_BACKSPACE = 8;
constexpr int kcKEY_TAB_CHAR = 9;
constexpr int kcKEY_SPACE = 32;
constexpr int kcKEY_LEFT = 37;
constexpr int kcKEY_RIGHT = 39;
constexpr int kcKEY_DELETE = 46;
// The glyph drawn as the caret.
constexpr wchar_t kcCARET = L'|';
constexpr int kcANCHOR_LEFT = 7;
constexpr int kcANCHOR_RIGHT = 8;
constexpr int kcANCHOR_CENTRE = 0;
} // namespace

KC_GUI_LINEBOX::KC_GUI_LINEBOX(int32_t id, KC_TEXTURE* background, KC_FONT* font) : KC_GUI_OBJECT(id)
{
    m_font = font;
    // A font passed in is shared; the box does not delete it.
    fInit(background);
}

KC_GUI_LINEBOX::KC_GUI_LINEBOX(int32_t id, KC_TEXTURE* background, const pugi::xml_node& fontDescription,
                               KC_TEXTURE* fontPage)
    : KC_GUI_OBJECT(id)
{
    m_own_font = std::make_unique<KC_FONT>(fontDescription, fontPage, kcFONT_BUFFER);
    m_font = m_own_font.get();
    fInit(background);
}

void KC_GUI_LINEBOX::fInit(KC_TEXTURE* background)
{
    m_kind = kcGUI_KIND_LINEBOX;
    // The background is centred on the widget's position.
    m_background = std::make_unique<KC_SPRITE>(background, m_transform.get());
    m_background->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_area_transform = std::make_unique<KS_TRANSFORM3>();
    m_area_transform->fSetParent(m_transform.get());
    // The area starts at the background's full size.
    m_area = std::make_unique<KC_HIT_SHAPE>(KC_HIT_SHAPE::KIND_RECTANGLE, m_area_transform.get(),
                                            m_background->fGetWidth(), m_background->fGetHeight());
    m_text_transform = std::make_unique<KS_TRANSFORM3>();
    // As a child of the area, the text follows any margin offset.
    m_text_transform->fSetParent(m_area_transform.get());
    fSetBlinkTime(0.5f);
    fSetMargin(4.0f);
    // 0 means no length limit.
    fSetMaxLength(0);
    // fSetAlignment calls fPlaceText, which reads m_area and m_text_transform, so both must exist
    // before this call.
    fSetAlignment(kcANCHOR_LEFT);
    fSetAlwaysActive(false);
    m_text.clear();
    m_caret = 0;
}

KC_GUI_LINEBOX::~KC_GUI_LINEBOX()
{
    // The background's texture is handed back. An owned font is cleared, while a shared one is
    // untouched.
    fReleaseImage(m_background->fGetTexture());
    if (m_own_font != nullptr)
        m_own_font->fClear();
}

void KC_GUI_LINEBOX::fSetAlignment(uint32_t type)
{
    // Anchor types fall into left, right and centre groups. Any other value leaves the alignment
    // as it was and skips the placement.
    switch (type)
    {
    case 1:
    case 3:
    case 7:
        m_align_kind = kcANCHOR_LEFT;
        break;
    case 2:
    case 4:
    case 8:
        m_align_kind = kcANCHOR_RIGHT;
        break;
    case 0:
    case 5:
    case 6:
        m_align_kind = kcANCHOR_CENTRE;
        break;
    default:
        return;
    }
    fPlaceText();
}

// The text's origin within the area, shifted by half the font's default advance.
void KC_GUI_LINEBOX::fPlaceText()
{
    // The advance is halved in integers: an advance of 9 gives 4. With an area 200 wide and an
    // advance of 10, left gives x = -95, right gives 105 and centre gives 0.
    const float halfAdvance = float((m_font ? m_font->fGetDefaultAdvance() : 0) / 2);
    const float halfWidth = m_area->fGetWidth() / 2.0f;
    float x = 0.0f;
    if (m_align_kind == kcANCHOR_LEFT)
        x = -halfWidth + halfAdvance;
    else if (m_align_kind == kcANCHOR_RIGHT)
        x = halfWidth + halfAdvance;
    m_text_transform->fSetPosition(x, 0.0f, 0.0f);
}

void KC_GUI_LINEBOX::fSetInputArea(float left, float top, float right, float bottom)
{
    m_margin_left = left;
    m_margin_top = top;
    m_margin_right = right;
    m_margin_bottom = bottom;
    const float width = m_background->fGetWidth() - left - right;
    const float height = m_background->fGetHeight() - top - bottom;
    m_area->fSetWidth(width);
    m_area->fSetHeight(height);
    // The hit test measures from the pivot: the area's own centre keeps it
    // centred on its position, whatever the margins.
    m_area_transform->fSetPivot(width / 2.0f, height / 2.0f, 0.0f);
    // Example: background 200 wide, left margin 10, right margin 4. The area is 186 wide with its
    // centre at x = 3, so it spans -90 to 96 around the background's centre, exactly inside the
    // margins.
    m_area_transform->fSetPosition((left - right) / 2.0f, (top - bottom) / 2.0f, 0.0f);
    fPlaceText();
}

void KC_GUI_LINEBOX::fSetMaxLength(uint32_t length)
{
    // A limit of 0 is stored as kcNO_LIMIT.
    m_max_length = length == 0 ? kcNO_LIMIT : length;
}

void KC_GUI_LINEBOX::fSetBlinkTime(float seconds)
{
    m_blink_time = seconds;
    // Setting the time also restarts the countdown with the caret shown.
    m_blink_left = seconds;
    m_caret_visible = true;
}

void KC_GUI_LINEBOX::fResetBlink()
{
    m_blink_left = m_blink_time;
    m_caret_visible = true;
}

void KC_GUI_LINEBOX::fSetCaretPosition(int32_t index)
{
    // Clamps the caret to between 0 and the text length, inclusive.
    if (index < 0)
        m_caret = 0;
    else if (size_t(index) > m_text.size())
        m_caret = int32_t(m_text.size());
    else
        m_caret = index;
}

int32_t KC_GUI_LINEBOX::fTextWidth() const
{
    return m_font ? m_font->fWideTextWidth(m_text.c_str()) : 0;
}

bool KC_GUI_LINEBOX::fSetText(const std::wstring& text)
{
    // A text longer than the limit or wider than the area is refused and the old text stays. An
    // accepted one puts the caret at the start.
    if (text.size() > m_max_length)
        return false;
    const int32_t width = m_font ? m_font->fWideTextWidth(text.c_str()) : 0;
    if (float(width) > m_area->fGetWidth())
        return false;
    m_text = text;
    m_caret = 0;
    return true;
}

void KC_GUI_LINEBOX::fClearText()
{
    m_text.clear();
    m_caret = 0;
}

bool KC_GUI_LINEBOX::fIsCharAllowed(wchar_t c) const
{
    // With a font, a character whose glyph width is 0 or less is refused before the forbidden list
    // is checked.
    if (m_font != nullptr && m_font->fGlyphWidth(int32_t(c)) <= 0)
        return false;
    return m_forbidden.find(c) == std::wstring::npos;
}

KC_GUI_EVENT* KC_GUI_LINEBOX::fOnUpdate()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    // The update pass never reports an event. It only hides the caret while the box is unfocused.
    if (!m_focused)
    {
        m_caret_visible = false;
        return nullptr;
    }
    if (m_blink_left > 0.0f)
    {
        m_blink_left -= kcFRAME_TIME;
        return nullptr;
    }
    // Once the countdown runs out, it restarts and the caret flips between shown and hidden.
    m_blink_left = m_blink_time;
    m_caret_visible = !m_caret_visible;
    return nullptr;
}

KC_GUI_EVENT* KC_GUI_LINEBOX::fOnPress()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    // Any left press decides the focus: inside gives focus and a down event, and outside takes the
    // focus away.
    if (fKeyPressed(kcKEY_LBUTTON))
    {
        m_focused = m_area->fContains(fMouseX(), fMouseY());
        if (m_focused)
            m_event.m_code = kcGUI_EVENT_DOWN;
    }
    else if (m_focused && kcINPUT != nullptr)
    {
        // Keys are taken only on passes without a new left press.
        fTakeKey();
    }
    return fReport();
}

// The text, with two more of the character, must still be narrower than the area.
bool KC_GUI_LINEBOX::fFitsAnotherOf(wchar_t c) const
{
    if (m_font == nullptr)
        return true;
    // Example: glyph 8, spacing 1, so more is 18. With a text 170 wide in an area 190 wide, 190 >
    // 188 and the character fits.
    const int32_t more = 2 * (m_font->fGlyphWidth(int32_t(c)) + m_font->fGetSpacing());
    return int32_t(m_area->fGetWidth()) > fTextWidth() + more;
}

// One key of this update: editing keys, or the typed character.
void KC_GUI_LINEBOX::fTakeKey()
{
    const int key = kcINPUT->m_last_key;
    // Any key restarts the blink, so the caret stays visible while typing.
    if (key != 0)
        fResetBlink();
    switch (key)
    {
    case kcKEY_BACKSPACE:
        if (m_caret > 0)
        {
            m_text.erase(size_t(m_caret - 1), 1);
            --m_caret;
        }
        return;
    case kcKEY_SPACE:
        return;
    case kcKEY_LEFT:
        if (m_caret > 0)
            --m_caret;
        return;
    case kcKEY_RIGHT:
        if (size_t(m_caret) < m_text.size())
            ++m_caret;
        return;
    case kcKEY_DELETE:
        if (size_t(m_caret) < m_text.size())
            m_text.erase(size_t(m_caret), 1);
        return;
    default:
        break;
    }
    // The first typed character of this update; 0 means none was typed.
    const wchar_t c = kcINPUT->m_text[0];
    if (c == 0 || c == kcKEY_TAB_CHAR || m_text.size() >= m_max_length || KC_INPUT::fIsControlKey(key) ||
        !fIsCharAllowed(c) || !fFitsAnotherOf(c))
        return;
    if (size_t(m_caret) > m_text.size())
        return;
    m_text.insert(size_t(m_caret), 1, c);
    ++m_caret;
    // Only an insertion reports a change. Deletions and caret moves leave the code at none.
    m_event.m_code = kcGUI_EVENT_CHANGED;
}

KC_GUI_EVENT* KC_GUI_LINEBOX::fOnHover()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    // An always-active box takes the focus on every hover pass and reports that it is active.
    if (m_always_active)
    {
        m_focused = true;
        m_event.m_code = kcGUI_EVENT_ACTIVE;
    }
    return fReport();
}

void KC_GUI_LINEBOX::fDraw()
{
    m_background->fDraw();
    if (m_font != nullptr)
        fDrawTextAt(m_text_transform.get(), m_align_kind, m_caret);
}

void KC_GUI_LINEBOX::fDrawTextAt(KS_TRANSFORM3* origin, int32_t kind, int32_t caret)
{
    if (m_font == nullptr || m_font->fGetPage() == nullptr || origin == nullptr)
        return;
    // A parentless copy of the origin's world transform places the page at the text origin without
    // linking it into this widget's chain.
    KS_TRANSFORM3 placement = origin->fGetWorld();
    placement.m_parent = nullptr;
    KS_TRANSFORM3* pageTransform = m_font->fGetPage()->fGetTransform();
    KS_TRANSFORM3* keptParent = pageTransform->fSetParent(&placement);
    // The font's alignment is swapped in only for this draw, so a shared font keeps its own.
    const int keptAlign = m_font->fGetAlign();
    m_font->fSetAlign(kind);
    fDrawText(caret);
    m_font->fSetAlign(keptAlign);
    pageTransform->fSetParent(keptParent);
}

void KC_GUI_LINEBOX::fDrawText(int32_t caret)
{
    if (m_font == nullptr)
        return;
    const int x0 = m_font->fAlignWideX(m_text.c_str());
    const int spacing = m_font->fGetSpacing();
    int advance = 0;
    for (size_t i = 0; i <= m_text.size(); ++i)
    {
        // The loop runs one step past the last character so the caret can stand after it. The
        // caret is drawn 2 pixels left of the glyph origin.
        if (int32_t(i) == caret && m_caret_visible)
            m_font->fDrawGlyph(kcCARET, x0 + advance - 2, 0);
        if (i == m_text.size())
            break;
        // Each step advances by the width fDrawGlyph returns plus the font's spacing.
        advance += m_font->fDrawGlyph(int32_t(m_text[i]), x0 + advance, 0) + spacing;
    }
}

float KC_GUI_LINEBOX::fGetWidth()
{
    // The widget's size is the background's, not the input area's.
    return m_background->fGetWidth();
}

float KC_GUI_LINEBOX::fGetHeight()
{
    return m_background->fGetHeight();
}
} // namespace KEL
