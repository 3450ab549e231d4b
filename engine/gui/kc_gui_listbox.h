#pragma once
// A list of wide-text items shown a few rows at a time on a background panel,
// with a highlight under the selected item and a scroll slider beside the
// rows. A left click on a row or the Up and Down keys (on release) move the
// selection; the slider scrolls and follows the keyboard. The panel and the
// slider are the list box's own parts, not children in the tree: it runs and
// draws them itself and reports the slider's codes under its own id.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/kc_color.h"
#include "engine/gui/kc_gui_object.h"

namespace KEL
{
class KC_FONT;
class KC_GUI_PANEL;
class KC_GUI_SLIDER13;

class KC_GUI_LISTBOX : public KC_GUI_OBJECT
{
  public:
    static constexpr int32_t kcNO_SELECTION = -1;

    // Takes over one reference of each image; builds its font from the description.
    KC_GUI_LISTBOX(int32_t id, KC_TEXTURE* highlight, KC_TEXTURE* panel, KC_TEXTURE* slider,
                   const pugi::xml_node& fontDescription, KC_TEXTURE* fontPage, float sliderDistance);
    // Default textures, no font.
    explicit KC_GUI_LISTBOX(int32_t id);
    ~KC_GUI_LISTBOX() override;

    KC_GUI_EVENT* fOnRelease() override;
    KC_GUI_EVENT* fOnPress() override;
    KC_GUI_EVENT* fOnHover() override;
    void fDraw() override;
    void fSetSize(int32_t width, int32_t height) override;

    // Decoded from UTF-8.
    void fAddItem(const char* text);
    // The selection stays on an item (or none when the list is empty).
    void fRemoveItem(int32_t index);
    void fClearItems();
    // Empty for an index outside the items.
    std::wstring fGetItemText(int32_t index) const;
    // Empty when nothing is selected.
    std::wstring fGetSelectedText() const;
    const std::vector<std::wstring>& fGetItems() const { return m_items; }
    int32_t fGetItemCount() const { return int32_t(m_items.size()); }
    int32_t fGetSelected() const { return m_selected; }
    // The first row shown.
    float fGetFirstRow() const;
    void fUpdateScrollRange();

    // Counts below 1 are ignored.
    void fSetVisibleCount(int32_t count);
    int32_t fGetVisibleCount() const { return m_visible_count; }
    int32_t fGetRowHeight() const { return m_row_height; }
    void fSetLeftMargin(int32_t pixels) { m_margin_left = pixels; }
    void fSetUpperMargin(int32_t pixels) { m_margin_top = pixels; }
    // Values below 1 are refused.
    void fSetMarginDivisor(int32_t divisor);
    void fSetFontColor(KC_COLOR colour);
    void fSetSliderDistance(int32_t distance);
    int32_t fGetSliderDistance() const;
    void fSetFontName(const std::string& name) { m_font_name = name; }
    const std::string& fGetFontName() const { return m_font_name; }
    KC_FONT* fGetFont() const { return m_font.get(); }
    KC_GUI_PANEL* fGetPanel() const { return m_panel.get(); }
    KC_GUI_SLIDER13* fGetSlider() const { return m_slider.get(); }
    // Where the highlight was drawn last, relative to the list box; whether it was.
    bool fIsHighlightShown() const { return m_highlight_shown; }

  private:
    void fBuild(KC_TEXTURE* highlight, KC_TEXTURE* panel);
    void fAttachSlider();
    // Takes over a code the slider reported; true when it did.
    bool fTakeSliderEvent(KC_GUI_EVENT* event);
    void fKeepSelection();
    void fScrollDownTo();
    void fScrollUpTo();
    float fPanelWidth() const;
    float fPanelHeight() const;

    std::unique_ptr<KC_HIT_SHAPE> m_shape; // on the panel's transform
    int32_t m_visible_count = 3;
    int32_t m_selected = 0;
    int32_t m_margin_divisor = 20;
    int32_t m_row_height = 0;
    std::unique_ptr<KC_SPRITE> m_highlight; // on a transform of its own under the widget's
    std::unique_ptr<KC_GUI_PANEL> m_panel;
    std::unique_ptr<KC_GUI_SLIDER13> m_slider;
    std::unique_ptr<KC_FONT> m_font;
    std::vector<std::wstring> m_items;
    int32_t m_margin_left = 0;
    int32_t m_margin_top = 0;
    std::string m_font_name;
    bool m_highlight_shown = false;
};
} // namespace KEL
