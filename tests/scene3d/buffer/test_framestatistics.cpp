// The frame statistics, on a clock that moves only when told.
#include <gtest/gtest.h>

#include "tests/scene3d/buffer/buffertesting.h"
#include "tests/scene3d/cadencer/cadencertesting.h"

namespace {

class FrameStatistics : public BufferTest {
protected:
    void SetUp() override
    {
        BufferTest::SetUp();
        FClock.Advance(5);
        SetCadencerClock(&FClock);
    }
    void TearDown() override
    {
        SetCadencerClock(nullptr);
        BufferTest::TearDown();
    }

    TFakeCadencerClock FClock;
};

TEST_F(FrameStatistics, FramesPerSecondStayZeroUntilTheCounterMoves)
{
    FBuffer->RenderFrame();
    EXPECT_EQ(FBuffer->FirstPerfCounter(), FClock.Counter());
    EXPECT_EQ(FBuffer->FrameCount(), 1);
    EXPECT_EQ(FBuffer->FramesPerSecond(), 0);
    EXPECT_EQ(FBuffer->LastFrameTime(), 0);

    const int64_t first = FClock.Counter();
    FClock.Advance(0.5);
    FBuffer->RenderFrame();
    FBuffer->RenderFrame();
    EXPECT_EQ(FBuffer->FirstPerfCounter(), first);
    EXPECT_EQ(FBuffer->FrameCount(), 3);
    EXPECT_FLOAT_EQ(FBuffer->FramesPerSecond(), 6);

    FBuffer->ResetStatistics();
    EXPECT_EQ(FBuffer->FrameCount(), 0);
    EXPECT_EQ(FBuffer->FramesPerSecond(), 0);
    FClock.Advance(1);
    FBuffer->RenderFrame();
    EXPECT_EQ(FBuffer->FirstPerfCounter(), FClock.Counter());
}

// Frames per second keep their fraction: the count over the seconds since
// the first frame, whatever rounding integers would do.
TEST_F(FrameStatistics, FramesPerSecondKeepTheirFraction)
{
    struct TCase {
        int Frames;
        double Seconds;
        float Expected;
    };
    for (const TCase& c : {TCase{2, 1.5, 2 / 1.5f}, TCase{3, 4, 0.75f}, TCase{5, 2, 2.5f}}) {
        FBuffer->ResetStatistics();
        FBuffer->RenderFrame();
        FClock.Advance(c.Seconds);
        for (int frame = 1; frame < c.Frames; ++frame)
            FBuffer->RenderFrame();
        EXPECT_FLOAT_EQ(FBuffer->FramesPerSecond(), c.Expected) << c.Frames << " frames in " << c.Seconds << " s";
    }
}

} // namespace
