#pragma once
// What the parent reads on screen when something that leaves the app cannot: an address the
// deployment did not set, or a link the desktop could not open (and what to install).

#include <string_view>

namespace bk {

class Element;
class Scene;

inline constexpr std::string_view kNoDocumentNotice =
    "Dokument nije dostupan: njegova adresa nije postavljena u ovoj instalaciji.";
inline constexpr std::string_view kNoStorePageNotice =
    "Ocjenjivanje nije dostupno: adresa trgovine nije postavljena u ovoj instalaciji.";
inline constexpr std::string_view kNoGiftPageNotice =
    "Stranica s poklonom nije dostupna: njezina adresa nije postavljena u ovoj instalaciji.";
inline constexpr std::string_view kLinkRefusedNotice =
    "Poveznica se ne otvara: adresa nije ispravno postavljena.";
inline constexpr std::string_view kNoOpenerNotice =
    "Poveznica se ne može otvoriti: nedostaje program xdg-open. Instalirajte paket xdg-utils.";
inline constexpr std::string_view kNoOpenerMailNotice =
    "Poruka se ne može otvoriti: nedostaje program xdg-open. Instalirajte paket xdg-utils i program za e-poštu.";
inline constexpr std::string_view kOpenerFailedNotice =
    "Poveznica se ne može otvoriti: nema preglednika koji bi je otvorio. Instalirajte web-preglednik.";
inline constexpr std::string_view kOpenerFailedMailNotice =
    "Poruka se ne može otvoriti: nema programa za e-poštu. Instalirajte ga (na primjer Thunderbird).";

// The screen panel the parent is looking at (the last shown child of the canvas), or null.
Element* ShownScreen(Scene& scene);

// The notice on the shown screen; nothing when no screen is shown.
void ShowNoticeOnShownScreen(Scene& scene, std::string_view text);

}  // namespace bk
