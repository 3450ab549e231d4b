#pragma once
// The flash of the menus (a pack's lock breaking, a pack's button, a level
// that opens): a picture grows to its scale over the grow time, keeps
// growing while it fades out over the fade time, and then ends.
class GROW_FADE_FLASH
{
  public:
    struct TIMING
    {
        float grow = 0.0f;  // seconds of growing
        float fade = 0.0f;  // seconds of fading that follow
        float scale = 1.0f; // the scale reached at the end of the growing
    };
    // One update of a flash whose clock is `time`.
    struct STEP
    {
        bool started = false; // the flash's first update
        bool fading = false;  // alpha applies
        bool ended = false;   // the flash is over; the clock is back at 0
        float scale = 1.0f;
        int alpha = 255;
    };

    // Advances the clock by dt and answers what to show.
    static STEP fAdvance(float& time, float dt, const TIMING& timing);
};
