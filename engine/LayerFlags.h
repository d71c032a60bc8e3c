#pragma once
#include <cstdint>

namespace zelvin {

// The three flag bytes kept beside every layer, stored with it in the document file.
struct LayerFlags {
    std::uint8_t deleted;  // 1: deleted, skipped when stored
    std::uint8_t serial;   // layer count + 1 when the layer was added
    std::uint8_t position; // index at creation, rewritten by Arrange
};
static_assert(sizeof(LayerFlags) == 3);

} // namespace zelvin
