/*
 * Compiles the embedded GLSL 3.30 vertex and fragment shaders and links them into one program. It
 * caches the uniform locations and the last value sent to each flag and scale uniform, so repeated
 * settings make no GL call. fCreate needs a current GL context. glUniform writes to the program in
 * use, so the setters only reach this program while fUse or fCreate has made it current.
 */
#include "engine/render/kc_gl_program.h"

#include <epoxy/gl.h>

#include "engine/core/kc_matrix.h"

namespace KEL
{
namespace
{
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

// Vertex colour is multiplied by a texture sample only when uTextured is set. Point sprites sample
// at gl_PointCoord instead of the vertex coordinate.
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

GLuint fCompile(GLenum kind, const char* source, std::string* error)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    // At most 1023 characters of the log are read, so the buffer always ends in a zero.
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
    if (error)
        *error = std::string("shader: ") + log;
    // On failure the shader is deleted and 0 is returned, which GL never uses as a shader name.
    glDeleteShader(shader);
    return 0;
}
} // namespace

bool KC_GL_PROGRAM::fCreate(std::string* error)
{
    GLuint vertex = fCompile(GL_VERTEX_SHADER, kVertexShader, error);
    // The fragment shader is compiled only if the vertex shader succeeded, so the first error
    // message is kept. glDeleteShader(0) below is ignored by GL.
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
    // Deleting after linking only flags the shaders; GL frees them once the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &ok);
    if (!ok)
    {
        char log[1024] = {};
        glGetProgramInfoLog(m_program, sizeof(log) - 1, nullptr, log);
        if (error)
            *error = std::string("shader link: ") + log;
        // Deletes the program and zeroes m_program, so a later fDestroy does nothing.
        fDestroy();
        return false;
    }
    m_matrix_location = glGetUniformLocation(m_program, "uMatrix");
    m_textured_location = glGetUniformLocation(m_program, "uTextured");
    m_point_sprite_location = glGetUniformLocation(m_program, "uPointSprite");
    m_point_scale_location = glGetUniformLocation(m_program, "uPointScale");
    glUseProgram(m_program);
    // The sampler reads texture unit 0. It is set once here because it never changes.
    glUniform1i(glGetUniformLocation(m_program, "uTexture"), 0);
    // The -1 values match no int(bool) and no usual scale, so the three calls below are not
    // skipped and send explicit starting values.
    m_textured = m_point_sprite = -1;
    m_point_scale = -1.0f;
    fSetTextured(false);
    fSetPointSprite(false);
    fSetPointScale(1.0f);
    return true;
}

void KC_GL_PROGRAM::fDestroy()
{
    if (m_program)
        glDeleteProgram(m_program);
    m_program = 0;
}

void KC_GL_PROGRAM::fUse() const { glUseProgram(m_program); }

void KC_GL_PROGRAM::fSetMatrix(const KC_MATRIX& worldViewProjection) const
{
    // Sent on every call, unlike the cached uniforms below.
    glUniformMatrix4fv(m_matrix_location, 1, GL_FALSE, worldViewProjection.fGetData());
}

void KC_GL_PROGRAM::fSetTextured(bool on)
{
    // Skipped when the value is unchanged, so repeated toggles within a frame cost no GL call.
    if (m_textured == int(on))
        return;
    m_textured = int(on);
    glUniform1i(m_textured_location, m_textured);
}

void KC_GL_PROGRAM::fSetPointSprite(bool on)
{
    if (m_point_sprite == int(on))
        return;
    m_point_sprite = int(on);
    glUniform1i(m_point_sprite_location, m_point_sprite);
}

void KC_GL_PROGRAM::fSetPointScale(float scale)
{
    // Exact float comparison: only an identical scale is skipped.
    if (m_point_scale == scale)
        return;
    m_point_scale = scale;
    glUniform1f(m_point_scale_location, scale);
}
} // namespace KEL
