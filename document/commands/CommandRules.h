#pragma once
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

} // namespace rules
} // namespace zelvin
