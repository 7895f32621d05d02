// The request for a missing name: a mail to the makers' contact address, written by the
// parent's own mail program.
#include <string>
#include <string_view>

#include "common/ContactAddress.h"
#include "common/MailLink.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "common/TileLook.h"
#include "screens/profile_form/NewProfilePanel.h"

namespace bk {

namespace {

constexpr std::string_view kSubject = "Zahtjev novog imena u aplikaciji Bajkolin";
constexpr std::string_view kBody =
    "Dragi tvorci Bajkoline, molim / o da u odabir imena ubacite sljedeće(a) ime(na): IME / SPOL";

}  // namespace

void NewProfilePanel::OnClickOpenSendNewNamePanel() { tile::show(sendNewNamePanel, true); }

void NewProfilePanel::OnClickSendNewName() {
    Platform& platform = engine().platform();
    std::optional<std::string> address = ContactMailAddress(platform.settings);
    if (!address) return;
    platform.services.openLink(MailLink(*address, kSubject, kBody));
}

void NewProfilePanel::OnClickCloseSendNewNamePanel() { tile::show(sendNewNamePanel, false); }

}  // namespace bk
