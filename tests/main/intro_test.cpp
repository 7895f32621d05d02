/*
 * Steps a fresh app through its intro and checks the line shown, then the switch to the main
 * screen and the hiding of the intro.
 */
#include "engine/scene/element.h"
#include "screens/main/IntroPanel.h"
#include "screens/main/MainPanel.h"
#include "support/app_fixture.h"

#include <gtest/gtest.h>

using namespace bk;
using namespace bk::test;

TEST(Intro, ShowsOneOfItsLinesForFourAndAHalfSecondsThenTheMainScreen) {
    AppFixture app;
    app.run("frames 2");
    auto* intro = app.find<IntroPanel>();
    ASSERT_TRUE(intro);
    ASSERT_FALSE(intro->introText.empty());
    const std::string& shown = intro->introTextObject->text->text;
    EXPECT_NE(std::find(intro->introText.begin(), intro->introText.end(), shown), intro->introText.end());

    Element* main = app.find<MainPanel>() ? &app.find<MainPanel>()->element() : nullptr;
    // The two frames and these 4.3 seconds stay short of 4.5; the 0.2 that follow reach it.
    app.run("wait 4.3");
    ASSERT_TRUE(main);
    EXPECT_FALSE(main->activeSelf());
    EXPECT_FALSE(intro->loadingBarFull);
    app.run("wait 0.2");
    EXPECT_TRUE(main->activeSelf());
    EXPECT_TRUE(intro->loadingBarFull);
    app.run("frames 2");
    EXPECT_FALSE(intro->element().activeSelf());
}
