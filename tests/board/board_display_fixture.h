#pragma once
// The board's pieces on a real display (Xvfb with Mesa): the generated
// resources behind the game's renderer, no message box left from an earlier
// test, the engine's input state for the tests that drive it, and the
// screenshots that go to build/test_output/board/.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "board_test_support.h"
#include "engine/core/kc_input.h"
#include "engine/core/kc_vector2.h"
#include "engine/render/kc_render_device.h"
#include "engine/service/kc_game.h"
#include "game/board/game_field.h"
#include "render/render_fixture.h"
#include "support/test_support.h"

namespace BOARD_TEST
{
class BOARD_DISPLAY : public RENDER_TEST::RENDER_FIXTURE
{
  protected:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;

    void SetUp() override
    {
        RENDER_FIXTURE::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        fUseGeneratedResources();
        kcGAME_RENDERER = m_renderer;
        TEST_SUPPORT::fClearMessageBoxes();
    }

    // The engine's input as the game loop leaves it: nothing held, the mouse at the point.
    void fUseInput(int x, int y)
    {
        static KEL::KC_INPUT input;
        m_input = &input;
        kcINPUT = m_input;
        kcMOUSE_POSITION = &m_input->m_mouse.m_position;
        std::memset(m_input->m_keys, 0, sizeof(m_input->m_keys));
        m_input->fOnMouseMove(x, y);
        m_input->fUpdate();
    }

    // The tiles where the fly-in lands them, the fly-in over.
    static void fLand(GAME_FIELD& board)
    {
        board.m_fly_in.fStop();
        board.fLandTiles();
    }

    static std::string fOutputFolder()
    {
        const std::string folder = std::string(VAVADID_TEST_BUILD_DIR) + "/test_output/board";
        std::filesystem::create_directories(folder);
        return folder;
    }

    // A whole frame's pixels (0xAARRGGBB rows from the top) into a PNG of the output folder.
    static void fSaveScreenshot(const std::vector<uint32_t>& pixels, const std::string& name)
    {
        EXPECT_TRUE(TEST_SUPPORT::fWritePng(fOutputFolder() + "/" + name, pixels, kWidth, kHeight)) << name;
    }

    static uint32_t fAt(const std::vector<uint32_t>& pixels, float x, float y)
    {
        return pixels[size_t(int(y)) * kWidth + size_t(int(x))];
    }

    static uint32_t fAt(const std::vector<uint32_t>& pixels, const KEL::KC_VECTOR2& point)
    {
        return fAt(pixels, point.x, point.y);
    }

    KEL::KC_INPUT* m_input = nullptr; // set by fUseInput
};
} // namespace BOARD_TEST
