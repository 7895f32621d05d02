#pragma once
// Recommends the app: the share sheet with the app's picture, a subject and a text that ends
// with the download link of the deployment.

#include <filesystem>
#include <string>

#include "engine/scene/component.h"

namespace bk {

class ShareManager final : public Component {
public:
    static constexpr const char* kShareFileName = "shared img.png";
    static constexpr const char* kSharePicture = "Share/Share_picture_Bajkolin";
    static constexpr const char* kSubject = "Bajkolin";
    static constexpr const char* kText =
        "Moraš probati Bajkolinu! Savršena je za klince! Konačno imamo sve priče i uspavanke na "
        "jednom mjestu; predobro! Spavamo kao bebe! ;) Skini ju ovdje: ";

    std::string_view typeName() const override { return "ShareManager"; }
    void describe(Inspector& in) override;

    // Writes the share picture into the cache folder (replacing the last one) and opens the
    // share sheet with it.
    void Share();

    std::filesystem::path SharePath() const;
    std::string ShareText() const;

private:
    // The picture's PNG bytes in the share file; false (logged) when that is not possible.
    bool WriteSharePicture(const std::filesystem::path& path) const;
};

}  // namespace bk
