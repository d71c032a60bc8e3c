#pragma once
#include <string>
// The states the document's commands are enabled or checked by, shared by their rows.
namespace zelvin {

class CZelvinDoc;

namespace rules {

bool HasLayers(const CZelvinDoc& doc);
// The boundary conditions were confirmed for the present construction.
bool CanCompute(const CZelvinDoc& doc);
// A day computed from the present construction (the charts want exactly this).
bool Computed(const CZelvinDoc& doc);
// Any computed day, also one of an earlier construction.
bool ComputedAtAll(const CZelvinDoc& doc);
bool FourierReady(const CZelvinDoc& doc);

// What each rule waits for, for a disabled command's tooltip and status line (UTF-8): the
// first thing missing, in the order the work is done.
std::string WhyNoLayers(const CZelvinDoc& doc);
std::string WhyCannotCompute(const CZelvinDoc& doc);
std::string WhyNotComputed(const CZelvinDoc& doc);
std::string WhyNotComputedAtAll(const CZelvinDoc& doc);
std::string WhyNoFourier(const CZelvinDoc& doc);
// The three wave charts: a computed day whose indoor air is constant (envelope), whose sol-air
// temperature is constant (inner surface), or in which both vary (two-way).
std::string WhyNoEnvelopeWave(const CZelvinDoc& doc);
std::string WhyNoInnerSurfaceWave(const CZelvinDoc& doc);
std::string WhyNoTwoWayWave(const CZelvinDoc& doc);

} // namespace rules
} // namespace zelvin
