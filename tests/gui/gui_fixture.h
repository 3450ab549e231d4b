/*
 * Constructing FIXTURE_RESOURCES makes one image per file name through a factory, hands three
 * static callbacks to the GUI loader and takes them back on destruction. The callbacks reach the
 * instance through a shared static pointer, so the most recently constructed instance serves every
 * lookup and must stay alive while the loader runs. Font documents handed out are counted in
 * m_open_documents so a test can check that the loader freed each one.
 */
#pragma once
// A GUI description of two screens with every widget tag, and the images and
// font document it names, served to the loader without a resource loader.
#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/kc_gui_loader.h"
#include "gui_test_font.h"
#include "gui_test_support.h"

namespace GUI_TEST
{
// The markup mixes tag case, a slider END with one number, a TRANSFORM with eleven numbers instead
// of twelve, a two-part FONT_COLOR, a missing font, empty and missing script events, an unknown
// tag and a comment node alongside well-formed widgets.
inline const char* const kcGUI_FIXTURE = R"(<gui>
  <screen NAME="Main">
    <PANEL ID="10" TEXTURE="panel.png" MOVABLE="1">
      <POSITION>300 300</POSITION>
      <SCRIPTS><S EVENT="grab">onGrab</S><S EVENT="DOWN">onPanelDown</S><S EVENT="UP"></S></SCRIPTS>
      <CONTEXT>
        <BUTTON5 ID="11" TEXTURE="button5.png">
          <POSITION>50 0</POSITION>
          <SCRIPTS><S EVENT="UP">onOk</S><S EVENT="up">onOk2</S><S EVENT="ENTER">onHover</S><S>none</S></SCRIPTS>
        </BUTTON5>
        <IMAGE TEXTURE="img.png"/>
      </CONTEXT>
    </PANEL>
    <button5 ID="12" TEXTURE="button5.png" ENABLE="false"><POSITION>700 300</POSITION></button5>
    <Button2 ID="13" TEXTURE="button2.png" ENABLE="no"><SIZE>300 300</SIZE></Button2>
    <CHECKBOX ID="14" TEXTURE="check.png">
      <POSITION>100 100</POSITION>
      <SCRIPTS><S EVENT="UP">onCheck</S></SCRIPTS>
    </CHECKBOX>
    <LINEBOX ID="15" TEXTURE="line.png" FONT="test.fnt" FONT_TEXTURE="page.png" MAXLEN="8" TEXT="ab"
             ALIGNMENT="right" FONT_COLOR="255 0 0 255">
      <POSITION>500 100</POSITION>
      <INPUT_AREA>4 4 4</INPUT_AREA>
    </LINEBOX>
    <LISTBOX ID="16" LIST_TEXTURE="highlight.png" PANEL_TEXTURE="list.png" SLIDER12_TEXTURE="s13.png"
             FONT="test.fnt" FONT_TEXTURE="page.png" VISIBLE_COUNT="2">
      <POSITION>300 500</POSITION>
      <ITEMS><I>one</I><I>two</I><I/></ITEMS>
    </LISTBOX>
    <PROGRESS_BAR ID="17" TEXTURE="bar.png"><SCRIPTS><S EVENT="FILLED">onFull</S></SCRIPTS></PROGRESS_BAR>
    <ANIMATION_BAR ID="18" TEXTURE="sheet.png" COLUMNS="5" ROWS="7" FRAMES="33"/>
    <ANIMATION_BAR ID="19" TEXTURE="sheet.png" COLUMNS="5" ROWS="7"/>
    <SLIDER12 ID="20" TEXTURE="s12.png" START="100 700" END="400 700"/>
    <Slider13 ID="21" TEXTURE="s13.png" START="100 740" END="400"/>
    <SLIDER13 ID="22" TEXTURE="s13.png" START="100 740" END="400 740" MAX="50" STEP="2"/>
    <LABEL ID="23" TEXTURE="page.png" FONT="test.fnt" TEXT="100% %d" FONT_COLOR="255 255 0 0"/>
    <LABEL ID="24" TEXTURE="page.png" FONT="missing.fnt" TEXT="lost"/>
    <WLABEL ID="25" FONT_TEXTURE="page.png" FONT="test.fnt" TEXT="caf&#xE9;" TEXT_ID="7" FONT_COLOR="1 2"/>
    <IMAGE ID="26" TEXTURE="img.png">
      <TRANSFORM>1 2 0 4 0 0 0 0 0 1 1 1</TRANSFORM>
      <POSITION>600 600</POSITION>
    </IMAGE>
    <IMAGE ID="27" TEXTURE="img.png"><TRANSFORM>1 2 0 4 0 0 0 0 0 1 1</TRANSFORM></IMAGE>
    <UNKNOWN ID="99"/>
    <!-- a comment -->
  </screen>
  <screen NAME="Other">
    <BUTTON5 ID="3" TEXTURE="button5.png"/>
  </screen>
</gui>)";

// The images and the font document the fixture names, without a resource loader.
class FIXTURE_RESOURCES
{
  public:
    // Each image made by the factory at its size (records without GL textures by default).
    using FACTORY = KEL::KC_TEXTURE* (*)(int width, int height);
    // The pointer is set before any image is made or callback installed, and every name in the
    // fixture's TEXTURE attributes has an entry in the size table.
    explicit FIXTURE_RESOURCES(FACTORY factory = &fMakeTexture)
    {
        fCurrent() = this;
        const std::map<std::string, std::pair<int, int>> sizes = {
            {"panel.png", {200, 100}},    {"button5.png", {200, 40}}, {"button2.png", {100, 30}},
            {"check.png", {160, 32}},     {"line.png", {108, 30}},    {"page.png", {256, 256}},
            {"highlight.png", {200, 20}}, {"list.png", {200, 90}},    {"s12.png", {240, 20}},
            {"s13.png", {260, 20}},       {"bar.png", {400, 20}},     {"sheet.png", {350, 490}},
            {"img.png", {64, 32}}};
        for (const auto& [name, size] : sizes)
            m_images[name] = factory(size.first, size.second);
        // The table is static so its address stays valid after the constructor returns; it is
        // built once and shared by every instance, since the callbacks it holds find their state
        // through fCurrent.
        static const KEL::KC_GUI_RESOURCES resources = {&fImage, &fXml, &fFree};
        KEL::KC_GUI_LOADER::fSetResources(&resources);
    }
    ~FIXTURE_RESOURCES()
    {
        // Callbacks are removed before the pointer is cleared, because fImage, fXml and fFree
        // dereference it without a check.
        KEL::KC_GUI_LOADER::fSetResources(nullptr);
        fCurrent() = nullptr;
    }
    // Raised by fXml and lowered by fFree, so zero after loading means every font document opened
    // was freed.
    int m_open_documents = 0;

  private:
    // A function-local static gives one pointer shared by all instances, starting at nullptr until
    // a constructor sets it.
    static FIXTURE_RESOURCES*& fCurrent()
    {
        static FIXTURE_RESOURCES* current = nullptr;
        return current;
    }
    static KEL::KC_TEXTURE* fImage(const char* name)
    {
        auto found = fCurrent()->m_images.find(name);
        // Lookup is by exact name; any name not in the table gives nullptr.
        return found == fCurrent()->m_images.end() ? nullptr : found->second;
    }
    static pugi::xml_document* fXml(const char* name)
    {
        // Only "test.fnt" resolves; "missing.fnt" from the fixture, like any other name, gives
        // nullptr and does not touch the counter.
        if (std::string(name) != "test.fnt")
            return nullptr;
        auto* document = new pugi::xml_document();
        // reset copies the test font's document into a fresh one, so each caller gets its own copy
        // to release through fFree.
        document->reset(fCurrent()->m_font.m_document);
        ++fCurrent()->m_open_documents;
        return document;
    }
    static void fFree(pugi::xml_document* document)
    {
        // A null document leaves the counter alone, keeping it balanced with fXml, which counts
        // only documents it actually returned.
        if (document == nullptr)
            return;
        --fCurrent()->m_open_documents;
        delete document;
    }
    std::map<std::string, KEL::KC_TEXTURE*> m_images;
    GUI_TEST::TEST_FONT m_font;
};
} // namespace GUI_TEST
