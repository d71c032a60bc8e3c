#pragma once

namespace zelvin {

constexpr int kMaxColumns = 200;            // interior grid nodes
constexpr int kNodeCount = kMaxColumns + 2; // with the two surface nodes
constexpr int kSamplesPerDay = 289;         // every 5 minutes, 00:00 .. 24:00
constexpr int kHours = 25;                  // 0 .. 24 h

} // namespace zelvin
