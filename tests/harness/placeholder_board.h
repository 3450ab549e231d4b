#pragma once
// A stand-in board for the scripted runs of the screens: it shows that a
// level is running and lets a script end it. Enter empties the board (the
// level is won), Escape asks to leave for the levels screen, R asks to
// replay. Everything else of a board is a no-op here.
#include "game/screens/playing_board.h"

class PLACEHOLDER_BOARD : public PLAYING_BOARD
{
  public:
    std::string m_level_file;
    int32_t m_score = 0;

    int32_t fStep() override;
    void fUpdateShowSpecial() override {}
    void fUpdateFlyIn() override {}
    bool fUpdateFlyOut() override { return true; }
    void fStartFlyOut() override {}
    void fStartFlyIn() override {}
    void fSweepRemainingTiles() override {}
    bool fHasHintPair() const override { return false; }
    bool fGetHintPair(TILE_PLACE&, TILE_PLACE&) const override { return false; }
    TILE_METRICS fGetTileMetrics() const override { return TILE_METRICS(); }
    void fResetHint() override {}
    void fUseBonus(int32_t) override {}
    void fDisableBonusButton() override {}
    void fSetAvailablePairs(int32_t) override {}
    void fUpdateFreeTiles() override {}
    int32_t fCountAvailablePairs() override { return 100; }
    bool fLoadAndStartLevel(const std::string& level_file) override;
    void fLoadTileSet(const std::string&) override {}
    void fShowPauseMenu(bool) override {}
    float fGetAutoHintInterval() const override { return 0.0f; }
    float fGetPanelSlideOffset() const override { return -300.0f; }
    int32_t fGetScore() const override { return m_score; }
    void fSetScore(int32_t score) override { m_score = score; }
    void fDraw(bool pause_menu_allowed) override;
    void fDrawPanel() override {}

  private:
    void fSettleOneStarWin();
};
