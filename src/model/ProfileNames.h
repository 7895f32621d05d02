#pragma once
// The first names a profile chooses by id. The word catalogues (the audio data manager) hold
// them and implement this, so the central state needs nothing of the audio layer.

#include <string>

namespace bk {

class ProfileNames {
public:
    virtual ~ProfileNames() = default;
    // The display text of the name with that id; null when there is none.
    virtual const std::string* ProfileNameText(int nameIndex) = 0;
};

}  // namespace bk
