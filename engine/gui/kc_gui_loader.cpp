/*
 * Builds widgets from XML elements. fLoadScreen picks a screen element, empties the container and
 * hands each child to fCreateWidget, whose table maps tag names, ignoring case, to a reader. Each
 * reader checks its required attributes, loads images and font documents through the current
 * resource table, builds the widget with new, applies the shared settings in fReadCommon (which
 * recurses into CONTEXT children) and may bind SCRIPTS entries to named callbacks. While a screen
 * loads, gScreen points at it, so every callback made for it, nested widgets included, is kept by
 * that screen. Until resources are set, images and documents load as null, and every reader that
 * needs a font document returns nothing.
 */
#include "engine/gui/kc_gui_loader.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_color.h"
#include "engine/core/kc_point.h"
#include "engine/core/kc_text_utils.h"
#include "engine/core/ks_transform3.h"
#include "engine/gui/kc_gui_animation_bar.h"
#include "engine/gui/kc_gui_button2.h"
#include "engine/gui/kc_gui_button5.h"
#include "engine/gui/kc_gui_checkbox5.h"
#include "engine/gui/kc_gui_container.h"
#include "engine/gui/kc_gui_image.h"
#include "engine/gui/kc_gui_label.h"
#include "engine/gui/kc_gui_linebox.h"
#include "engine/gui/kc_gui_listbox.h"
#include "engine/gui/kc_gui_panel.h"
#include "engine/gui/kc_gui_progress_bar.h"
#include "engine/gui/kc_gui_slider12.h"
#include "engine/gui/kc_gui_slider13.h"
#include "engine/gui/kc_gui_wlabel.h"
#include "engine/render/kc_font.h"
#include "engine/resources/kc_resource_loader.h"

namespace KEL
{
namespace
{
// The no-op table used until resources are set: every image is null and every document is missing.
KC_TEXTURE* fNoImage(const char*)
{
    return nullptr;
}
pugi::xml_document* fNoXmlDoc(const char*)
{
    return nullptr;
}
void fNoFreeXmlDoc(pugi::xml_document*) {}

const KC_GUI_RESOURCES kcNO_RESOURCES = {&fNoImage, &fNoXmlDoc, &fNoFreeXmlDoc};
// The fallback that fSetResources(nullptr) returns to; every load goes through gResources.
const KC_GUI_RESOURCES* gDefaultResources = &kcNO_RESOURCES;
const KC_GUI_RESOURCES* gResources = &kcNO_RESOURCES;

// The screen being loaded: it keeps the callbacks bound to its widgets.
KC_GUI_CONTAINER* gScreen = nullptr;

// Points gScreen at a screen while it is being loaded.
class SCREEN_BEING_LOADED
{
  public:
    // Saves the previous screen and puts it back on every exit from fLoadScreen, so gScreen does
    // not outlive the load.
    explicit SCREEN_BEING_LOADED(KC_GUI_CONTAINER* screen) : m_previous(gScreen) { gScreen = screen; }
    ~SCREEN_BEING_LOADED() { gScreen = m_previous; }
    SCREEN_BEING_LOADED(const SCREEN_BEING_LOADED&) = delete;
    SCREEN_BEING_LOADED& operator=(const SCREEN_BEING_LOADED&) = delete;

  private:
    KC_GUI_CONTAINER* m_previous;
};

bool fSameIgnoringCase(const char* a, const char* b)
{
    // A null name on either side counts as different; strcasecmp compares ignoring ASCII case.
    return a != nullptr && b != nullptr && strcasecmp(a, b) == 0;
}

bool fHas(const pugi::xml_node& node, const char* name)
{
    // Presence only: an attribute written with an empty value still counts.
    return !node.attribute(name).empty();
}

bool fHasAll(const pugi::xml_node& node, std::initializer_list<const char*> names)
{
    // Stops at the first missing attribute.
    for (const char* name : names)
        if (!fHas(node, name))
            return false;
    return true;
}

KC_TEXTURE* fImage(const pugi::xml_node& node, const char* attribute)
{
    return gResources->m_load_image(node.attribute(attribute).value());
}

// Blank-separated numbers; two blanks in a row make an empty number, read as 0.
std::vector<std::string> fNumberParts(const char* text)
{
    std::string rest = text ? text : "";
    return fSplit(rest, ' ', true);
}

std::vector<float> fFloats(const char* text)
{
    std::vector<float> numbers;
    for (const std::string& part : fNumberParts(text))
        numbers.push_back(float(std::atof(part.c_str())));
    return numbers;
}

std::vector<int> fInts(const char* text)
{
    std::vector<int> numbers;
    for (const std::string& part : fNumberParts(text))
        numbers.push_back(std::atoi(part.c_str()));
    return numbers;
}

// Alpha, red, green, blue, each cut to its low byte; false when fewer than four.
bool fReadColor(const pugi::xml_node& node, KC_COLOR& colour)
{
    if (!fHas(node, "FONT_COLOR"))
        return false;
    // Numbers beyond the fourth are ignored.
    const std::vector<int> argb = fInts(node.attribute("FONT_COLOR").value());
    if (argb.size() < 4)
        return false;
    colour = KC_COLOR(argb[0], argb[1], argb[2], argb[3]);
    return true;
}

void fApplyFontColor(const pugi::xml_node& node, KC_FONT* font)
{
    KC_COLOR colour;
    // The font stays as it is when there is no font or no full colour.
    if (font != nullptr && fReadColor(node, colour))
        font->fSetColor(colour);
}

// A point of two numbers; false when the list is shorter.
bool fReadPoint(const pugi::xml_node& node, const char* attribute, KC_VECTOR2& point)
{
    const std::vector<float> xy = fFloats(node.attribute(attribute).value());
    // Numbers beyond the second are ignored; on failure the point is left unchanged.
    if (xy.size() < 2)
        return false;
    point = KC_VECTOR2(xy[0], xy[1]);
    return true;
}

// The font document named by FONT, released when it goes out of scope; the
// widget builds its own font from the description.
class FONT_DOCUMENT
{
  public:
    // The document is loaded here and freed in the destructor, so it lives for the reader's scope,
    // long enough for the widget's constructor to read the description; copying is deleted so it
    // is freed only once.
    explicit FONT_DOCUMENT(const pugi::xml_node& node)
        : m_document(gResources->m_load_xml_doc(node.attribute("FONT").value()))
    {
    }
    ~FONT_DOCUMENT() { gResources->m_free_xml_doc(m_document); }
    FONT_DOCUMENT(const FONT_DOCUMENT&) = delete;
    FONT_DOCUMENT& operator=(const FONT_DOCUMENT&) = delete;
    // Null when the document could not be loaded or holds no font description.
    pugi::xml_node fFont() const { return m_document ? m_document->child("font") : pugi::xml_node(); }

  private:
    pugi::xml_document* m_document;
};

// The widget setter that each SCRIPTS event name is routed to; GRAB is bound only by panels and
// FILLED only by bars.
enum EVENT_SLOT
{
    kcSLOT_DOWN,
    kcSLOT_UP,
    kcSLOT_ENTER,
    kcSLOT_LEAVE,
    kcSLOT_GRAB,
    kcSLOT_FILLED,
};

// Binds each SCRIPTS entry whose EVENT is one of the widget's to a new named
// callback, which the screen being loaded keeps (a widget made outside a
// screen leaves its callbacks to whoever owns the widget).
template <typename BIND>
void fBindScripts(const pugi::xml_node& node,
                  std::initializer_list<std::pair<const char*, EVENT_SLOT>> events, bool skipEmpty, BIND bind)
{
    const pugi::xml_node scripts = node.child("SCRIPTS");
    for (pugi::xml_node entry = scripts.first_child(); entry; entry = entry.next_sibling())
    {
        // Entries without EVENT are skipped; the entry's text becomes the callback's name.
        if (!fHas(entry, "EVENT"))
            continue;
        const char* text = entry.child_value();
        // Only panels pass skipEmpty, so only they drop entries with empty text.
        if (skipEmpty && *text == '\0')
            continue;
        for (const auto& [name, slot] : events)
        {
            // Matched ignoring case; the first match wins and the break ends the search.
            if (!fSameIgnoringCase(entry.attribute("EVENT").value(), name))
                continue;
            // Held in a unique pointer until the screen takes it; bind gets the raw pointer first,
            // so the widget points at the callback before ownership moves.
            std::unique_ptr<KC_CALLBACK> callback(KC_CALLBACK::fCreate(nullptr, nullptr, nullptr));
            callback->m_name = text;
            bind(slot, callback.get());
            if (gScreen != nullptr)
                gScreen->fKeepCallback(std::move(callback));
            else
                callback.release(); // bound to the widget; the widget's owner decides
            break;
        }
    }
}

// The four base events, with the widget as the callbacks' user pointer.
void fBindBase(KC_GUI_OBJECT* widget, EVENT_SLOT slot, KC_CALLBACK* callback)
{
    // Set before binding, so each callback carries the widget it belongs to.
    callback->m_user = widget;
    switch (slot)
    {
    case kcSLOT_DOWN:
        widget->fSetOnDown(callback);
        break;
    case kcSLOT_UP:
        widget->fSetOnUp(callback);
        break;
    case kcSLOT_ENTER:
        widget->fSetOnEnter(callback);
        break;
    case kcSLOT_LEAVE:
        widget->fSetOnLeave(callback);
        break;
    // GRAB and FILLED are bound by their own readers.
    default:
        break;
    }
}

// The four names accepted by every reader that binds base scripts.
const std::initializer_list<std::pair<const char*, EVENT_SLOT>> kcBASE_EVENTS = {
    {"DOWN", kcSLOT_DOWN}, {"UP", kcSLOT_UP}, {"ENTER", kcSLOT_ENTER}, {"LEAVE", kcSLOT_LEAVE}};

void fBindBaseScripts(KC_GUI_OBJECT* widget, const pugi::xml_node& node)
{
    fBindScripts(node, kcBASE_EVENTS, false,
                 [widget](EVENT_SLOT slot, KC_CALLBACK* callback) { fBindBase(widget, slot, callback); });
}

void fBindFilled(KC_BASEPROGRESS* bar, const pugi::xml_node& node)
{
    // Only FILLED is matched, so the slot need not be checked.
    fBindScripts(node, {{"FILLED", kcSLOT_FILLED}}, false,
                 [bar](EVENT_SLOT, KC_CALLBACK* callback) { bar->fSetOnFilled(callback); });
}

// Both sliders: the track, the defaults of a description and the optional numbers.
struct SLIDER_ARGUMENTS
{
    // The two ends of the track; the numbers after it are defaults that optional attributes
    // override.
    KC_VECTOR2 m_start, m_end;
    float m_radius = 20.0f, m_distance = 1.5f, m_min = 0.0f, m_max = 100.0f, m_step = 5.0f, m_value = 0.0f;

    bool fRead(const pugi::xml_node& node)
    {
        // TEXTURE is checked here, and the slider readers load it themselves.
        if (!fHasAll(node, {"ID", "TEXTURE", "START", "END"}))
            return false;
        // Each point needs two numbers, such as START="0 -50", or no slider is made.
        if (!fReadPoint(node, "START", m_start) || !fReadPoint(node, "END", m_end))
            return false;
        fOptional(node, "RADIUS", m_radius);
        fOptional(node, "BTN_DISTANCE", m_distance);
        fOptional(node, "MIN", m_min);
        fOptional(node, "MAX", m_max);
        fOptional(node, "STEP", m_step);
        fOptional(node, "VALUE", m_value);
        return true;
    }
    // A present attribute replaces the default; pugixml reads a non-number as 0.
    static void fOptional(const pugi::xml_node& node, const char* name, float& value)
    {
        if (fHas(node, name))
            value = node.attribute(name).as_float();
    }
};

using READER = KC_GUI_OBJECT* (*)(const pugi::xml_node&);
// One row of fCreateWidget's tag table.
struct TAG
{
    const char* m_name;
    READER m_reader;
};
} // namespace

void KC_GUI_LOADER::fSetResources(const KC_GUI_RESOURCES* resources)
{
    // Null brings back the default table.
    gResources = resources ? resources : gDefaultResources;
}

void KC_GUI_LOADER::fSetDefaultResources(const KC_GUI_RESOURCES* resources)
{
    // Loads that were using the default follow the new default; a table set with fSetResources
    // stays in use, and null installs the no-op table.
    const bool usingDefault = gResources == gDefaultResources;
    gDefaultResources = resources ? resources : &kcNO_RESOURCES;
    if (usingDefault)
        gResources = gDefaultResources;
}

void KC_GUI_LOADER::fLoadScreen(KC_GUI_CONTAINER* container, const pugi::xml_node& node, const char* name)
{
    // A null container loads nothing.
    if (container == nullptr)
        return;
    // Without a name the node itself is the screen.
    pugi::xml_node screen = node;
    if (name != nullptr)
    {
        screen = pugi::xml_node();
        // The first child whose NAME matches, ignoring case, is taken; with no match the first
        // child is loaded instead.
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
            if (fHas(child, "NAME") && fSameIgnoringCase(child.attribute("NAME").value(), name))
            {
                screen = child;
                break;
            }
        if (!screen)
            screen = node.first_child();
    }
    // Cleared before gScreen is set; each recognised child is then added in document order and the
    // others are skipped.
    container->fClear();
    const SCREEN_BEING_LOADED loading(container);
    for (pugi::xml_node child = screen.first_child(); child; child = child.next_sibling())
        if (KC_GUI_OBJECT* widget = fCreateWidget(child))
            container->fAddObject(widget);
}

KC_GUI_OBJECT* KC_GUI_LOADER::fCreateWidget(const pugi::xml_node& node)
{
    // Compared ignoring case; the first match wins.
    static const TAG tags[] = {
        {"LABEL", &fReadLabel},
        {"WLABEL", &fReadWLabel},
        {"IMAGE", &fReadImage},
        {"BUTTON5", &fReadButton5},
        {"BUTTON2", &fReadButton2},
        {"PANEL", &fReadPanel},
        {"CHECKBOX", &fReadCheckbox},
        {"LINEBOX", &fReadLinebox},
        {"LISTBOX", &fReadListbox},
        {"PROGRESS_BAR", &fReadProgressBar},
        {"ANIMATION_BAR", &fReadAnimationBar},
        {"SLIDER12", &fReadSlider12},
        {"SLIDER13", &fReadSlider13},
    };
    // Text, comments and other non-element nodes make no widget.
    if (node.type() != pugi::node_element)
        return nullptr;
    for (const TAG& tag : tags)
        if (fSameIgnoringCase(node.name(), tag.m_name))
            return tag.m_reader(node);
    return nullptr;
}

void KC_GUI_LOADER::fReadCommon(KC_GUI_OBJECT* widget, const pugi::xml_node& node)
{
    // Only attributes that are present change the widget.
    if (fHas(node, "ENABLE"))
        widget->fSetEnabled(node.attribute("ENABLE").as_bool());
    if (fHas(node, "VISIBLE"))
        widget->fSetVisible(node.attribute("VISIBLE").as_bool());
    if (const pugi::xml_node transform = node.child("TRANSFORM"))
    {
        const std::vector<float> n = fFloats(transform.child_value());
        // Twelve numbers: position, pivot offsets, rotation and scale; with fewer the whole
        // transform is ignored.
        if (n.size() >= 12)
        {
            KS_TRANSFORM3* t = widget->fGetTransform();
            t->fSetPosition(n[0], n[1], n[2]);
            // The pivot numbers are added to the current pivot rather than replacing it.
            t->fSetPivot(t->m_pivot.x + n[3], t->m_pivot.y + n[4], t->m_pivot.z + n[5]);
            t->fSetRotation(n[6], n[7], n[8]);
            t->fSetScale(n[9], n[10], n[11]);
        }
    }
    // SIZE and POSITION are applied after TRANSFORM, size first.
    if (const pugi::xml_node size = node.child("SIZE"))
    {
        KC_POINT p;
        p.fFromString(size.child_value());
        widget->fSetSize(p.x, p.y);
    }
    if (const pugi::xml_node position = node.child("POSITION"))
    {
        KC_POINT p;
        p.fFromString(position.child_value());
        widget->fSetPosition(float(p.x), float(p.y), 0.0f);
    }
    // CONTEXT children are built through the same table and become children of this widget; their
    // callbacks go to the same screen.
    for (pugi::xml_node child = node.child("CONTEXT").first_child(); child; child = child.next_sibling())
        if (KC_GUI_OBJECT* nested = fCreateWidget(child))
            widget->fAddChild(nested);
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadLabel(const pugi::xml_node& node)
{
    if (!fHasAll(node, {"ID", "TEXTURE", "FONT"}))
        return nullptr;
    // Freed when the reader returns, after the label has read its description.
    const FONT_DOCUMENT document(node);
    if (!document.fFont())
        return nullptr;
    // This constructor takes the font description before the texture; TEXT is optional.
    auto* label = new KC_GUI_LABEL(node.attribute("ID").as_int(), document.fFont(), fImage(node, "TEXTURE"),
                                   node.attribute("TEXT").value());
    fApplyFontColor(node, label->fGetFont());
    fReadCommon(label, node);
    return label;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadWLabel(const pugi::xml_node& node)
{
    if (!fHasAll(node, {"ID", "FONT_TEXTURE", "FONT"}))
        return nullptr;
    const FONT_DOCUMENT document(node);
    if (!document.fFont())
        return nullptr;
    auto* label =
        new KC_GUI_WLABEL(node.attribute("ID").as_int(), document.fFont(), fImage(node, "FONT_TEXTURE"),
                          pugi::as_wide(node.attribute("TEXT").value()));
    // TEXT_ID is optional.
    if (fHas(node, "TEXT_ID"))
        label->fSetTextId(node.attribute("TEXT_ID").as_int());
    // The name given is kept on the label as it stands.
    label->fSetFontName(node.attribute("FONT").value());
    fApplyFontColor(node, label->fGetFont());
    fReadCommon(label, node);
    return label;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadImage(const pugi::xml_node& node)
{
    if (!fHasAll(node, {"ID", "TEXTURE"}))
        return nullptr;
    auto* image = new KC_GUI_IMAGE(node.attribute("ID").as_int(), fImage(node, "TEXTURE"));
    fReadCommon(image, node);
    return image;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadButton5(const pugi::xml_node& node)
{
    if (!fHasAll(node, {"ID", "TEXTURE"}))
        return nullptr;
    auto* button = new KC_GUI_BUTTON5(node.attribute("ID").as_int(), fImage(node, "TEXTURE"));
    fReadCommon(button, node);
    // A false ENABLE goes through fSetEnabled in fReadCommon and also calls fDisable.
    if (fHas(node, "ENABLE") && !node.attribute("ENABLE").as_bool())
        button->fDisable();
    // Scripts are bound after the common settings; BUTTON2 binds none.
    fBindBaseScripts(button, node);
    return button;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadButton2(const pugi::xml_node& node)
{
    if (!fHasAll(node, {"ID", "TEXTURE"}))
        return nullptr;
    auto* button = new KC_GUI_BUTTON2(node.attribute("ID").as_int(), fImage(node, "TEXTURE"));
    fReadCommon(button, node);
    return button;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadPanel(const pugi::xml_node& node)
{
    if (!fHasAll(node, {"ID", "TEXTURE"}))
        return nullptr;
    auto* panel = new KC_GUI_PANEL(node.attribute("ID").as_int(), fImage(node, "TEXTURE"));
    // MOVABLE is read before the common settings.
    if (fHas(node, "MOVABLE"))
        panel->fSetMovable(node.attribute("MOVABLE").as_bool());
    fReadCommon(panel, node);
    // GRAB comes first, then the four base events.
    auto events = {std::pair<const char*, EVENT_SLOT>{"GRAB", kcSLOT_GRAB},
                   {"DOWN", kcSLOT_DOWN},
                   {"UP", kcSLOT_UP},
                   {"ENTER", kcSLOT_ENTER},
                   {"LEAVE", kcSLOT_LEAVE}};
    // Panels alone skip entries with empty text.
    fBindScripts(node, events, true,
                 [panel](EVENT_SLOT slot, KC_CALLBACK* callback)
                 {
                     // Every slot but GRAB goes through the base binding.
                     if (slot != kcSLOT_GRAB)
                         return fBindBase(panel, slot, callback);
                     callback->m_user = panel;
                     panel->fSetOnGrab(callback);
                 });
    return panel;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadCheckbox(const pugi::xml_node& node)
{
    if (!fHasAll(node, {"ID", "TEXTURE"}))
        return nullptr;
    auto* box = new KC_GUI_CHECKBOX5(node.attribute("ID").as_int(), fImage(node, "TEXTURE"));
    fReadCommon(box, node);
    fBindBaseScripts(box, node);
    return box;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadLinebox(const pugi::xml_node& node)
{
    // FONT and FONT_TEXTURE are both required, because the box builds and owns its font from the
    // description and that page.
    if (!fHasAll(node, {"ID", "TEXTURE", "FONT", "FONT_TEXTURE"}))
        return nullptr;
    const FONT_DOCUMENT document(node);
    if (!document.fFont())
        return nullptr;
    KC_TEXTURE* background = fImage(node, "TEXTURE");
    auto* box = new KC_GUI_LINEBOX(node.attribute("ID").as_int(), background, document.fFont(),
                                   fImage(node, "FONT_TEXTURE"));
    box->fSetFontName(node.attribute("FONT").value());
    fReadCommon(box, node);
    // Set before TEXT, so the text is checked against this limit: fSetText refuses text longer
    // than the maximum, and text that does not fit the area as it stands before INPUT_AREA is
    // read.
    if (fHas(node, "MAXLEN"))
        box->fSetMaxLength(node.attribute("MAXLEN").as_uint());
    if (fHas(node, "TEXT"))
        box->fSetText(fToWide(node.attribute("TEXT").value()));
    // In seconds.
    if (fHas(node, "CARRY_BLINK_TIME"))
        box->fSetBlinkTime(node.attribute("CARRY_BLINK_TIME").as_float());
    // Applied to the box's own font.
    fApplyFontColor(node, box->fGetFont());
    if (fHas(node, "ALIGNMENT"))
    {
        const char* alignment = node.attribute("ALIGNMENT").value();
        // Compared exactly, case included: RIGHT gives 8 (right), CENTER gives 0 (centre) and
        // anything else 7 (left).
        box->fSetAlignment(std::strcmp(alignment, "RIGHT") == 0    ? 8
                           : std::strcmp(alignment, "CENTER") == 0 ? 0
                                                                   : 7);
    }
    if (const pugi::xml_node area = node.child("INPUT_AREA"))
    {
        // Four margins, left, top, right and bottom; with fewer the area stays as it is.
        const std::vector<float> margins = fFloats(area.child_value());
        if (margins.size() >= 4)
            box->fSetInputArea(margins[0], margins[1], margins[2], margins[3]);
    }
    return box;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadListbox(const pugi::xml_node& node)
{
    // SLIDER12_TEXTURE is passed as the slider texture of the list box's SLIDER13.
    if (!fHasAll(node, {"ID", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE"}))
        return nullptr;
    const FONT_DOCUMENT document(node);
    if (!document.fFont())
        return nullptr;
    // The slider's button distance, with the same default as SLIDER_ARGUMENTS; SLIDER_DISTANCE
    // below is the gap beside the panel.
    const float distance =
        fHas(node, "SLIDER_BTN_DIST") ? node.attribute("SLIDER_BTN_DIST").as_float() : 1.5f;
    auto* list = new KC_GUI_LISTBOX(node.attribute("ID").as_int(), fImage(node, "LIST_TEXTURE"),
                                    fImage(node, "PANEL_TEXTURE"), fImage(node, "SLIDER12_TEXTURE"),
                                    document.fFont(), fImage(node, "FONT_TEXTURE"), distance);
    list->fSetFontName(node.attribute("FONT").value());
    fReadCommon(list, node);
    // Each ITEMS child's text becomes an item, in order; the first one is selected.
    for (pugi::xml_node item = node.child("ITEMS").first_child(); item; item = item.next_sibling())
        list->fAddItem(item.child_value());
    // Read after the items; the list box ignores values below 1 and recomputes the scroll range.
    if (fHas(node, "VISIBLE_COUNT"))
        list->fSetVisibleCount(int32_t(node.attribute("VISIBLE_COUNT").as_uint()));
    if (fHas(node, "LEFT_MARGIN"))
        list->fSetLeftMargin(node.attribute("LEFT_MARGIN").as_int());
    if (fHas(node, "UPPER_MARGIN"))
        list->fSetUpperMargin(node.attribute("UPPER_MARGIN").as_int());
    KC_COLOR colour;
    if (fReadColor(node, colour))
        list->fSetFontColor(colour);
    // Applied last, moving the slider from its default place against the panel.
    if (fHas(node, "SLIDER_DISTANCE"))
        list->fSetSliderDistance(node.attribute("SLIDER_DISTANCE").as_int());
    return list;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadProgressBar(const pugi::xml_node& node)
{
    if (!fHasAll(node, {"ID", "TEXTURE"}))
        return nullptr;
    auto* bar = new KC_GUI_PROGRESS_BAR(node.attribute("ID").as_int(), fImage(node, "TEXTURE"));
    fReadCommon(bar, node);
    // Bars bind FILLED only, not the base events.
    fBindFilled(bar, node);
    return bar;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadAnimationBar(const pugi::xml_node& node)
{
    // The sheet layout attributes are required and are passed to the constructor as integers.
    if (!fHasAll(node, {"ID", "TEXTURE", "COLUMNS", "ROWS", "FRAMES"}))
        return nullptr;
    auto* bar = new KC_GUI_ANIMATION_BAR(node.attribute("ID").as_int(), fImage(node, "TEXTURE"),
                                         node.attribute("COLUMNS").as_int(), node.attribute("ROWS").as_int(),
                                         node.attribute("FRAMES").as_int());
    fReadCommon(bar, node);
    fBindFilled(bar, node);
    return bar;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadSlider12(const pugi::xml_node& node)
{
    // Both slider kinds share the required attributes and defaults.
    SLIDER_ARGUMENTS a;
    if (!a.fRead(node))
        return nullptr;
    auto* slider =
        new KC_GUI_SLIDER12(node.attribute("ID").as_int(), fImage(node, "TEXTURE"), a.m_start, a.m_end,
                            a.m_radius, a.m_distance, a.m_min, a.m_max, a.m_step, a.m_value);
    // Sliders get no scripts.
    fReadCommon(slider, node);
    return slider;
}

KC_GUI_OBJECT* KC_GUI_LOADER::fReadSlider13(const pugi::xml_node& node)
{
    SLIDER_ARGUMENTS a;
    if (!a.fRead(node))
        return nullptr;
    auto* slider =
        new KC_GUI_SLIDER13(node.attribute("ID").as_int(), fImage(node, "TEXTURE"), a.m_start, a.m_end,
                            a.m_radius, a.m_distance, a.m_min, a.m_max, a.m_step, a.m_value);
    fReadCommon(slider, node);
    return slider;
}
} // namespace KEL
