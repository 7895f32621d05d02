#include "common/NameSearch.h"

namespace bk {

bool NameStartsWith(std::string_view name, std::string_view search) {
    return LoweredStartsWith(LowerCroatian(name), LowerCroatian(search));
}

}  // namespace bk
