/*
 * Runs a scrolling list box whose panel, highlight sprite, slider, hit shape and, in the full
 * constructor, font are owned members built by the constructors. fBuild makes the panel and the
 * highlight first, because the row height, the slider's track and radius and the hit shape are all
 * sized from the panel. The slider's value is the first row shown, and fUpdateScrollRange keeps
 * its range from zero to the number of items that do not fit, so every change to the items or to
 * the visible count calls it. Each input pass goes to the slider first, and only when the slider
 * reports nothing does the box handle row clicks on press and the Up and Down keys on release.
 * fDraw works out again whether the highlight is shown and places the rows by the first row, which
 * may be fractional.
 */
#include "engine/gui/kc_gui_listbox.h"

#include <algorithm>

#include "engine/core/kc_input.h"
#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_gui_panel.h"
#include "engine/gui/kc_gui_slider13.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "engine/render/kc_sprite.h"
#include "engine/render/kc_texture.h"

namespace KEL
{
namespace
{
// Passed to the font as its third constructor argument.
constexpr int kcFONT_BUFFER = 600;
// Compared with the released key in fOnRelease: this one moves the selection up, kcKEY_DOWN moves
// it down.
constexpr int kcKEY_UP = 38;
constexpr int kcKEY_DOWN = 40;
constexpr int32_t kcPANEL_ID = 1;
constexpr int32_t kcSLIDER_ID = 2;
constexpr int32_t kcSLIDER_FRAMES_HALF = 26; // half of one of the slider's thirteen frames
} // namespace

KC_GUI_LISTBOX::KC_GUI_LISTBOX(int32_t id, KC_TEXTURE* highlight, KC_TEXTURE* panel, KC_TEXTURE* slider,
                               const pugi::xml_node& fontDescription, KC_TEXTURE* fontPage,
                               float sliderDistance)
    : KC_GUI_OBJECT(id)
{
    // The box owns this font; the destructor releases the texture of its page.
    m_font = std::make_unique<KC_FONT>(fontDescription, fontPage, kcFONT_BUFFER);
    // The starting colour, alpha first as the loader reads FONT_COLOR; fSetFontColor replaces it.
    m_font->fSetColor(KC_COLOR(255, 0, 0, 0));
    // Must run before the slider is made, because the reach, the radius and the hit shape below
    // all read the panel's size.
    fBuild(highlight, panel);
    // With no slider texture the reach is just half the panel height.
    const float sw = slider ? float(slider->m_width) : 0.0f;
    // Integer division: a slider 260 wide and a panel 120 high give 260 / 26 = 10, plus 60, so the
    // track runs from y -70 to 70.
    const float reach = float(int32_t(sw) / kcSLIDER_FRAMES_HALF) + fPanelHeight() / 2.0f;
    // After the track come the radius (panel width over the margin divisor, 200 / 20 = 10), the
    // button distance, minimum 0, maximum 0 until fUpdateScrollRange widens it, step 1 and value
    // 0, in the order the loader uses for its sliders.
    m_slider = std::make_unique<KC_GUI_SLIDER13>(
        kcSLIDER_ID, slider, KC_VECTOR2(0.0f, -reach), KC_VECTOR2(0.0f, reach),
        fPanelWidth() / float(m_margin_divisor), sliderDistance, 0.0f, 0.0f, 1.0f, 0.0f);
    fAttachSlider();
}

KC_GUI_LISTBOX::KC_GUI_LISTBOX(int32_t id) : KC_GUI_OBJECT(id)
{
    // No font is built here, so fDraw draws no text and fSetFontColor does nothing.
    fBuild(fDefaultTexture(), fDefaultTexture());
    const float half = fPanelHeight() / 2.0f;
    // The track runs from +half to -half, the opposite direction to the other constructor.
    m_slider = std::make_unique<KC_GUI_SLIDER13>(
        kcSLIDER_ID, fDefaultTexture(), KC_VECTOR2(0.0f, half), KC_VECTOR2(0.0f, -half),
        fPanelWidth() / float(m_margin_divisor), 0.0f, 0.0f, 0.0f, 1.0f, 0.0f);
    fAttachSlider();
}

// The slider under the widget, the hit area on the panel, the slider beside it.
void KC_GUI_LISTBOX::fAttachSlider()
{
    // Parenting makes the slider move with the widget; fSetSliderDistance then sets its x relative
    // to the widget.
    m_slider->fGetTransform()->fSetParent(m_transform.get());
    // The hit shape follows the panel's transform and size, so fOnHover and fOnPress test the
    // mouse against the panel and not the slider.
    m_shape = std::make_unique<KC_HIT_SHAPE>(KC_HIT_SHAPE::KIND_RECTANGLE, m_panel->fGetTransform(),
                                             fPanelWidth(), fPanelHeight());
    // Zero puts the slider's left edge against the panel's right edge.
    fSetSliderDistance(0);
}

void KC_GUI_LISTBOX::fBuild(KC_TEXTURE* highlight, KC_TEXTURE* panel)
{
    m_kind = kcGUI_KIND_LISTBOX;
    m_panel = std::make_unique<KC_GUI_PANEL>(kcPANEL_ID, panel);
    m_panel->fGetTransform()->fSetParent(m_transform.get());
    m_panel->fSetMovable(false);
    // Truncated: a panel 100 high with 3 visible rows gives rows of 33.
    m_row_height = int32_t(fPanelHeight() / float(m_visible_count));
    m_highlight = std::make_unique<KC_SPRITE>(highlight, nullptr); // the sprite owns the transform it makes
    m_highlight->fGetTransform()->fSetParent(m_transform.get());
    m_highlight->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    m_selected = kcNO_SELECTION; // nothing to select yet
}

KC_GUI_LISTBOX::~KC_GUI_LISTBOX()
{
    // Only the highlight and font page images are released here; the panel, the slider and the
    // font go with their unique pointers.
    fReleaseImage(m_highlight->fGetTexture());
    if (m_font != nullptr && m_font->fGetPage() != nullptr)
        fReleaseImage(m_font->fGetPage()->fGetTexture());
}

float KC_GUI_LISTBOX::fPanelWidth() const
{
    return m_panel->fGetWidth();
}

float KC_GUI_LISTBOX::fPanelHeight() const
{
    return m_panel->fGetHeight();
}

float KC_GUI_LISTBOX::fGetFirstRow() const
{
    return m_slider->fGetValue();
}

void KC_GUI_LISTBOX::fAddItem(const char* text)
{
    // A null pointer adds an empty item; pugixml decodes the text from UTF-8.
    m_items.push_back(pugi::as_wide(text ? text : ""));
    // The first item added becomes the selection.
    if (m_selected == kcNO_SELECTION)
        m_selected = 0;
    fUpdateScrollRange();
}

// The selection stays on the item it named where it can, else on the nearest
// item, and names none only while the list is empty.
void KC_GUI_LISTBOX::fKeepSelection()
{
    const int32_t count = fGetItemCount();
    if (count == 0)
        m_selected = kcNO_SELECTION;
    else
        m_selected = std::clamp(m_selected, int32_t(0), count - 1);
}

void KC_GUI_LISTBOX::fRemoveItem(int32_t index)
{
    if (index < 0 || index >= fGetItemCount())
        return;
    m_items.erase(m_items.begin() + index);
    // Removing an item before the selection shifts it down so it still names the same item;
    // removing the selected item leaves the index on the next one, and fKeepSelection pulls it
    // back to the new last item, so selected 4 of 5 with item 4 removed ends at 3.
    if (index < m_selected)
        --m_selected;
    fKeepSelection();
    fUpdateScrollRange();
}

void KC_GUI_LISTBOX::fClearItems()
{
    m_items.clear();
    fKeepSelection();
    fUpdateScrollRange();
}

std::wstring KC_GUI_LISTBOX::fGetItemText(int32_t index) const
{
    if (index < 0 || index >= fGetItemCount())
        return std::wstring();
    return m_items[size_t(index)];
}

std::wstring KC_GUI_LISTBOX::fGetSelectedText() const
{
    return fGetItemText(m_selected);
}

void KC_GUI_LISTBOX::fUpdateScrollRange()
{
    // Ten items with three visible give a first-row range of 0 to 7; with no more items than rows
    // the range is just 0.
    const int32_t hidden = fGetItemCount() - m_visible_count;
    m_slider->fSetRange(0.0f, hidden > 0 ? float(hidden) : 0.0f);
    m_slider->fUpdateFill();
}

void KC_GUI_LISTBOX::fSetVisibleCount(int32_t count)
{
    // This also keeps the row height below from dividing by zero.
    if (count < 1)
        return;
    m_visible_count = count;
    m_row_height = int32_t(fPanelHeight() / float(count));
    fUpdateScrollRange();
}

void KC_GUI_LISTBOX::fSetMarginDivisor(int32_t divisor)
{
    // The divisor is a denominator in the slider radius, the slider track and the text's left
    // offset.
    if (divisor >= 1)
        m_margin_divisor = divisor;
}

void KC_GUI_LISTBOX::fSetFontColor(KC_COLOR colour)
{
    if (m_font != nullptr)
        m_font->fSetColor(colour);
}

void KC_GUI_LISTBOX::fSetSliderDistance(int32_t distance)
{
    // The slider's centre sits half the panel plus half the slider to the right, so its edge meets
    // the panel's edge, then the gap is added: 200 / 2 + 20 / 2 + 5 = 115.
    const float x = fPanelWidth() / 2.0f + m_slider->fGetWidth() / 2.0f + float(distance);
    m_slider->fGetTransform()->fSetPosition(x, 0.0f, 0.0f);
}

int32_t KC_GUI_LISTBOX::fGetSliderDistance() const
{
    // The inverse of fSetSliderDistance, truncated to an integer.
    return int32_t(m_slider->fGetPosition().x - (m_slider->fGetWidth() / 2.0f + fPanelWidth() / 2.0f));
}

void KC_GUI_LISTBOX::fSetSize(int32_t width, int32_t height)
{
    // The divisions below are integer: width 200 and divisor 20 give a radius of 10 and a track at
    // x 90, and height 120 gives a track from y -54 to 54.
    const int32_t d = m_margin_divisor;
    m_shape->fSetWidth(float(width));
    m_shape->fSetHeight(float(height));
    // Uses the new height given here rather than reading the panel's.
    m_row_height = height / m_visible_count;
    m_panel->fSetSize(width, height);
    m_slider->fSetRadius(float(width / d));
    const float x = float(width) / 2.0f - float(width / d);
    m_slider->fSetTrack(KC_VECTOR2(x, -float(height) / 2.0f + float(height / d)),
                        KC_VECTOR2(x, float(height) / 2.0f - float(height / d)));
    // Without a font the highlight keeps its old size.
    if (m_font != nullptr)
        m_highlight->fSetSize(width, m_font->fGetLineHeight());
    m_highlight->fSetHotSpot(KC_SPRITE::kCentre, 0.0f, 0.0f);
    fUpdateScrollRange();
}

bool KC_GUI_LISTBOX::fTakeSliderEvent(KC_GUI_EVENT* event)
{
    if (event == nullptr || event->m_code == kcGUI_EVENT_NONE)
        return false;
    // Only the code is copied; the event returned is the list box's own, so the slider's codes
    // arrive under the box's id.
    m_event.m_code = event->m_code;
    return true;
}

KC_GUI_EVENT* KC_GUI_LISTBOX::fOnHover()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    // The slider's hover always runs first, so its focus is current for the test below.
    fTakeSliderEvent(m_slider->fOnHover());
    // The box counts as focused while the mouse is over the panel or the slider has focus, and
    // press and release do nothing without it.
    m_focused = m_shape->fContains(fMouseX(), fMouseY()) || m_slider->fIsFocused();
    return fReport();
}

KC_GUI_EVENT* KC_GUI_LISTBOX::fOnPress()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    if (!m_focused)
        return nullptr;
    // A press the slider reports is not also taken as a row click.
    if (fTakeSliderEvent(m_slider->fOnPress()))
        return fReport();
    if (kcINPUT == nullptr || kcINPUT->m_last_key != kcKEY_LBUTTON ||
        !m_shape->fContains(fMouseX(), fMouseY()))
        return nullptr;
    const float y = m_transform->fGetWorld().m_position.y;
    // The row counts from the panel's edge: with a panel 120 high, rows of 40 and a mouse y 20
    // less than the widget's, (60 - 20) / 40 = 1, and a first row of 2 gives row 3; std::max keeps
    // a zero row height from dividing by zero.
    const int32_t row = int32_t((fPanelHeight() / 2.0f + (fMouseY() - y)) / float(std::max(m_row_height, 1)) +
                                fGetFirstRow());
    // A click past the last item selects the last one; on an empty list this gives -1, which
    // fKeepSelection turns into no selection, and the down code is reported in either case.
    m_selected = std::min(row, fGetItemCount() - 1);
    fKeepSelection();
    m_event.m_code = kcGUI_EVENT_DOWN;
    return fReport();
}

// Down: scroll one row when the selection reaches below the view, jump back
// when it lies above it.
void KC_GUI_LISTBOX::fScrollDownTo()
{
    // Selected 5 with first row 2 and three rows shown gives d = 3, one past the bottom, so the
    // view moves one step; selected 0 with first row 4 gives d = -4 and steps back by 4.
    const float d = float(m_selected) - fGetFirstRow();
    if (d >= float(m_visible_count))
        m_slider->fStep(1);
    if (d < 0.0f)
        m_slider->fStep(int32_t(d));
    m_slider->fUpdateFill();
}

// Up: scroll one row back when the selection lies above the view, jump
// forward when it lies below it.
void KC_GUI_LISTBOX::fScrollUpTo()
{
    // Selected 1 with first row 2 gives d = -1 and steps back one; selected 6 with first row 2 and
    // three rows gives d = 4 and steps forward by 4.
    const float d = float(m_selected) - fGetFirstRow();
    if (d < 0.0f)
        m_slider->fStep(-1);
    if (d > float(m_visible_count - 1))
        m_slider->fStep(int32_t(d));
    m_slider->fUpdateFill();
}

KC_GUI_EVENT* KC_GUI_LISTBOX::fOnRelease()
{
    m_event.m_code = kcGUI_EVENT_NONE;
    if (!m_focused)
        return nullptr;
    if (fTakeSliderEvent(m_slider->fOnRelease()))
        return fReport();
    const int32_t last = fGetItemCount() - 1;
    // Keys change nothing while the list is empty.
    if (last < 0)
        return nullptr; // nothing to select
    if (fKeyReleased(kcKEY_DOWN))
    {
        // Stops at the last item instead of wrapping round.
        m_selected = m_selected >= last ? last : m_selected + 1;
        fScrollDownTo();
    }
    else if (fKeyReleased(kcKEY_UP))
    {
        m_selected = m_selected <= 0 ? 0 : m_selected - 1;
        fScrollUpTo();
    }
    // Keyboard moves change the selection and scroll the view but report no event.
    return nullptr;
}

void KC_GUI_LISTBOX::fDraw()
{
    m_panel->fDraw();
    const float v = fGetFirstRow();
    const int32_t count = fGetItemCount();
    const float pw = fPanelWidth();
    const float ph = fPanelHeight();
    const float shown = float(m_selected) - v;
    // Worked out on every draw, so fIsHighlightShown describes the last frame; the selection must
    // lie among the visible rows.
    m_highlight_shown = count > 0 && m_selected >= 0 && shown >= 0.0f && shown <= float(m_visible_count - 1);
    if (m_highlight_shown)
    {
        // The row's offset from the panel's edge plus half a row (integer): rows of 40 in a panel
        // 120 high put shown row 1 at 40 - 60 + 20 = 0.
        m_highlight->fSetPosition(0.0f, shown * float(m_row_height) - ph / 2.0f + float(m_row_height / 2),
                                  0.0f);
        m_highlight->fDraw();
    }
    if (m_font != nullptr)
    {
        const KS_TRANSFORM3 world = m_panel->fGetTransform()->fGetWorld();
        // The text starts one divisor-fraction of the width in from the panel's left edge: width
        // 200 and divisor 20 give the panel's x minus 90.
        const float x0 = world.m_position.x - (pw / 2.0f - pw / float(m_margin_divisor));
        const float y0 =
            world.m_position.y - (ph / 2.0f - float(m_row_height / 2) + float(m_font->fGetLineHeight() / 2));
        // With a fractional first row every line moves by that fraction of a row, since the offset
        // below uses i - v.
        const int32_t first = int32_t(v);
        const int32_t end = std::min(count, int32_t(v + float(m_visible_count)));
        // The margins are added after the position is cut to whole pixels.
        for (int32_t i = first; i < end; ++i)
            m_font->fDrawWideText(int(x0) + m_margin_left,
                                  int(y0 + (float(i) - v) * float(m_row_height)) + m_margin_top,
                                  m_items[size_t(i)].c_str());
    }
    // Drawn last, so it lies over the rows.
    m_slider->fDraw();
}
} // namespace KEL
