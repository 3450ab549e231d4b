#pragma once
// Builds widget trees from XML GUI descriptions: one element per widget (13
// tags, matched ignoring case), nested widgets in CONTEXT, placement in
// TRANSFORM, SIZE and POSITION, and named callbacks in SCRIPTS. Attribute
// names and ALIGNMENT values match exactly. The loader keeps no state beyond
// where it takes its images and font documents from.
#include <pugixml.hpp>

namespace KEL
{
class KC_GUI_CONTAINER;
class KC_GUI_OBJECT;
class KC_TEXTURE;

// Where the loader takes resources from; the game's resource loader by default
// (the game service installs it; until then no resource is found).
struct KC_GUI_RESOURCES
{
    KC_TEXTURE* (*m_load_image)(const char* name);
    // Null when the document cannot be loaded.
    pugi::xml_document* (*m_load_xml_doc)(const char* name);
    void (*m_free_xml_doc)(pugi::xml_document* document);
};

class KC_GUI_LOADER
{
  public:
    // Replaces the container's widgets with those of the screen named `name`
    // among the node's children (ignoring case; the first child when none
    // matches), or of the node itself when no name is given.
    static void fLoadScreen(KC_GUI_CONTAINER* container, const pugi::xml_node& node, const char* name);
    // A new widget owned by the caller; null for a tag that names no widget or
    // an element its reader refuses.
    static KC_GUI_OBJECT* fCreateWidget(const pugi::xml_node& node);
    // ENABLE, VISIBLE, TRANSFORM, SIZE, POSITION and CONTEXT, in this order.
    static void fReadCommon(KC_GUI_OBJECT* widget, const pugi::xml_node& node);

    static KC_GUI_OBJECT* fReadLabel(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadWLabel(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadImage(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadButton5(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadButton2(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadPanel(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadCheckbox(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadLinebox(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadListbox(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadProgressBar(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadAnimationBar(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadSlider12(const pugi::xml_node& node);
    static KC_GUI_OBJECT* fReadSlider13(const pugi::xml_node& node);

    // Null puts back the default: the game's resource loader.
    static void fSetResources(const KC_GUI_RESOURCES* resources);
    // Replaces the default itself (the game service installs the game's
    // resource loader here); null restores finding nothing.
    static void fSetDefaultResources(const KC_GUI_RESOURCES* resources);
};
} // namespace KEL
