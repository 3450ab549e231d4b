#pragma once
// The shelf's count-up of the money and experience won in the last level: the
// amounts drawn on the shelf grow step by step from the ones the level began
// with to the ones reached. Only the drawn amounts move: the profile keeps
// the true amounts all along, so a save at any moment stores them, and a
// level started in the middle of a count-up loses nothing.
#include <cstdint>

class SHELF_COUNT_UP
{
  public:
    struct SETTINGS
    {
        float delay = 0.0f;      // before the first step
        float step_delay = 0.0f; // between two steps
        int32_t increment = 0;   // the first step's money
    };
    // What one update did.
    struct TICK
    {
        bool stepped = false;    // a step was made
        bool money_rose = false; // that step raised the drawn money
        bool finished = false;   // both amounts have arrived
    };

    SETTINGS m_settings;
    int32_t m_money = 0;        // drawn
    float m_experience = 0.0f;  // drawn
    int32_t m_target_money = 0; // reached
    float m_target_experience = 0.0f;
    float m_delay_time = 0.0f;
    float m_step_time = 0.0f;
    // The money step is set from the increment by the first step of the
    // program's run and may only shrink afterwards; it is not reset between
    // count-ups or players.
    float m_step = 0.0f;
    bool m_step_set = false;

    void fStart(int32_t from_money, float from_experience, int32_t to_money, float to_experience);
    // The delays, then at most one step.
    TICK fUpdate(float dt);
    // Both drawn amounts at their targets at once.
    void fFinish();
    bool fHasArrived() const;

  private:
    void fStepMoney();
};
