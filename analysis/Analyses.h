#pragma once
// The analysis commands that the document's commands call. Each draws on the given
// surface (the first view's) and reports through ShowMessage.
#include "analysis/FourierCoefficients.h"
#include "analysis/SingleHarmonic.h"
#include "engine/ViewGeometry.h"

#include <optional>

namespace zelvin {

class DrawingSurface;
class RunObserver;
class TempField;
struct DesignSection;

void DrawIndoorSideChart(TempField& field, const DesignSection& section, DrawingSurface& surface);
void DrawOutdoorSideChart(TempField& field, const DesignSection& section, DrawingSurface& surface);
void DrawEnvelopeAttenuationChart(TempField& field, const DesignSection& section, DrawingSurface& surface);
void DrawInnerSurfaceAttenuationChart(TempField& field, const DesignSection& section,
                                      DrawingSurface& surface);
void DrawTwoWayWaveChart(TempField& field, const DesignSection& section, DrawingSurface& surface);

// Fourier command: fills the coefficients and shows the two messages.
void RunFourierCommand(const TempField& field, FourierCoefficients& out);
// Approximation command for a chosen order 0..50: message and chart.
void RunApproximationCommand(const TempField& field, const FourierCoefficients& fourier, int order,
                             DrawingSurface& surface);
// Single-harmonic command for a chosen order 0..50: the order-0 message, or the harmonic's
// message followed by the analysis with drawing and messages. Returns the response of an
// analysis that ran to its end, nothing for order 0, an order out of range or a refusal.
std::optional<HarmonicResponse> RunSingleHarmonicCommand(TempField& field, const DesignSection& section,
                                                         const FourierCoefficients& fourier, int order,
                                                         DrawingSurface& surface, RunObserver* observer);

} // namespace zelvin
