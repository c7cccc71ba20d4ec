/*
 * Checks the parts of the OpenGL 1 renderer that work without a context: splitting an extension
 * string into names, and the matrices a new renderer holds.
 */
#include "renderer/GL1Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Korvo;

namespace {

TEST(GL1RendererTest, ExtensionStringSplitsAtRunsOfBlanks)
{
    struct Case
    {
        // A plain pointer, so that the table can hold the null case, which must give no names,
        // just like an empty or blank text.
        const char* text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"  GL_ARB_one  GL_EXT_two ", {"GL_ARB_one", "GL_EXT_two"}},
        {"GL_single", {"GL_single"}},
        {"", {}},
        {"   ", {}},
        {nullptr, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GL1Renderer::splitExtensions(c.text), c.names) << (c.text ? c.text : "(null)");
    }
}

TEST(GL1RendererTest, StartsWithIdentityMatrices)
{
    // Constructing issues no OpenGL call, so this needs no context.
    const GL1Renderer renderer;
    EXPECT_EQ(renderer.getProjectionMatrix(), Matrix::IDENTITY);
    EXPECT_EQ(renderer.getViewMatrix(), Matrix::IDENTITY);
    EXPECT_EQ(renderer.getModelMatrix(), Matrix::IDENTITY);
}

} // namespace
