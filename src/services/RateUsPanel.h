#pragma once
// The rating prompt of the main screen: five stars, then the way to the store or to a
// suggestion mail.

#include <array>

#include "engine/scene/component.h"

namespace bk {

class Element;
class RateUsManager;

class RateUsPanel final : public Component {
public:
    static constexpr const char* kSuggestionSubject = "Prijedlog za Bajkolinu";
    static constexpr const char* kSuggestionBody = "Prijedlog: ";

    std::string_view typeName() const override { return "RateUsPanel"; }
    void describe(Inspector& in) override;
    void awake() override;

    void OnClickStar(int star);
    void OnClickRateApp();
    void OnClickOpenMail();
    void OnClickCloseRateUsPanel();
    // The star row shown, the follow-ups hidden, every star empty.
    void ResetPanel();

    Element* holder = nullptr;
    Element* holder123 = nullptr;
    Element* holder45 = nullptr;
    std::array<Element*, 5> star{};

private:
    void FillStars(int upTo);
    RateUsManager* rateUsManager = nullptr;
};

}  // namespace bk
