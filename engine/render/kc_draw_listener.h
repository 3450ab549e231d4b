#pragma once
// Told what the renderer places on the screen, for tools and tests that check
// a frame's layout: every mesh as the batch takes it (its vertices in screen
// pixels, with the texture it is drawn with), and where each text a font draws
// begins and ends (its glyphs are the meshes between the two calls). Render
// target passes are not reported: only what lands on the screen.
#include <cstdint>

namespace KEL
{
struct KC_VERTEX;
class KC_TEXTURE;

class KC_DRAW_LISTENER
{
  public:
    virtual ~KC_DRAW_LISTENER() = default;
    // texture: null for an untextured mesh.
    virtual void fOnMesh(const KC_VERTEX* vertices, int32_t count, const KC_TEXTURE* texture) = 0;
    // One of the two is null: fonts draw narrow and wide text.
    virtual void fOnTextBegin(const char* text, const wchar_t* wide) = 0;
    virtual void fOnTextEnd() = 0;
};
} // namespace KEL
