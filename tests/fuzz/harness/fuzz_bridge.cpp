// libFuzzer entry of the bridge harness; the checks are in FuzzTargets.cpp.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zelvin::fuzz::RunOrAbort(zelvin::fuzz::FuzzBridgeFile, data, size);
    return 0;
}
