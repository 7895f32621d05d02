#include "screens/settings/ProfilePanel.h"

namespace bk {

void ProfilePanel::describe(Inspector& in) {
    in.op("InstantiateEntityList", &ProfilePanel::InstantiateEntityList);
}

void ProfilePanel::InstantiateEntityList() {}

}  // namespace bk
