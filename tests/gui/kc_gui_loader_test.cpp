// GUI descriptions: a fixture of two screens with every tag, loaded by name,
// checked for shape, ids, placement, states and callback names, then driven
// through the container with scripted input.
#include <gtest/gtest.h>

#include <map>
#include <string>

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
#include "engine/gui/kc_gui_loader.h"
#include "engine/gui/kc_gui_panel.h"
#include "engine/gui/kc_gui_progress_bar.h"
#include "engine/gui/kc_gui_slider12.h"
#include "engine/gui/kc_gui_slider13.h"
#include "engine/gui/kc_gui_wlabel.h"
#include "engine/render/kc_font.h"
#include "engine/render/kc_hit_shape.h"
#include "gui_fixture.h"
#include "gui_test_font.h"
#include "gui_test_support.h"

using namespace KEL;

namespace
{
// One update tick of the container in the game's order; each pass's {id, code}.
struct CONTAINER_TICK
{
    // The pairs are read after the press, release and hover passes in that order; a pass that
    // reports nothing leaves {0, 0}, which is what fSettle waits for.
    std::pair<int, int> press, release, hover;
};

// Each test starts from a container holding the screen the loader picks from the shared fixture
// for the name "mAiN"; the widget ids the tests look up, 10 to 27, come from that screen.
class LOADER_TEST : public testing::Test
{
  protected:
    void SetUp() override
    {
        m_document.load_string(GUI_TEST::kcGUI_FIXTURE);
        KC_GUI_LOADER::fLoadScreen(&m_container, m_document.child("gui"), "mAiN");
    }
    // TearDown runs before any member is destroyed, so the loaded widgets and the callbacks the
    // screen keeps are freed while the document and the resources still exist.
    void TearDown() override { m_container.fClear(); }

    // The order matters: each pass overwrites the container's last event, so its id and code are
    // copied right after it. The input state is advanced only after all three passes have read the
    // scripted pointer and keys.
    CONTAINER_TICK fTick()
    {
        CONTAINER_TICK t;
        m_container.fUpdate();
        m_container.fPress();
        t.press = {m_container.fGetEventId(), m_container.fGetEventCode()};
        m_container.fRelease();
        t.release = {m_container.fGetEventId(), m_container.fGetEventCode()};
        m_container.fHover();
        t.hover = {m_container.fGetEventId(), m_container.fGetEventCode()};
        m_script.m_input.fUpdate();
        return t;
    }
    // Ticks until the hover pass reports nothing: each enter or leave ends a pass.
    void fSettle()
    {
        // At most eight ticks, so a widget that keeps reporting on hover cannot hang the test; the
        // condition itself runs the tick, and once i reaches 8, short-circuiting skips it.
        for (int i = 0; i < 8 && fTick().hover != std::pair<int, int>(0, 0); ++i)
        {
        }
    }
    template <typename T> T* fFind(int id)
    {
        // dynamic_cast yields null both for an absent id and for a widget of another kind, so one
        // expectation reports either case without stopping the test.
        T* widget = dynamic_cast<T*>(m_container.fFindObject(id));
        EXPECT_NE(widget, nullptr) << "widget " << id;
        return widget;
    }
    static std::string fName(const KC_CALLBACK* callback) { return callback ? callback->m_name : "<none>"; }

    GUI_TEST::INPUT_SCRIPT m_script;
    // Its m_open_documents count is what TreeShapeAndIds checks to be back at 0 after loading.
    GUI_TEST::FIXTURE_RESOURCES m_resources;
    pugi::xml_document m_document;
    // Declared last, so it is destroyed first, while the members above it still exist.
    KC_GUI_CONTAINER m_container;
};

using PAIR = std::pair<int, int>;
} // namespace

TEST_F(LOADER_TEST, TreeShapeAndIds)
{
    std::vector<int> ids;
    // Only the root's direct children are listed; 11 is not among them because it sits inside
    // panel 10.
    for (KC_GUI_OBJECT* widget : m_container.fGetRoot()->fGetChildren())
        ids.push_back(widget->fGetId());
    EXPECT_EQ(ids, (std::vector<int>{10, 12, 13, 14, 15, 16, 17, 18, 20, 22, 23, 25, 26, 27}))
        << "no FRAMES, a short END, a font that cannot be loaded and unknown tags leave their elements out";
    KC_GUI_PANEL* panel = fFind<KC_GUI_PANEL>(10);
    ASSERT_EQ(panel->fGetChildren().size(), 1u) << "the image without ID is left out";
    EXPECT_EQ(panel->fGetChildren()[0]->fGetId(), 11);
    EXPECT_EQ(m_resources.m_open_documents, 0) << "font documents go back after use";
}

TEST_F(LOADER_TEST, PlacementStatesAndSettings)
{
    KC_GUI_BUTTON5* ok = fFind<KC_GUI_BUTTON5>(11);
    // The world position combines panel 10's position with the button's offset; the drag in
    // DrivenWithScriptedInput starts from this point (350, 300).
    const KS_TRANSFORM3 world = ok->fGetTransform()->fGetWorld();
    EXPECT_FLOAT_EQ(world.m_position.x, 350);
    EXPECT_FLOAT_EQ(world.m_position.y, 300);

    KC_GUI_BUTTON5* disabled = fFind<KC_GUI_BUTTON5>(12);
    EXPECT_FALSE(disabled->fIsEnabled());
    EXPECT_EQ(disabled->fGetState(), KC_GUI_BUTTON5::kDisabled);
    KC_GUI_BUTTON2* two = fFind<KC_GUI_BUTTON2>(13);
    EXPECT_FALSE(two->fIsEnabled());
    EXPECT_FLOAT_EQ(two->fGetWidth(), 50) << "SIZE changes nothing on a button";

    KC_GUI_LINEBOX* line = fFind<KC_GUI_LINEBOX>(15);
    EXPECT_EQ(line->fGetText(), L"ab");
    EXPECT_EQ(line->fGetMaxLength(), 8u);
    EXPECT_EQ(line->fGetAlignment(), 7) << "ALIGNMENT matches exactly";
    EXPECT_FLOAT_EQ(line->fGetInputArea()->fGetWidth(), 100) << "a short INPUT_AREA is left out";
    EXPECT_EQ(line->fGetFontName(), "test.fnt");
    EXPECT_EQ(line->fGetFont()->fGetColor().fGetValue(), 0xFF0000FFu);

    KC_GUI_LISTBOX* list = fFind<KC_GUI_LISTBOX>(16);
    EXPECT_EQ(list->fGetItemCount(), 3);
    // Item 2 is the third of three and carries empty text.
    EXPECT_EQ(list->fGetItemText(2), L"");
    EXPECT_EQ(list->fGetVisibleCount(), 2);
    EXPECT_EQ(list->fGetRowHeight(), 45);

    EXPECT_EQ(fFind<KC_GUI_ANIMATION_BAR>(18)->fGetSize().x, 70);
    KC_GUI_SLIDER13* slider = fFind<KC_GUI_SLIDER13>(22);
    EXPECT_FLOAT_EQ(slider->fGetMax(), 50);
    EXPECT_FLOAT_EQ(slider->fGetStep(), 2);
    EXPECT_FLOAT_EQ(fFind<KC_GUI_SLIDER12>(20)->fGetRadius(), 20);

    KC_GUI_LABEL* label = fFind<KC_GUI_LABEL>(23);
    EXPECT_STREQ(label->fGetText(), "100% %d");
    EXPECT_EQ(label->fGetFont()->fGetColor().fGetValue(), 0xFFFF0000u);
    KC_GUI_WLABEL* wide = fFind<KC_GUI_WLABEL>(25);
    EXPECT_EQ(wide->fGetText(), L"caf\u00e9");
    EXPECT_EQ(wide->fGetTextId(), 7);
    EXPECT_EQ(wide->fGetFont()->fGetColor().fGetValue(), 0xFFFFFFFFu) << "a short FONT_COLOR is left out";

    KC_GUI_IMAGE* image = fFind<KC_GUI_IMAGE>(26);
    EXPECT_FLOAT_EQ(image->fGetPosition().x, 600) << "POSITION after TRANSFORM";
    EXPECT_FLOAT_EQ(image->fGetTransform()->m_pivot.x, 36) << "TRANSFORM adds to the pivot";
    EXPECT_FLOAT_EQ(fFind<KC_GUI_IMAGE>(27)->fGetPosition().x, 0) << "eleven numbers change nothing";
}

TEST_F(LOADER_TEST, CallbackNames)
{
    KC_GUI_PANEL* panel = fFind<KC_GUI_PANEL>(10);
    EXPECT_EQ(fName(panel->fGetOnGrab()), "onGrab");
    EXPECT_EQ(fName(panel->fGetOnDown()), "onPanelDown");
    EXPECT_EQ(fName(panel->fGetOnUp()), "<none>") << "an empty panel entry is skipped";
    // The loader stores the widget itself as the callback's user value.
    EXPECT_EQ(panel->fGetOnGrab()->m_user, panel);
    KC_GUI_BUTTON5* ok = fFind<KC_GUI_BUTTON5>(11);
    EXPECT_EQ(fName(ok->fGetOnUp()), "onOk2") << "the later entry for an event wins, ignoring case";
    EXPECT_EQ(fName(ok->fGetOnEnter()), "onHover");
    EXPECT_EQ(fName(ok->fGetOnDown()), "<none>");
    EXPECT_EQ(fName(fFind<KC_GUI_CHECKBOX5>(14)->fGetOnUp()), "onCheck");
    EXPECT_EQ(fName(fFind<KC_GUI_PROGRESS_BAR>(17)->fGetOnFilled()), "onFull");
}

// The widgets never delete the callbacks the loader binds to them: the screen
// keeps every one (a replaced entry's included) and frees them when it is
// cleared, loaded again or destroyed.
TEST_F(LOADER_TEST, TheScreenKeepsTheCallbacksItsWidgetsAreBoundTo)
{
    // The count covers every callback created while loading, a replaced one included, not only
    // those still bound to a widget.
    EXPECT_EQ(m_container.fGetKeptCallbackCount(), 7u);
    // Loading again into the same container frees the earlier set first, so the count stays at 7
    // instead of doubling to 14.
    KC_GUI_LOADER::fLoadScreen(&m_container, m_document.child("gui"), "mAiN");
    EXPECT_EQ(m_container.fGetKeptCallbackCount(), 7u) << "the first load's are freed";
    m_container.fClear();
    EXPECT_EQ(m_container.fGetKeptCallbackCount(), 0u);
    {
        // This container is destroyed at the closing brace, so its destructor alone must free the
        // seven it keeps.
        KC_GUI_CONTAINER screen;
        KC_GUI_LOADER::fLoadScreen(&screen, m_document.child("gui"), "mAiN");
        EXPECT_EQ(screen.fGetKeptCallbackCount(), 7u);
    } // and freed with it: the sanitizer build's leak check sees none
}

TEST_F(LOADER_TEST, DrivenWithScriptedInput)
{
    // The application binds functions to the loaded names.
    GUI_TEST::CALLBACK_LOG log;
    KC_GUI_BUTTON5* ok = fFind<KC_GUI_BUTTON5>(11);
    // Only the function is copied into the loaded callback, so the callback object the screen
    // keeps, and its name, stay in place.
    ok->fGetOnUp()->m_function = log.fMake("onOk2")->m_function;

    // The button inside the panel: enter, down, up, under its own id.
    m_script.fMove(350, 300);
    // Code 3 is the enter the comment above names; the press and release below report 7 and 8
    // under the same id.
    EXPECT_EQ(fTick().hover, PAIR(11, 3));
    m_script.fClick();
    EXPECT_EQ(fTick().press, PAIR(11, 7));
    m_script.fRelease();
    EXPECT_EQ(fTick().release, PAIR(11, 8));
    EXPECT_EQ(log.fCount("onOk2"), 1u);

    // The check box: a click checks it.
    m_script.fMove(100, 100);
    // Leaving the button and entering the check box each end a hover pass. Several ticks may
    // therefore pass before hover goes quiet, and the press below is the first event checked.
    fSettle();
    m_script.fClick();
    EXPECT_EQ(fTick().press, PAIR(14, 7));
    m_script.fRelease();
    EXPECT_EQ(fTick().release, PAIR(14, 8));
    EXPECT_TRUE(fFind<KC_GUI_CHECKBOX5>(14)->fIsChecked());

    // The panel dragged by 10 pixels at a time, its button coming along.
    m_script.fMove(240, 300);
    fSettle();
    m_script.fClick();
    EXPECT_EQ(fTick().press, PAIR(10, 7));
    // Four moves of 10 from the press at 240 end at 280, a drag of 40: panel 10 goes from 300 to
    // 340 and its button's world x from 350 to 390.
    for (int x = 250; x <= 280; x += 10)
    {
        m_script.fMove(x, 300);
        EXPECT_EQ(fTick().hover, PAIR(10, 9));
    }
    m_script.fRelease();
    EXPECT_EQ(fTick().release, PAIR(10, 8));
    EXPECT_FLOAT_EQ(fFind<KC_GUI_PANEL>(10)->fGetPosition().x, 340);
    EXPECT_FLOAT_EQ(ok->fGetTransform()->fGetWorld().m_position.x, 390);

    // Typing into the line box after a click into it.
    m_script.fMove(480, 100);
    fSettle();
    m_script.fClick();
    EXPECT_EQ(fTick().press, PAIR(15, 7));
    m_script.fRelease();
    // The release tick's result is not checked; the box keeps the focus the press gave it.
    fTick();
    // 0x43 types a lowercase c; the fixture set "ab" and left the caret at 0, hence "cab".
    m_script.fDown(0x43); // C
    EXPECT_EQ(fTick().press, PAIR(15, 10));
    m_script.fUp(0x43);
    fTick();
    EXPECT_EQ(fFind<KC_GUI_LINEBOX>(15)->fGetText(), L"cab") << "a set text leaves the caret at 0";

    // The disabled button ignores the pointer.
    m_script.fMove(700, 300);
    fSettle();
    m_script.fClick();
    // A disabled widget is skipped by the passes, so nothing reports and the pair stays {0, 0}.
    EXPECT_EQ(fTick().press, PAIR(0, 0));
    m_script.fRelease();
    fTick();

    // Reloading the other screen leaves no stale event behind.
    m_script.fMove(480, 100);
    fSettle();
    m_script.fClick();
    // Update and press run without release or hover, so the container's last event still belongs
    // to the line box when the other screen replaces it.
    m_container.fUpdate();
    m_container.fPress();
    ASSERT_EQ(m_container.fGetEventId(), 15);
    KC_GUI_LOADER::fLoadScreen(&m_container, m_document.child("gui"), "OTHER");
    EXPECT_EQ(m_container.fGetLastEvent(), nullptr);
    EXPECT_EQ(m_container.fGetEventId(), 0);
    ASSERT_EQ(m_container.fGetRoot()->fGetChildren().size(), 1u);
    EXPECT_EQ(m_container.fGetRoot()->fGetChildren()[0]->fGetId(), 3);
}

TEST_F(LOADER_TEST, ScreenChoice)
{
    // A name that matches no screen loads the first child of the node, which is why panel 10 is
    // back.
    KC_GUI_LOADER::fLoadScreen(&m_container, m_document.child("gui"), "nothing like it");
    EXPECT_NE(m_container.fFindObject(10), nullptr) << "no match: the first child";
    // The second screen node, passed directly with no name, is loaded as it is; its only root
    // widget has id 3.
    KC_GUI_LOADER::fLoadScreen(&m_container, m_document.child("gui").child("screen").next_sibling(), nullptr);
    EXPECT_NE(m_container.fFindObject(3), nullptr) << "no name: the node itself";
    pugi::xml_document empty;
    empty.load_string("<gui/>");
    // An empty node still clears the screen loaded before it.
    KC_GUI_LOADER::fLoadScreen(&m_container, empty.child("gui"), "Main");
    EXPECT_TRUE(m_container.fGetRoot()->fGetChildren().empty());
}

TEST_F(LOADER_TEST, NumberListsAndAttributeNames)
{
    pugi::xml_document doc;
    doc.load_string(R"(<s>
        <IMAGE id="1" TEXTURE="img.png"/>
        <IMAGE ID="2" TEXTURE="img.png"><TRANSFORM>5  6 0 0 0 0 0 0 0 1 1 1 1</TRANSFORM></IMAGE>
        <IMAGE ID="3" TEXTURE="img.png" VISIBLE="0" ENABLE="Yes"/>
        <SLIDER12 ID="4" TEXTURE="s12.png" START="0 0" END=""/>
        <LINEBOX ID="5" TEXTURE="line.png" FONT="missing.fnt" FONT_TEXTURE="page.png"/>
        <LISTBOX ID="6" LIST_TEXTURE="highlight.png" PANEL_TEXTURE="list.png" SLIDER12_TEXTURE="s13.png"
                 FONT="test.fnt" FONT_TEXTURE="page.png" VISIBLE_COUNT="0"/>
    </s>)");
    KC_GUI_LOADER::fLoadScreen(&m_container, doc.child("s"), nullptr);
    // Lowercase "id" is not read as ID, so the first image is left out.
    EXPECT_EQ(m_container.fFindObject(1), nullptr) << "attribute names match exactly";
    KC_GUI_OBJECT* two = m_container.fFindObject(2);
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two->fGetTransform()->m_position.x, 5);
    EXPECT_FLOAT_EQ(two->fGetTransform()->m_position.y, 0) << "two blanks make an empty number";
    EXPECT_FLOAT_EQ(two->fGetTransform()->m_position.z, 6);
    KC_GUI_OBJECT* three = m_container.fFindObject(3);
    ASSERT_NE(three, nullptr);
    EXPECT_FALSE(three->fIsVisible());
    EXPECT_TRUE(three->fIsEnabled());
    EXPECT_EQ(m_container.fFindObject(4), nullptr) << "an END without numbers refuses the slider";
    EXPECT_EQ(m_container.fFindObject(5), nullptr) << "a font that cannot be loaded refuses the line box";
    KC_GUI_LISTBOX* list = dynamic_cast<KC_GUI_LISTBOX*>(m_container.fFindObject(6));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->fGetVisibleCount(), 3) << "a count of 0 is ignored";
}
