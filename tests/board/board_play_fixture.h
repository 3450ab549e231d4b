#pragma once
// A board in play on a real display (Xvfb with Mesa): the generated
// resources, the engine's input state that a scripted player drives, and a
// player whose players file lives in a temporary documents folder.
#include <memory>
#include <string>
#include <vector>

#include "board_display_fixture.h"
#include "engine/core/kc_timer.h"
#include "game/board/game_field.h"
#include "game/data/player_profile.h"
#include "game/data/players_file.h"
#include "scripted_player.h"

namespace BOARD_TEST
{
class BOARD_PLAY : public BOARD_DISPLAY
{
  protected:
    void SetUp() override
    {
        BOARD_DISPLAY::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        fUseInput(2, 2);
        kcFRAME_TIME = SCRIPTED_PLAYER::FRAME_TIME;
        m_documents = TEST_SUPPORT::fMakeTempFolder("board_play");
        m_players_file = m_documents + "/" + PLAYERS_FILE::FILE_NAME;
        m_profile = std::make_unique<PLAYER_PROFILE>(m_players_file, L"Tester");
        m_profile->players_file = m_players_file;
    }

    void TearDown() override
    {
        m_player.reset();
        m_board.reset();
        BOARD_DISPLAY::TearDown();
    }

    // A board with the level loaded and started, and a player for it.
    GAME_FIELD& fStart(const std::string& level, PLAYER_PROFILE* profile)
    {
        m_board = std::make_unique<GAME_FIELD>("2", profile, true, nullptr);
        EXPECT_EQ(m_board->fLoadLevel(level), 1) << level;
        m_board->fStartLevel(0, fLevelNumber(level));
        m_player = std::make_unique<SCRIPTED_PLAYER>(*m_board, *m_input);
        return *m_board;
    }

    // "pkNlvM.xml" gives M.
    static int fLevelNumber(const std::string& level)
    {
        const size_t at = level.find("lv");
        return at == std::string::npos ? 1 : std::atoi(level.c_str() + at + 2);
    }

    // The board and its side panel as a frame shows them; answers the pixels.
    std::vector<uint32_t> fDrawFrame(KEL::KC_RENDER_STATS* stats = nullptr)
    {
        fBeginFrame(0xFF203040u);
        m_renderer->fResetFrameStats();
        m_board->fDraw(true, m_board->m_font.get(), nullptr);
        m_board->fDrawPanel(m_board->m_font.get());
        m_renderer->fFlush();
        if (stats)
            *stats = m_renderer->fGetFrameStats();
        std::vector<uint32_t> pixels = fPixels(0, 0, kWidth, kHeight);
        m_renderer->fEndFrame();
        return pixels;
    }

    std::string m_documents;
    std::string m_players_file;
    std::unique_ptr<PLAYER_PROFILE> m_profile;
    std::unique_ptr<GAME_FIELD> m_board;
    std::unique_ptr<SCRIPTED_PLAYER> m_player;
};
} // namespace BOARD_TEST
