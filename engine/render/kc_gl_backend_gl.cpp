// The OpenGL 3.3 core backend of the renderer, through libepoxy: the only
// file of the renderer that makes GL calls. It holds the context, the one
// shader set that stands in for the fixed-function stage (texel times vertex
// colour, vertex colour alone when untextured, point sprites textured over
// the point), the batch's vertex arrays and buffers, and the sampler.
#include <algorithm>
#include <cstddef>
#include <string>

#include <epoxy/gl.h>

#include "engine/core/kc_matrix.h"
#include "engine/platform/kc_platform_gl.h"
#include "engine/render/kc_gl_backend.h"

namespace KEL
{
namespace
{
// Vertex attribute slots shared by the shader and the vertex layouts.
constexpr GLuint kPositionSlot = 0;
// Each slot must equal the layout location of the matching input in kVertexShader. Both vertex
// arrays made in fCreateBatch bind their attributes by these numbers, so changing one side alone
// leaves the shader reading the wrong data.
constexpr GLuint kColourSlot = 1;
constexpr GLuint kTexCoordSlot = 2;
constexpr GLuint kPointSizeSlot = 3;

// The matrix is the engine's row-vector matrix handed over as it lies in
// memory, which GL reads as its transpose: matrix * column vector. Depth comes
// out from 0 to w as the engine's projections make it and is mapped onto GL's -w to w.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
layout(location = 2) in vec2 aTexCoord;
layout(location = 3) in float aPointSize;
uniform mat4 uMatrix;
uniform float uPointScale;
out vec4 vColour;
out vec2 vTexCoord;
void main()
{
    vec4 position = uMatrix * vec4(aPosition, 1.0);
    position.z = 2.0 * position.z - position.w;
    gl_Position = position;
    gl_PointSize = max(aPointSize * uPointScale, 1.0);
    vColour = aColour;
    vTexCoord = aTexCoord;
}
)";

// The fragment colour is the interpolated vertex colour, multiplied by a texel only when uTextured
// is set. With uPointSprite set, the texel is sampled at gl_PointCoord, which runs from 0 to 1
// across the point, instead of at the vertex's coordinates.
const char* kFragmentShader = R"(#version 330 core
uniform sampler2D uTexture;
uniform int uTextured;
uniform int uPointSprite;
in vec4 vColour;
in vec2 vTexCoord;
out vec4 fragColour;
void main()
{
    vec4 colour = vColour;
    if (uTextured != 0)
        colour *= texture(uTexture, uPointSprite != 0 ? gl_PointCoord : vTexCoord);
    fragColour = colour;
}
)";

// Answers the shader's name, or 0 on failure with the info log in error. When it fails, the shader
// is deleted here so the caller has nothing to free.
GLuint fCompile(GLenum kind, const char* source, std::string* error)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    // Reading at most sizeof(log) - 1 characters into a zeroed array keeps the last byte 0, so the
    // log is terminated even when it is truncated.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
    if (error)
        *error = std::string("shader: ") + log;
    glDeleteShader(shader);
    return 0;
}

// Clears errors left by earlier calls, so the next glGetError() speaks for
// the call it follows. Bounded: a lost context may report without end.
void fDrainErrors()
{
    // The error flags are read one call at a time, up to 64 calls, so a context that keeps
    // reporting errors cannot hang this loop.
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
}

void fAttribute(GLuint slot, GLint size, GLenum type, GLboolean normalised, GLsizei stride, size_t offset)
{
    glEnableVertexAttribArray(slot);
    // A size of GL_BGRA, valid only with GL_UNSIGNED_BYTE and normalising, reads the four colour
    // bytes in B, G, R, A order. The offset travels as a pointer, and it is measured into the
    // buffer bound to GL_ARRAY_BUFFER at this call.
    glVertexAttribPointer(slot, size, type, normalised, stride, reinterpret_cast<void*>(offset));
}

class KC_GL_BACKEND_GL final : public KC_GL_BACKEND
{
  public:
    // The context is made current first, so that fClose deletes the program in this backend's own
    // context and not in whichever context happens to be current.
    ~KC_GL_BACKEND_GL() override
    {
        if (m_context && fMakeCurrent())
            fClose();
    }

    bool fOpen(void* window, int32_t vertices, int32_t indices, int32_t points, std::string* error) override
    {
        m_window = window;
        // Every later GL call needs this context. On failure the platform layer fills error, and
        // there is nothing to undo.
        m_context = PLATFORM::fCreateGlContext(window, error);
        if (!m_context)
            return false;
        // libepoxy reports the version times ten, so 3.3 reads as 33 and 3.2 as 32, which is
        // refused here.
        if (epoxy_gl_version() < 33)
        {
            if (error)
                *error = "OpenGL 3.3 is not available";
            fClose();
            return false;
        }
        if (!fCreateProgram(error) || !fCreateBatch(vertices, indices, points))
        {
            // A compile or link failure has already written its log into error. Only a batch
            // failure, which leaves error empty, gets the generic message.
            if (error && error->empty())
                *error = "the batch's buffers could not be made";
            fClose();
            return false;
        }
        return true;
    }

    void fClose() override
    {
        // Closing twice, or closing after a failed context creation, does nothing.
        if (!m_context)
            return;
        if (m_program)
            glDeleteProgram(m_program);
        m_program = 0;
        // The context goes last, after the program that lives in it.
        PLATFORM::fDeleteGlContext(m_context);
        m_context = nullptr;
    }

    bool fIsOpen() const override { return m_context != nullptr; }
    bool fMakeCurrent() override { return m_context && PLATFORM::fMakeGlCurrent(m_window, m_context); }
    void fPresent() override { PLATFORM::fSwapGlWindow(m_window); }
    bool fGetDrawableSize(int& width, int& height) override
    {
        return PLATFORM::fGetDrawableSize(m_window, width, height);
    }
    bool fGetDesktopSize(int& width, int& height) override
    {
        return PLATFORM::fGetDesktopSize(width, height);
    }

    int fGetMaxTextureSize() override
    {
        GLint size = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        return size;
    }

    // A render target needs both a colour texture and a depth-stencil renderbuffer of the same
    // size. For example, 16384 for textures and 8192 for renderbuffers gives 8192.
    int fGetMaxTargetSize() override
    {
        GLint size = 0;
        glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &size);
        return std::min(int(size), fGetMaxTextureSize());
    }

    void fResetState() override
    {
        fBindTexture(0);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_STENCIL_TEST);
        fSetLinearFilter(false);
        // The program is bound before the two flag setters, because glUniform writes to whichever
        // program is current.
        glUseProgram(m_program);
        fSetTextured(false);
        fSetPointSprite(false);
    }

    void fSetBlending(bool on) override { on ? glEnable(GL_BLEND) : glDisable(GL_BLEND); }
    void fSetAdditive(bool on) override { glBlendFunc(GL_SRC_ALPHA, on ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA); }
    void fSetDepthTest(bool on) override { on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); }

    void fSetLinearFilter(bool on) override
    {
        GLint filter = on ? GL_LINEAR : GL_NEAREST;
        // The sampler is bound to unit 0, and its filter overrides the texture's own. One call
        // therefore switches the filtering of every texture the batch draws.
        glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, filter);
        glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, filter);
    }

    void fSetStencil(KC_STENCIL use, uint8_t reference) override
    {
        // While the stencil test is off, the stored values and the reference are left as they are
        // for the next use.
        if (use == kStencilOff)
        {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        glEnable(GL_STENCIL_TEST);
        if (use == kStencilWrite)
        {
            glStencilMask(0xFF);
            // GL_ALWAYS with GL_REPLACE on depth pass writes the reference into every pixel the
            // draw covers. Pixels that fail the depth test keep their value.
            glStencilFunc(GL_ALWAYS, reference, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        }
        else
        {
            // The mask itself is never written over, so every later draw stays inside it.
            glStencilFunc(GL_LESS, reference, 0xFF);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        }
    }

    void fBindFramebuffer(uint32_t framebuffer, int width, int height) override
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        // The viewport is reset to the given size on every bind. A target smaller than the window
        // would otherwise be drawn into with the window's viewport.
        glViewport(0, 0, width, height);
        // Target pictures are stored from the top, so the sprite's own corner
        // comes first there; the window's rows run from the bottom.
        glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, framebuffer ? GL_LOWER_LEFT : GL_UPPER_LEFT);
    }

    // buffers is a mask of the kClear bits; for example 5 clears colour and stencil. A mask of 0
    // reaches glClear as 0 and clears nothing.
    void fClear(const KC_COLORF& colour, uint32_t buffers) override
    {
        GLbitfield bits = 0;
        if (buffers & kClearColour)
        {
            glClearColor(colour.r, colour.g, colour.b, colour.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (buffers & kClearDepth)
        {
            glClearDepth(1.0);
            // glClear respects the write masks. A depth or stencil mask left off by an earlier
            // draw would otherwise leave that buffer uncleared.
            glDepthMask(GL_TRUE);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        if (buffers & kClearStencil)
        {
            glClearStencil(0);
            glStencilMask(0xFF);
            bits |= GL_STENCIL_BUFFER_BIT;
        }
        glClear(bits);
    }

    void fSetMatrix(const KC_MATRIX& worldViewProjection) override
    {
        glUniformMatrix4fv(m_matrix_location, 1, GL_FALSE, worldViewProjection.fGetData());
    }

    // Unchanged uniforms cost no GL call.
    void fSetTextured(bool on) override { fSetFlag(m_textured, on, m_textured_location); }
    void fSetPointSprite(bool on) override { fSetFlag(m_point_sprite, on, m_point_sprite_location); }

    void fSetPointScale(float scale) override
    {
        // An exact float match skips the call. fCreateProgram starts the cache at -1 so the first
        // real scale always reaches GL.
        if (m_point_scale == scale)
            return;
        m_point_scale = scale;
        glUniform1f(m_point_scale_location, scale);
    }

    void fUploadVertices(const KC_VERTEX* vertices, int32_t count) override
    {
        fBindVertexArray(m_vertex_array);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertex_buffer);
        // glBufferData gives the buffer new storage of exactly count vertices on each upload, so
        // the size fCreateBatch chose is only a starting size.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(count) * sizeof(KC_VERTEX)), vertices,
                     GL_STREAM_DRAW);
    }

    void fUploadIndices(const uint16_t* indices, int32_t count) override
    {
        fBindVertexArray(m_vertex_array); // the index buffer belongs to the batch's vertex array
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size_t(count) * sizeof(uint16_t)), indices,
                     GL_STREAM_DRAW);
    }

    void fDrawIndexed(KC_MODE mode, int32_t count) override
    {
        static const GLenum modes[] = {GL_POINTS, GL_LINES, GL_TRIANGLES};
        fBindVertexArray(m_vertex_array);
        // Indices are 16-bit and start at offset 0 of the element buffer, so one draw can reach at
        // most 65536 distinct vertices.
        glDrawElements(modes[mode], count, GL_UNSIGNED_SHORT, nullptr);
    }

    void fUploadPoints(const KC_POINT_VERTEX* points, int32_t count) override
    {
        fBindVertexArray(m_point_array);
        glBindBuffer(GL_ARRAY_BUFFER, m_point_buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(count) * sizeof(KC_POINT_VERTEX)), points,
                     GL_STREAM_DRAW);
    }

    void fDrawPoints(int32_t count) override
    {
        fBindVertexArray(m_point_array);
        // Points are drawn in upload order with no index buffer, starting at the first uploaded
        // point.
        glDrawArrays(GL_POINTS, 0, count);
    }

    void fBindTexture(uint32_t texture) override
    {
        // The name is remembered so that fRestoreTexture can put it back after create, write and
        // read calls that bind other textures.
        m_bound_texture = texture;
        glBindTexture(GL_TEXTURE_2D, texture);
    }

    uint32_t fCreateTexture(int width, int height) override
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // Declaring level 0 as the only level makes the texture complete without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Pending errors are cleared so that the following glGetError reports only this
        // allocation. A side past the maximum texture size or a lack of memory then yields 0.
        fDrainErrors();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        bool made = glGetError() == GL_NO_ERROR;
        fRestoreTexture();
        if (made)
            return name;
        glDeleteTextures(1, &name);
        return 0;
    }

    bool fWriteTexture(uint32_t texture, int width, int height, const void* pixels) override
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        // A row length of 0 takes rows as width pixels long. With 4-byte pixels and the unpack
        // alignment of 4 set in fCreateBatch, rows lie packed with no padding.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        fDrainErrors();
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
        bool written = glGetError() == GL_NO_ERROR;
        fRestoreTexture();
        return written;
    }

    bool fReadTexture(uint32_t texture, int /*width*/, int /*height*/, void* pixels) override
    {
        glBindTexture(GL_TEXTURE_2D, texture);
        fDrainErrors();
        // glGetTexImage writes the whole of level 0 whatever width and height say, so pixels must
        // hold the texture's full size.
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
        bool read = glGetError() == GL_NO_ERROR;
        fRestoreTexture();
        return read;
    }

    void fDeleteTexture(uint32_t texture) override
    {
        GLuint name = texture;
        glDeleteTextures(1, &name);
        if (texture == m_bound_texture)
            m_bound_texture = 0; // GL unbinds a deleted texture itself
    }

    bool fCreateTarget(int width, int height, uint32_t& texture, uint32_t& depthStencil,
                       uint32_t& framebuffer) override
    {
        // A failed texture gives 0 here. The rest is still made so that the completeness check
        // below fails and everything is cleaned up in one place.
        texture = fCreateTexture(width, height);
        // Depth and stencil of the target's own size, so any size can be drawn into.
        glGenRenderbuffers(1, &depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
        bool complete = texture != 0 && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete)
        {
            // A new target shows nothing until drawn into.
            glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            // On success the new framebuffer stays bound, and the clear colour stays transparent
            // black. The caller rebinds through fBindFramebuffer before drawing elsewhere.
            return true;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        fDeleteTarget(texture, depthStencil, framebuffer);
        // On failure all three outputs are reset to 0, so the caller holds no name to delete.
        texture = depthStencil = framebuffer = 0;
        return false;
    }

    void fDeleteTarget(uint32_t texture, uint32_t depthStencil, uint32_t framebuffer) override
    {
        // Zero names are skipped, so a half-made target can be passed in. The framebuffer goes
        // before its attachments, and the texture goes through fDeleteTexture so the cached
        // binding is reset.
        if (framebuffer)
            glDeleteFramebuffers(1, &framebuffer);
        if (depthStencil)
            glDeleteRenderbuffers(1, &depthStencil);
        if (texture)
            fDeleteTexture(texture);
    }

    bool fReadPixels(int x, int y, int width, int height, void* pixels) override
    {
        fDrainErrors();
        // The pack alignment of 4 and the 4-byte BGRA pixels make each row exactly width x 4 bytes
        // in pixels.
        glReadPixels(x, y, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
        return glGetError() == GL_NO_ERROR;
    }

    uint32_t fCreateVertexBuffer(size_t bytes) override
    {
        GLuint buffer = 0;
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        fDrainErrors();
        // The buffer is left bound to GL_ARRAY_BUFFER. On any error, an allocation too large for
        // instance, the name is freed and 0 is returned.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_DYNAMIC_DRAW);
        if (glGetError() == GL_NO_ERROR)
            return buffer;
        glDeleteBuffers(1, &buffer);
        return 0;
    }

    void fDeleteVertexBuffer(uint32_t buffer) override
    {
        GLuint name = buffer;
        if (name)
            glDeleteBuffers(1, &name);
    }

  private:
    bool fCreateProgram(std::string* error)
    {
        GLuint vertex = fCompile(GL_VERTEX_SHADER, kVertexShader, error);
        // The fragment shader is compiled only after the vertex shader succeeds. glDeleteShader(0)
        // is ignored by GL, so the cleanup below is valid when vertex is 0.
        GLuint fragment = vertex ? fCompile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
        if (!fragment)
        {
            glDeleteShader(vertex);
            return false;
        }
        m_program = glCreateProgram();
        glAttachShader(m_program, vertex);
        glAttachShader(m_program, fragment);
        glLinkProgram(m_program);
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint ok = 0;
        glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
        // A failed program stays in m_program, so fClose deletes it.
        if (!ok)
        {
            char log[1024] = {};
            glGetProgramInfoLog(m_program, sizeof(log) - 1, nullptr, log);
            if (error)
                *error = std::string("shader link: ") + log;
            return false;
        }
        m_matrix_location = glGetUniformLocation(m_program, "uMatrix");
        m_textured_location = glGetUniformLocation(m_program, "uTextured");
        m_point_sprite_location = glGetUniformLocation(m_program, "uPointSprite");
        m_point_scale_location = glGetUniformLocation(m_program, "uPointScale");
        glUseProgram(m_program);
        // The sampler reads texture unit 0, the unit that fCreateBatch makes active and binds the
        // sampler to.
        glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);
        // Setting the cached values to -1 forces the three setters below to reach GL, since no
        // real value equals -1.
        m_textured = m_point_sprite = -1;
        m_point_scale = -1.0f;
        fSetTextured(false);
        fSetPointSprite(false);
        fSetPointScale(1.0f);
        return true;
    }

    bool fCreateBatch(int32_t vertices, int32_t indices, int32_t points)
    {
        // The batch's vertex array records the index buffer bound while it is bound.
        // fUploadIndices relies on this without binding the buffer itself.
        glGenVertexArrays(1, &m_vertex_array);
        fBindVertexArray(m_vertex_array);
        glGenBuffers(1, &m_vertex_buffer);
        glGenBuffers(1, &m_index_buffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertex_buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(vertices) * sizeof(KC_VERTEX)), nullptr,
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_index_buffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size_t(indices) * sizeof(uint16_t)), nullptr,
                     GL_STREAM_DRAW);
        const GLsizei stride = sizeof(KC_VERTEX);
        fAttribute(kPositionSlot, 3, GL_FLOAT, GL_FALSE, stride, offsetof(KC_VERTEX, x));
        fAttribute(kColourSlot, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, offsetof(KC_VERTEX, colour));
        fAttribute(kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, stride, offsetof(KC_VERTEX, u));

        // The point array reuses the position and colour slots with the point layout's offsets,
        // and adds the size slot.
        glGenVertexArrays(1, &m_point_array);
        fBindVertexArray(m_point_array);
        glGenBuffers(1, &m_point_buffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_point_buffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(points) * sizeof(KC_POINT_VERTEX)), nullptr,
                     GL_STREAM_DRAW);
        const GLsizei pointStride = sizeof(KC_POINT_VERTEX);
        fAttribute(kPositionSlot, 3, GL_FLOAT, GL_FALSE, pointStride, offsetof(KC_POINT_VERTEX, x));
        fAttribute(kPointSizeSlot, 1, GL_FLOAT, GL_FALSE, pointStride, offsetof(KC_POINT_VERTEX, m_size));
        fAttribute(kColourSlot, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, pointStride,
                   offsetof(KC_POINT_VERTEX, m_colour));
        // Points carry no texture coordinates: point sprites take the point's own.
        glVertexAttrib2f(kTexCoordSlot, 0.0f, 0.0f);
        // Binding the batch array again leaves it current, matching what fBindVertexArray has
        // cached.
        fBindVertexArray(m_vertex_array);
        // Batch vertices are drawn one pixel in size when drawn as points.
        glVertexAttrib1f(kPointSizeSlot, 1.0f);

        glGenSamplers(1, &m_sampler);
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
        // A sampler on unit 0 overrides each texture's own wrap and filter, so coordinates past 1
        // repeat the texture for every draw.
        glBindSampler(0, m_sampler);
        glActiveTexture(GL_TEXTURE0);
        // Without this switch the shader's gl_PointSize would be ignored, and points would use the
        // fixed size.
        glEnable(GL_PROGRAM_POINT_SIZE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // GL raises an error flag at the first failure and keeps it until it is read, so any
        // failure during setup fails the whole batch here.
        return glGetError() == GL_NO_ERROR;
    }

    void fBindVertexArray(GLuint array)
    {
        // The cache starts at 0, which is GL's own default binding. Every bind must go through
        // here or the cache goes stale and a needed bind is skipped.
        if (array == m_bound_array)
            return;
        m_bound_array = array;
        glBindVertexArray(array);
    }

    // Puts back the texture the batch draws with after a call bound another.
    void fRestoreTexture() { glBindTexture(GL_TEXTURE_2D, m_bound_texture); }

    // The uniform is written only when the value changes. A value of -1 matches neither false nor
    // true, so it always writes.
    void fSetFlag(int& value, bool on, GLint location)
    {
        if (value == int(on))
            return;
        value = int(on);
        glUniform1i(location, value);
    }

    void* m_window = nullptr;
    // Null means closed: fIsOpen, fMakeCurrent and fClose all test it.
    void* m_context = nullptr;
    GLuint m_program = 0;
    // The locations stay -1 until the program links. GL silently ignores glUniform calls at
    // location -1.
    GLint m_matrix_location = -1;
    GLint m_textured_location = -1;
    GLint m_point_sprite_location = -1;
    GLint m_point_scale_location = -1;
    // The uniforms as last set, so that unchanged values cost no GL call.
    int m_textured = -1;
    int m_point_sprite = -1;
    float m_point_scale = -1.0f;
    GLuint m_vertex_array = 0;
    GLuint m_vertex_buffer = 0;
    GLuint m_index_buffer = 0;
    GLuint m_point_array = 0;
    GLuint m_point_buffer = 0;
    GLuint m_sampler = 0;
    GLuint m_bound_array = 0;
    uint32_t m_bound_texture = 0;
};
} // namespace

// The backend comes back closed: no context or GL object exists until fOpen succeeds.
std::unique_ptr<KC_GL_BACKEND> fMakeGlBackend()
{
    return std::make_unique<KC_GL_BACKEND_GL>();
}
} // namespace KEL
