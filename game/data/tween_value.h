#pragma once
// Linear motion of a float the tween keeps itself, advanced by the caller
// once per frame with the frame time. Every step counts, however long; the
// value is `to` whenever the tween is not running.
class TWEEN_VALUE
{
  public:
    bool running = false;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float to = 0.0f;
    float from = 0.0f;

    void fStart(float start, float end, float seconds);
    // Advances by dt and answers the value after the step. The tween stops on
    // the first step past its end; a step landing exactly on the end still
    // runs and gives the end value.
    float fUpdate(float dt);
    float fGetValue() const;
    void fStop() { running = false; }
    void fSetRunning(bool flag) { running = flag; }
    bool fIsRunning() const { return running; }
};
