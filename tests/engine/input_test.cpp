#include <gtest/gtest.h>

#include "engine/input.h"

using namespace bk;

TEST(Input, TouchPhasesAcrossFrames) {
    Input in;
    in.touchDown(0, 10, 20);
    EXPECT_EQ(in.touchCount(), 0);  // seen from the next frame on
    in.sample();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    in.sample();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    in.touchMove(0, 15, 25);
    in.touchDown(1, 500, 500);
    in.sample();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.touch(0).x, 15);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
    in.touchUp(0);
    in.sample();
    ASSERT_EQ(in.touchCount(), 2);  // an ended touch is reported in the frame it ended
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Stationary);
    in.sample();
    ASSERT_EQ(in.touchCount(), 1);  // ... and then removed
    EXPECT_EQ(in.touch(0).id, 1);
}

TEST(Input, MouseButtonEdgesLastOneFrame) {
    Input in;
    in.mouseDown();
    in.sample();
    EXPECT_TRUE(in.mouseWentDown());
    EXPECT_TRUE(in.mouseHeld());
    in.sample();
    EXPECT_FALSE(in.mouseWentDown());
    EXPECT_TRUE(in.mouseHeld());
    in.mouseUp();
    in.sample();
    EXPECT_TRUE(in.mouseWentUp());
    EXPECT_FALSE(in.mouseHeld());
    in.sample();
    EXPECT_FALSE(in.mouseWentUp());
}

TEST(Input, ASecondPressOfTheSameIdWithinOneFrameBeginsTheNextFrame) {
    // Release and press again between two frames (a quick double click): the release is
    // reported, and the new touch is not lost.
    Input in;
    in.touchDown(0, 10, 10);
    in.sample();
    in.touchUp(0);
    in.touchDown(0, 30, 40);
    in.touchMove(0, 35, 45);
    in.touchDown(1, 500, 500);
    in.sample();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).x, 10);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);  // other ids are not held back
    in.sample();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.touch(0).id, 1);
    EXPECT_EQ(in.touch(1).id, 0);
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(1).x, 35);
    in.touchUp(0);
    in.sample();
    EXPECT_EQ(in.touch(1).phase, TouchPhase::Ended);
}
