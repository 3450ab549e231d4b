#pragma once
// Scripted input for widget tests: the input state the widgets read, and one
// update tick in the game's order (the passes, then ageing). Events given
// between ticks arrive as the message pump would deliver them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/kc_callback.h"
#include "engine/core/kc_input.h"
#include "engine/gui/kc_gui_object.h"
#include "engine/render/kc_texture.h"

namespace GUI_TEST
{
// What each pass returned, and the code it reported at that moment (a later
// pass of the same tick may overwrite the widget's record).
struct PASS_RESULTS
{
    KEL::KC_GUI_EVENT* m_update = nullptr;
    KEL::KC_GUI_EVENT* m_press = nullptr;
    KEL::KC_GUI_EVENT* m_release = nullptr;
    KEL::KC_GUI_EVENT* m_hover = nullptr;
    int32_t m_update_code = 0;
    int32_t m_press_code = 0;
    int32_t m_release_code = 0;
    int32_t m_hover_code = 0;
};

class INPUT_SCRIPT
{
  public:
    INPUT_SCRIPT() = default;
    ~INPUT_SCRIPT() { kcINPUT = nullptr; }

    void fMove(int x, int y) { m_input.fOnMouseMove(x, y); }
    void fDown(int code) { m_input.fOnKeyDown(code); }
    void fUp(int code) { m_input.fOnKeyUp(code); }
    void fClick() { fDown(KEL::kcKEY_LBUTTON); }
    void fRelease() { fUp(KEL::kcKEY_LBUTTON); }
    // A key that goes down before one tick and comes up before the next;
    // the results are those of the first tick.
    PASS_RESULTS fTypeKey(KEL::KC_GUI_OBJECT& widget, int code)
    {
        fDown(code);
        PASS_RESULTS r = fTick(widget);
        fUp(code);
        fTick(widget);
        return r;
    }
    static int32_t fCode(const KEL::KC_GUI_EVENT* event) { return event ? event->m_code : 0; }

    // One update tick over a widget: update, press, release, hover, then ageing.
    PASS_RESULTS fTick(KEL::KC_GUI_OBJECT& widget)
    {
        PASS_RESULTS r;
        r.m_update = widget.fUpdateTree();
        r.m_update_code = fCode(r.m_update);
        r.m_press = widget.fPressTree();
        r.m_press_code = fCode(r.m_press);
        r.m_release = widget.fReleaseTree();
        r.m_release_code = fCode(r.m_release);
        r.m_hover = widget.fHoverTree();
        r.m_hover_code = fCode(r.m_hover);
        m_input.fUpdate();
        return r;
    }

    KEL::KC_INPUT m_input;
};

// Records every firing: the callback's name and the widget it was given.
// Each callback made gets a function of its own (a slot), which tells the log
// which callback fired.
class CALLBACK_LOG
{
  public:
    struct ENTRY
    {
        std::string m_name;
        intptr_t m_argument;
    };
    static constexpr int kSlots = 24;

    CALLBACK_LOG() { fCurrent() = this; }
    ~CALLBACK_LOG() { fCurrent() = nullptr; }
    CALLBACK_LOG(const CALLBACK_LOG&) = delete;
    CALLBACK_LOG& operator=(const CALLBACK_LOG&) = delete;

    KEL::KC_CALLBACK* fMake(const std::string& name)
    {
        const int slot = int(m_callbacks.size());
        EXPECT_LT(slot, kSlots);
        m_names.push_back(name);
        m_callbacks.emplace_back(new KEL::KC_CALLBACK(fSlotFunction(slot), name.c_str()));
        return m_callbacks.back().get();
    }
    std::vector<std::string> fNames() const
    {
        std::vector<std::string> names;
        for (const ENTRY& e : m_entries)
            names.push_back(e.m_name);
        return names;
    }
    size_t fCount(const std::string& name) const
    {
        size_t n = 0;
        for (const ENTRY& e : m_entries)
            n += e.m_name == name ? 1 : 0;
        return n;
    }
    void fClear() { m_entries.clear(); }

    std::vector<ENTRY> m_entries;

  private:
    static CALLBACK_LOG*& fCurrent()
    {
        static CALLBACK_LOG* current = nullptr;
        return current;
    }
    template <int SLOT> static void fRecord(intptr_t argument)
    {
        if (CALLBACK_LOG* log = fCurrent())
            log->m_entries.push_back({log->m_names[SLOT], argument});
    }
    template <int... SLOTS>
    static KEL::KC_CALLBACK_FUNCTION fPick(int slot, std::integer_sequence<int, SLOTS...>)
    {
        static const KEL::KC_CALLBACK_FUNCTION table[] = {&fRecord<SLOTS>...};
        return table[slot];
    }
    static KEL::KC_CALLBACK_FUNCTION fSlotFunction(int slot)
    {
        return fPick(slot % kSlots, std::make_integer_sequence<int, kSlots>{});
    }

    std::vector<std::string> m_names;
    std::vector<std::unique_ptr<KEL::KC_CALLBACK>> m_callbacks;
};
// A texture record of a given size, without a GL texture; kept for the whole run.
inline KEL::KC_TEXTURE* fMakeTexture(int width, int height)
{
    static std::vector<std::unique_ptr<KEL::KC_TEXTURE>> textures;
    textures.emplace_back(new KEL::KC_TEXTURE());
    textures.back()->m_width = width;
    textures.back()->m_height = height;
    return textures.back().get();
}
} // namespace GUI_TEST
