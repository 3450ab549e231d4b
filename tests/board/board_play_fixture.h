#pragma once
// A board in play on a real display (Xvfb with Mesa): the generated
// resources, the engine's input state that a scripted player drives, and a
// player whose players file lives in a temporary documents folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "board_test_support.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_timer.h"
#include "engine/render/kc_render_device.h"
#include "engine/service/kc_game.h"
#include "game/board/game_field.h"
#include "game/data/player_profile.h"
#include "game/data/players_file.h"
#include "render/render_fixture.h"
#include "scripted_player.h"
#include "support/test_support.h"

namespace BOARD_TEST
{
class BOARD_PLAY : public RENDER_TEST::RENDER_FIXTURE
{
  protected:
    void SetUp() override
    {
        RENDER_FIXTURE::SetUp();
        if (HasFatalFailure())
            return;
        fUseGeneratedResources();
        kcGAME_RENDERER = m_renderer;
        TEST_SUPPORT::fClearMessageBoxes();
        static KEL::KC_INPUT input;
        m_input = &input;
        kcINPUT = m_input;
        kcMOUSE_POSITION = &m_input->m_mouse.m_position;
        std::memset(m_input->m_keys, 0, sizeof(m_input->m_keys));
        m_input->fOnMouseMove(2, 2);
        m_input->fUpdate();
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
        RENDER_FIXTURE::TearDown();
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

    static std::string fOutputFolder()
    {
        const std::string folder = std::string(VAVADID_TEST_BUILD_DIR) + "/test_output/board";
        std::filesystem::create_directories(folder);
        return folder;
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
        std::vector<uint32_t> pixels = fPixels(0, 0, 1024, 768);
        m_renderer->fEndFrame();
        return pixels;
    }

    static void fSaveScreenshot(const std::vector<uint32_t>& pixels, const std::string& name)
    {
        std::vector<uint8_t> rgba(pixels.size() * 4);
        for (size_t n = 0; n < pixels.size(); ++n)
        {
            rgba[n * 4 + 0] = uint8_t(pixels[n] >> 16);
            rgba[n * 4 + 1] = uint8_t(pixels[n] >> 8);
            rgba[n * 4 + 2] = uint8_t(pixels[n]);
            rgba[n * 4 + 3] = 255;
        }
        stbi_write_png((fOutputFolder() + "/" + name).c_str(), 1024, 768, 4, rgba.data(), 1024 * 4);
    }

    static uint32_t fAt(const std::vector<uint32_t>& pixels, float x, float y)
    {
        return pixels[size_t(int(y)) * 1024 + size_t(int(x))];
    }

    KEL::KC_INPUT* m_input = nullptr;
    std::string m_documents;
    std::string m_players_file;
    std::unique_ptr<PLAYER_PROFILE> m_profile;
    std::unique_ptr<GAME_FIELD> m_board;
    std::unique_ptr<SCRIPTED_PLAYER> m_player;
};
} // namespace BOARD_TEST
