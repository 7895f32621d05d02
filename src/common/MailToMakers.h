#pragma once
// Every mail of the app goes to the contact address of the settings. Without a usable one no
// mail program is opened with a mail addressed to no one: the parent reads a short message
// on the screen instead (one tap takes it away).

#include <string_view>

namespace bk {

class Component;
class Element;

inline constexpr std::string_view kNoRecipientNotice =
    "Poruku nije moguće poslati: adresa primatelja nije ispravno postavljena.";

// Opens the mail to the contact address, or shows the notice on the screen's element.
void OpenMailToMakers(Component& screen, std::string_view subject, std::string_view body);

// A short message over the bottom of the screen until it is tapped.
void ShowNotice(Element& screen, std::string_view text);

}  // namespace bk
