// libFuzzer entry: tools/fuzz.sh builds and runs it.
#include "targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bk::fuzz::sound(data, size);
    return 0;
}
