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

namespace GUI_TEST
{
struct PASS_RESULTS
{
    KEL::KC_GUI_EVENT* m_update = nullptr;
    KEL::KC_GUI_EVENT* m_press = nullptr;
    KEL::KC_GUI_EVENT* m_release = nullptr;
    KEL::KC_GUI_EVENT* m_hover = nullptr;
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
    // Each character as its key going down and up (letters and digits).
    void fPressKey(int code)
    {
        fDown(code);
        fUp(code);
    }

    // One update tick over a widget: update, press, release, hover, then ageing.
    PASS_RESULTS fTick(KEL::KC_GUI_OBJECT& widget)
    {
        PASS_RESULTS r;
        r.m_update = widget.fUpdateTree();
        r.m_press = widget.fPressTree();
        r.m_release = widget.fReleaseTree();
        r.m_hover = widget.fHoverTree();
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
    template <int... SLOTS> static KEL::KC_CALLBACK_FUNCTION fPick(int slot, std::integer_sequence<int, SLOTS...>)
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
} // namespace GUI_TEST
