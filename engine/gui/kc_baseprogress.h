#pragma once
// A value within a range and its ratio of the range, for the bars. Every
// change of the value ends with fRefresh, which the bar uses to show the
// ratio; the FILLED callback fires once each time the value reaches the top.
#include "engine/gui/kc_gui_object.h"

namespace KEL
{
class KC_BASEPROGRESS : public KC_GUI_OBJECT
{
  public:
    // Range 0 to 100, value 0.
    explicit KC_BASEPROGRESS(int32_t id);
    // Value at the minimum.
    KC_BASEPROGRESS(int32_t id, float min, float max);

    // Makes the widget show the current ratio.
    virtual void fRefresh() = 0;

    // Stores the range only; the value and ratio stay until the next change.
    void fSetRange(float min, float max);
    // Kept within the range (the minimum tested first).
    void fSetValue(float value);
    // Clamped to 0..100.
    void fSetPercent(float percent);
    void fAddValue(float delta) { fSetValue(m_value + delta); }
    void fAddPercent(float delta) { fSetPercent(m_ratio * 100.0f + delta); }
    float fGetMin() const { return m_min; }
    float fGetMax() const { return m_max; }
    float fGetValue() const { return m_value; }
    float fGetPercent() const { return m_ratio * 100.0f; }
    float fGetRatio() const { return m_ratio; }
    bool fIsFilled() const { return m_filled; }

    void fSetOnFilled(KC_CALLBACK* callback) { m_on_filled = callback; }
    KC_CALLBACK* fGetOnFilled() const { return m_on_filled; }

  protected:
    // The end of every refresh: FILLED fires at the first refresh at the top
    // and again only after a refresh below it.
    void fApplyFilledRule();

    bool m_filled = false;
    float m_min = 0.0f;
    float m_max = 100.0f;
    float m_value = 0.0f;
    float m_ratio = 0.0f;
    bool m_armed = true;
    KC_CALLBACK* m_on_filled = nullptr; // not owned
};
} // namespace KEL
