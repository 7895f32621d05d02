// The request for a missing name: a mail to the makers' contact address, written by the
// parent's own mail program.
#include <string>
#include <string_view>

#include "common/ContactAddress.h"
#include "common/MailLink.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "common/TileLook.h"
#include "screens/profile_form/NewProfilePanel.h"
#include "common/MailToMakers.h"

namespace bk {

namespace {

constexpr std::string_view kSubject = "Zahtjev novog imena u aplikaciji Bajkolin";
constexpr std::string_view kBody =
    "Dragi tvorci Bajkoline, molim / o da u odabir imena ubacite sljedeće(a) ime(na): IME / SPOL";

}  // namespace

void NewProfilePanel::OnClickOpenSendNewNamePanel() { tile::show(sendNewNamePanel, true); }

void NewProfilePanel::OnClickSendNewName() {
    OpenMailToMakers(*this, kSubject, kBody);
}

void NewProfilePanel::OnClickCloseSendNewNamePanel() { tile::show(sendNewNamePanel, false); }

}  // namespace bk
