#pragma once
// Fades one sprite in (alpha 0 to 255) or out (255 to 0) by rewriting the
// alpha byte of its colour; red, green and blue are kept. A frame that is not
// shorter than the duration is skipped. The sprite is not owned and must
// outlive the running fade.
//
// SPRITE_FADE_OF works with any sprite offering fGetColor(vertex) and
// fSetColor(packed ARGB), the engine's KC_SPRITE among them.
#include <cstdint>

#include "engine/render/kc_sprite.h"

template <typename SPRITE> class SPRITE_FADE_OF
{
  public:
    bool running = false;
    bool fade_in = false;
    float duration = 0.0f;
    float elapsed = 0.0f;
    SPRITE* sprite = nullptr;

    // Without a sprite nothing runs.
    void fStart(SPRITE* faded, float seconds, bool in)
    {
        sprite = faded;
        running = false;
        if (!faded)
            return;
        running = true;
        duration = seconds;
        elapsed = 0.0f;
        fade_in = in;
        fSetAlpha(fade_in ? 0u : 255u);
    }

    void fUpdate(float dt)
    {
        if (!running || dt >= duration || !sprite)
            return;
        elapsed += dt;
        const float t = elapsed / duration;
        if (t >= 1.0f)
        {
            fFinish();
            return;
        }
        fSetAlpha(static_cast<uint32_t>((fade_in ? t : 1.0f - t) * 255.0f));
    }

    void fFinish()
    {
        running = false;
        fSetAlpha(fade_in ? 255u : 0u);
    }

    // The colour of the first vertex with another alpha byte.
    static uint32_t fWithAlpha(uint32_t color, uint32_t alpha)
    {
        return (alpha << 24) | (color & 0x00FFFFFFu);
    }

  private:
    void fSetAlpha(uint32_t alpha)
    {
        if (sprite)
            sprite->fSetColor(fWithAlpha(uint32_t(sprite->fGetColor(0)), alpha));
    }
};

// The game's fade of an engine sprite.
using SPRITE_FADE = SPRITE_FADE_OF<KEL::KC_SPRITE>;
