#pragma once
// Linear motion of a float or int variable of the owner, written through a
// pointer on every step. A frame that is not shorter than the duration is
// skipped, not clamped, so a very long frame never jumps to the end. The step
// that crosses the end writes the end value and keeps running; the next
// (short) step finishes the tween.
template <typename VALUE> class TWEEN_TARGET
{
  public:
    bool running = false;
    float duration = 0.0f;
    float elapsed = 0.0f;
    VALUE to = VALUE();
    VALUE from = VALUE();
    VALUE* target = nullptr;

    // Without a variable nothing runs.
    void fStart(VALUE* variable, VALUE end, float seconds)
    {
        target = variable;
        running = false;
        if (!variable)
            return;
        running = true;
        duration = seconds;
        to = end;
        from = *variable;
        elapsed = 0.0f;
    }

    void fUpdate(float dt)
    {
        if (!running || dt >= duration || !target)
            return;
        if (elapsed < duration)
            elapsed += dt;
        else
        {
            elapsed = duration;
            fFinish();
        }
        if (elapsed / duration > 1.0f)
            elapsed = duration;
        // For int the result is truncated toward zero.
        *target = static_cast<VALUE>(from + (to - from) * (elapsed / duration));
    }

    void fFinish()
    {
        running = false;
        if (target)
            *target = to;
    }
};
