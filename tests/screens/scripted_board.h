/*
 * Most overrides answer from a public field the test sets beforehand, or append a short text to
 * m_calls, so a test can check both what the manager read and the order of the actions it asked
 * for. The rest do nothing or return a fixed value. Results come back from fStep in the order they
 * were pushed. The fly-out flag is read in two places: it holds off the end of a fly-out and also
 * makes the board report that it is flying.
 */
#pragma once
// A stand-in board for the playing state's tests: its step answers the
// results queued by the test, one per call (NONE when the queue is empty), and
// it records what the manager asked of it.
#include <deque>
#include <string>
#include <vector>

#include "game/screens/playing_board.h"

class SCRIPTED_BOARD : public PLAYING_BOARD
{
  public:
    std::deque<int32_t> m_results;
    // One entry per recorded call, in call order; an entry is a fixed word or a word followed by
    // its argument, as "load " plus the file or "bonus " plus the type.
    std::vector<std::string> m_calls;
    bool m_fly_out_running = false;
    int32_t m_available_pairs = 0;
    int32_t m_score = 0;
    // Counts every call of fStep, including calls that found the queue empty.
    int m_steps = 0;
    bool m_has_hint = false;
    // Both places are copied out by fGetHintPair even when m_has_hint is false, so only its return
    // tells whether they mean anything.
    TILE_PLACE m_hint[2];
    TILE_METRICS m_metrics{60.0f, 80.0f, 6.0f, 8.0f};
    float m_auto_hint_interval = 0.0f;
    // fGetTask masks its index with 1, so any index reads one of these two: index 3 reads
    // m_tasks[1].
    EXTRA_TASK m_tasks[2];
    int32_t m_specials = 0;
    int32_t m_pairs_removed = 0;
    float m_level_time = 0.0f;
    bool m_flying = false;

    int32_t fStep() override
    {
        ++m_steps;
        if (m_results.empty())
            return NONE;
        int32_t result = m_results.front();
        m_results.pop_front();
        return result;
    }
    void fUpdateShowSpecial() override {}
    void fUpdateFlyIn() override {}
    // True means the fly-out has ended, so with the flag at its default a fly-out ends on its
    // first update.
    bool fUpdateFlyOut() override { return !m_fly_out_running; }
    void fStartFlyOut() override { m_calls.push_back("fly out"); }
    void fStartFlyIn() override { m_calls.push_back("fly in"); }
    void fSweepRemainingTiles() override { m_calls.push_back("sweep"); }
    bool fHasHintPair() const override { return m_has_hint; }
    bool fGetHintPair(TILE_PLACE& first, TILE_PLACE& second) const override
    {
        first = m_hint[0];
        second = m_hint[1];
        return m_has_hint;
    }
    TILE_METRICS fGetTileMetrics() const override { return m_metrics; }
    float fGetAutoHintInterval() const override { return m_auto_hint_interval; }
    void fResetHint() override { m_calls.push_back("reset hint"); }
    void fUseBonus(int32_t type) override { m_calls.push_back("bonus " + std::to_string(type)); }
    void fDisableBonusButton() override { m_calls.push_back("disable bonus"); }
    // Shares m_available_pairs with fCountAvailablePairs, so a count the manager stores is the
    // count it reads back.
    void fSetAvailablePairs(int32_t count) override { m_available_pairs = count; }
    void fUpdateFreeTiles() override {}
    int32_t fCountAvailablePairs() override { return m_available_pairs; }
    bool fLoadAndStartLevel(const std::string& file) override
    {
        m_calls.push_back("load " + file);
        // Every load succeeds, whatever the file.
        return true;
    }
    void fLoadTileSet(const std::string& set) override { m_calls.push_back("tileset " + set); }
    void fShowPauseMenu(bool show) override { m_calls.push_back(show ? "pause on" : "pause off"); }
    // The same offset in every state.
    float fGetPanelSlideOffset() const override { return -300.0f; }
    int32_t fGetScore() const override { return m_score; }
    void fSetScore(int32_t score) override { m_score = score; }
    EXTRA_TASK fGetTask(int index) const override { return m_tasks[index & 1]; }
    int32_t fGetSpecialCount() const override { return m_specials; }
    int32_t fGetPairsRemoved() const override { return m_pairs_removed; }
    float fGetLevelTime() const override { return m_level_time; }
    bool fIsFlying() const override { return m_flying || m_fly_out_running; }
    // Only the shading flag is recorded; the second argument is ignored.
    void fPrepareToPlay(bool shading, float) override { m_calls.push_back(shading ? "play shaded" : "play"); }
    void fDraw(bool) override {}
    void fDrawPanel() override {}
};
