// The renderer's quad buffer on real GL: a dynamic buffer of four vertices
// that the renderer keeps, and replaces rather than leaks.
#include <epoxy/gl.h>

#include "render_fixture.h"

using namespace KEL;
using namespace RENDER_TEST;

namespace
{
class QuadBufferTest : public RENDER_FIXTURE
{
};

TEST_F(QuadBufferTest, FourDynamicVerticesKeptByTheRenderer)
{
    ASSERT_EQ(m_renderer->fCreateQuadBuffer(), 0);
    const GLuint first = m_renderer->fGetQuadBuffer();
    ASSERT_TRUE(glIsBuffer(first));
    GLint size = 0, usage = 0;
    glBindBuffer(GL_ARRAY_BUFFER, first);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
    EXPECT_EQ(size, 144);
    EXPECT_EQ(usage, GL_DYNAMIC_DRAW);
    ASSERT_EQ(m_renderer->fCreateQuadBuffer(), 0);
    if (m_renderer->fGetQuadBuffer() != first) // GL may give the freed name again
    {
        EXPECT_FALSE(glIsBuffer(first)) << "the first one is freed when replaced";
    }
    EXPECT_TRUE(glIsBuffer(m_renderer->fGetQuadBuffer()));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
} // namespace
