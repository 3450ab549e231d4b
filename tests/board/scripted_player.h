#pragma once
// A player for tests and benchmarks: it reads the board (which tiles are on
// it, which are free, what they show), plans a clearing order over what it
// sees, and plays it through the engine's input as a person would: the mouse
// moves onto a tile, the left button goes down and comes up, one tick at a
// time with a fixed frame time. Each tick runs what the playing state runs
// for the board: show-special, fly-in, fly-out, the step, and the sweep once
// the step reports the level finished.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/kc_vector2.h"
#include "game/board/game_field.h"

namespace KEL
{
class KC_INPUT;
}

class SCRIPTED_PLAYER
{
  public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    // The board's tiles as two indices into the list at planning time.
    struct PAIR
    {
        VAVADID_CHIP* first = nullptr;
        VAVADID_CHIP* second = nullptr;
    };

    SCRIPTED_PLAYER(GAME_FIELD& board, KEL::KC_INPUT& input);

    // One tick; the step's result (results other than NONE are also kept in fResults).
    FIELD_STEP_RESULT fTick();
    void fTicks(int count);
    // Ticks until neither fly-in nor fly-out runs and no tile is in flight,
    // at most max_ticks; false when they still run.
    bool fSettle(int max_ticks = 2000);

    // A clearing order for the tiles on the board as they lie now, found by
    // a depth-first search over which tiles each removal frees; the pairs
    // must each match. Empty when none was found within the search's budget.
    std::vector<PAIR> fPlan() const;
    // Some matching pair of free tiles now; false when there is none.
    bool fChooseFreePair(PAIR& pair) const;
    // A point of the tile's hit rectangle inside the board's hover area where
    // no tile drawn over it is hit first; false when there is none.
    bool fClickPoint(const VAVADID_CHIP& tile, KEL::KC_VECTOR2& point) const;

    void fMoveTo(const KEL::KC_VECTOR2& point);
    // Moves there, presses and releases the left button (three ticks).
    void fClickAt(const KEL::KC_VECTOR2& point);
    // Presses and releases the key (two ticks).
    void fPressKey(int code);
    // Moves onto the tile, presses and releases the left button.
    bool fClickTile(const VAVADID_CHIP& tile);
    // Plays the pair and waits for the flights; false when a tile could not be clicked.
    bool fPlayPair(const PAIR& pair);
    // Plans and plays the level to its end (the board empty), settling
    // after each pair; false when it could not (no plan, a click missed, or
    // max_ticks passed).
    bool fPlayToEnd(int max_ticks = 200000);

    const std::vector<FIELD_STEP_RESULT>& fResults() const { return m_results; }
    // The panel's multiplier just before each pair's second click.
    const std::vector<int32_t>& fPairMultipliers() const { return m_pair_multipliers; }
    // Which pairs had both tiles special, in playing order.
    const std::vector<bool>& fPairSpecials() const { return m_pair_specials; }
    int fTicksRun() const { return m_ticks; }
    // Why the last play or click gave up; empty when nothing went wrong.
    const std::string& fFailure() const { return m_failure; }

  private:
    GAME_FIELD& m_board;
    KEL::KC_INPUT& m_input;
    std::vector<FIELD_STEP_RESULT> m_results;
    std::vector<int32_t> m_pair_multipliers;
    std::vector<bool> m_pair_specials;
    int m_ticks = 0;
    std::string m_failure;
};
