/*
 * Checks how Video sets up matrices and the depth test, measures the frame rate and supplies the
 * frame for TGA screenshots. Most tests share a fixture that points globRenderer at a recording
 * renderer, so whatever Video asks of the renderer can be read back as state or as logged calls.
 * Time is passed in as tick values, so the frame rate tests need no waiting. The screenshot tests
 * work in a temporary directory of their own.
 */
#include "platform/Video.h"
#include "base/Exception.h"
#include "base/Util.h"
#include "platform/Screenshot.h"
#include "support/RecordingRenderer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

using namespace Korvo;
using Korvo::Testing::TempDir;
using Korvo::Testing::WorkingDirectory;

namespace {

ScreenParameters fullHd()
{
    ScreenParameters screen;
    screen.clientWidth = 1920;
    screen.clientHeight = 1080;
    screen.bpp = 32;
    screen.fullScreen = true;
    return screen;
}

// Puts a recording renderer in globRenderer for the test's lifetime.
class VideoTest : public ::testing::Test
{
protected:
    void SetUp() override { globRenderer = &renderer; }
    void TearDown() override { globRenderer = nullptr; }

    RecordingRenderer renderer;
    // Built before SetUp and destroyed after TearDown, so globRenderer points at the recording
    // renderer only while a test body runs.
    Video video{fullHd()};
};

TEST_F(VideoTest, OrthogonalModeIsOnePixelPerUnitWithYUp)
{
    // Switched on first, so that the last check proves setMode switched it off.
    renderer.enableDepthTest(true);
    video.setMode(Video::Mode::Orthogonal);
    const Matrix projection = renderer.getProjectionMatrix();
    // The far corner maps to 2 * 1920 / 1920 - 1 = 1 in x, and likewise in y.
    const Vector topRight = projection * Vector(1920, 1080, 0);
    const Vector bottomLeft = projection * Vector(0, 0, 0);
    EXPECT_FLOAT_EQ(topRight.x, 1.0f);
    EXPECT_FLOAT_EQ(topRight.y, 1.0f);
    EXPECT_FLOAT_EQ(bottomLeft.x, -1.0f);
    EXPECT_FLOAT_EQ(bottomLeft.y, -1.0f);
    EXPECT_EQ(projection, Matrix::orthographic(0, 1920, 0, 1080, -1, 1));
    EXPECT_EQ(renderer.getViewMatrix(), Matrix::IDENTITY);
    EXPECT_EQ(renderer.getModelMatrix(), Matrix::IDENTITY);
    EXPECT_FALSE(renderer.depthTest);
}

TEST_F(VideoTest, PerspectiveModeUsesTheViewParameters)
{
    // Both matrices start away from identity, so the checks below show that setMode resets them.
    renderer.setViewMatrix(Matrix::translate(1, 2, 3));
    renderer.setModelMatrix(Matrix::scale(2, 2, 2));
    video.setMode(Video::Mode::Perspective);
    EXPECT_EQ(renderer.getProjectionMatrix(), Matrix::perspective(45.0f, 1920.0f / 1080.0f, 0.1f, 100.0f));
    EXPECT_EQ(renderer.getViewMatrix(), Matrix::IDENTITY);
    EXPECT_EQ(renderer.getModelMatrix(), Matrix::IDENTITY);
    EXPECT_TRUE(renderer.depthTest);
    // A point on the near plane straight ahead lands in the centre at depth -1.
    const Vector near = renderer.getProjectionMatrix() * Vector(0, 0, -0.1f);
    EXPECT_NEAR(near.x, 0.0f, 1e-6);
    EXPECT_NEAR(near.z, -1.0f, 1e-5);
}

TEST_F(VideoTest, FrameRateIsMeasuredAboutOncePerSecond)
{
    // The first measurement finds no frames counted yet.
    video.countFrame(1500);
    EXPECT_FLOAT_EQ(video.getFps(), 0.0f);

    // One frame every 20 ms: the measuring frame starts the next count at 1.
    std::uint32_t now = 1500;
    // 49 frames up to tick 2480. With the measuring frame at 1500 that makes 50, and the frame at
    // 2500 closes the interval: 50 * 1000 / 1000 = 50.
    for (int frame = 1; frame < 50; ++frame) {
        now += 20;
        video.countFrame(now);
    }
    EXPECT_FLOAT_EQ(video.getFps(), 0.0f); // 980 ms: not measured yet
    now += 20;
    video.countFrame(now); // 1000 ms after the last measurement
    EXPECT_FLOAT_EQ(video.getFps(), 50.0f);

    // 999 ms is not enough; the frames keep counting into a longer interval.
    video.countFrame(now + 999);
    EXPECT_FLOAT_EQ(video.getFps(), 50.0f);
    // Two frames are counted by now, those at 0 and 999 ms, over 1250 ms: 1.6 frames per second.
    video.countFrame(now + 1250);
    EXPECT_FLOAT_EQ(video.getFps(), 2 * 1000.0f / 1250.0f);
}

TEST_F(VideoTest, FrameRateSurvivesTheTickCounterWrapping)
{
    // The later ticks wrap to 244 and 744, yet their distances from this one, modulo 2^32, are
    // still 500 and 1000 ms.
    video.countFrame(0xFFFFFF00u);
    video.countFrame(0xFFFFFF00u + 500); // wraps past zero: 500 ms
    EXPECT_FLOAT_EQ(video.getFps(), 0.0f);
    video.countFrame(0xFFFFFF00u + 1000);
    EXPECT_FLOAT_EQ(video.getFps(), 2000.0f / 1000.0f);
}

TEST_F(VideoTest, ScreenshotTakesTheFirstFreeName)
{
    TempDir directory;
    WorkingDirectory inside(directory.path());
    directory.write("screenshot_1.tga", "x");
    directory.write("screenshot_3.tga", "x");

    EXPECT_EQ(Util::saveScreenTga(video), "screenshot_2.tga");
    ASSERT_EQ(renderer.count("readScreenData"), 1u);
    EXPECT_EQ(renderer.calls("readScreenData")[0].numbers, (std::vector<float>{1920, 1080}));
    // A 1920 x 1080 frame: header, run-length packets of the black frame, footer.
    EXPECT_GT(directory.read("screenshot_2.tga").size(), 18u);
    EXPECT_EQ(directory.read("screenshot_1.tga"), "x");

    // Name 2 is now taken by the first screenshot and 3 was there from the start, so the search
    // goes on to 4.
    EXPECT_EQ(Util::saveScreenTga(video), "screenshot_4.tga");
    EXPECT_TRUE(directory.exists("screenshot_4.tga"));
}

TEST_F(VideoTest, ScreenshotStopsAfterAThousandNames)
{
    TempDir directory;
    WorkingDirectory inside(directory.path());
    // Leaves 1000 as the last permitted name: the first call takes it and the second must throw
    // before it reads the screen, hence the single readScreenData.
    for (int n = 1; n <= 999; ++n) {
        directory.write("screenshot_" + std::to_string(n) + ".tga", "");
    }
    EXPECT_EQ(Util::saveScreenTga(video), "screenshot_1000.tga");
    try {
        Util::saveScreenTga(video);
        FAIL() << "a 1001st screenshot was written";
    } catch (const IoException& e) {
        EXPECT_EQ(e.getMessage(), "Maximum number of 1000 screenshots reached");
    }
    EXPECT_FALSE(directory.exists("screenshot_1001.tga"));
    EXPECT_EQ(renderer.count("readScreenData"), 1u);
}

TEST(VideoLifetimeTest, WindowlessVideoLeavesGlobRendererAlone)
{
    RecordingRenderer renderer;
    globRenderer = &renderer;
    {
        // The inner block ends this object's life before the pointer is compared, so its
        // destructor is covered too.
        Video video;
        EXPECT_EQ(video.getScreen().clientWidth, 0);
        EXPECT_FLOAT_EQ(video.getView().fieldOfView, 45.0f);
        EXPECT_FLOAT_EQ(video.getView().nearClip, 0.1f);
        EXPECT_FLOAT_EQ(video.getView().farClip, 100.0f);
    }
    EXPECT_EQ(globRenderer, &renderer);
    // The renderer is a local, so the pointer must not outlive this test.
    globRenderer = nullptr;
}

} // namespace
