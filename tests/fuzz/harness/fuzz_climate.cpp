// libFuzzer entry of the city climate harness; the checks are in FuzzTargets.cpp.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelvin::fuzz::RunOrAbort(zelvin::fuzz::FuzzCityClimate, data, size);
    return 0;
}
