/*
 * Reads contactEmail and has IsPlainMailAddress check it, because MailLink puts the address into
 * the link unescaped; callers must be ready for an empty result.
 */
#include "common/ContactAddress.h"

#include "common/MailLink.h"
#include "engine/log.h"

namespace bk {

std::optional<std::string> ContactMailAddress(const Json& settings) {
    auto it = settings.find("contactEmail");
    // The order matters: get<std::string> throws on a value that is not a string.
    if (it == settings.end() || !it->is_string() || it->get<std::string>().empty()) {
        Log::error("The deployment settings give no contactEmail to send mail to");
        return std::nullopt;
    }
    std::string address = it->get<std::string>();
    if (!IsPlainMailAddress(address)) {
        Log::error("The contactEmail setting is not a plain e-mail address and cannot go into a mail link");
        return std::nullopt;
    }
    return address;
}

}  // namespace bk
