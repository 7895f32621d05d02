#pragma once
// The intro screen: a random line for a few seconds while the app settles, then the main
// screen.

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace bk {

class Element;

class IntroPanel final : public Component {
public:
    static constexpr float kShowSeconds = 4.5f;

    std::string_view typeName() const override { return "IntroPanel"; }
    void describe(Inspector& in) override;
    void awake() override;
    void update(float dt) override;

    float timer = 0;
    bool loadingBarFull = false;
    Element* _mainPanel = nullptr;
    Element* introTextObject = nullptr;
    Element* loadingBar = nullptr;  // optional: fills while the intro runs
    std::vector<std::string> introText;

private:
    void LoadIntroLines();
    void ShowRandomLine();
    Routine HideNextFrame();
};

}  // namespace bk
