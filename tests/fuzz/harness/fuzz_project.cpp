// libFuzzer entry of the project harness; the checks are in FuzzTargets.cpp.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelvin::fuzz::RunOrAbort(zelvin::fuzz::FuzzProjectFile, data, size);
    return 0;
}
