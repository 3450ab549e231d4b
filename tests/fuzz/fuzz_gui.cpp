// GUI descriptions: a screen is built from the document with the loader's
// resources replaced by stand-ins (every image a texture record of a fixed
// size without GL behind it, every font name one small font description), then
// the container runs its passes once and is cleared. Drawing needs a GL
// context and is left to the display tests.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gui/kc_gui_container.h"
#include "engine/gui/kc_gui_loader.h"
#include "engine/render/kc_texture.h"
#include "fuzz_support.h"

namespace
{
const char* const kcFONT = R"(<font><common lineHeight="20" base="16" scaleW="64" scaleH="64" pages="1"/>
  <chars count="2"><char id="65" x="0" y="0" width="10" height="16" xoffset="0" yoffset="0" xadvance="11"/>
  <char id="32" x="10" y="0" width="4" height="2" xoffset="0" yoffset="0" xadvance="5"/></chars></font>)";

KEL::KC_TEXTURE* fLoadImage(const char* name)
{
    static KEL::KC_TEXTURE image = []
    {
        KEL::KC_TEXTURE t;
        t.m_width = 120;
        t.m_height = 60;
        return t;
    }();
    return &image;
}

pugi::xml_document* fLoadXmlDoc(const char* name)
{
    auto* document = new pugi::xml_document;
    document->load_string(kcFONT);
    return document;
}

void fFreeXmlDoc(pugi::xml_document* document)
{
    delete document;
}

const KEL::KC_GUI_RESOURCES kcSTAND_INS = {&fLoadImage, &fLoadXmlDoc, &fFreeXmlDoc};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FUZZ::fScratch(); // silences message boxes
    KEL::KC_GUI_LOADER::fSetResources(&kcSTAND_INS);
    pugi::xml_document document;
    FUZZ::fParse(document, data, size);
    pugi::xml_node root = document.first_child();
    KEL::KC_GUI_CONTAINER container;
    // By name (the game's way: one document, many screens), then the first screen.
    KEL::KC_GUI_LOADER::fLoadScreen(&container, root, "main");
    container.fUpdate();
    container.fClear();
    KEL::KC_GUI_LOADER::fLoadScreen(&container, root, nullptr);
    container.fClear();
    return 0;
}
