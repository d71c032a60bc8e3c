#pragma once
#include "engine/DayBoundary.h"
#include "engine/DayResult.h"
#include "engine/DesignConditions.h"
#include "engine/DesignSection.h"
#include "engine/FieldSize.h"
#include "engine/Rect.h"
#include "engine/TempFieldInput.h"
#include "engine/TempFieldSolver.h"
#include "engine/ViewGeometry.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zelvin {

class RunObserver;
class DrawingSurface;
struct RunResult;

// Solver steps per simulated hour for a time step in hours: trunc(1 / timeStep + 0.5), 12 for
// the five-minute step; a step that gives no count of 1..12 (a day must fit the 289 samples)
// falls back to 12.
int StepsPerHour(float timeStep);
// Whether simulated day `day` of `days` stores its samples in the history: only the last day
// is kept, compared with the day before it; earlier rows would be overwritten unread.
constexpr bool DayKeepsHistoryRows(int day, int days) {
    return day >= days - 1;
}

// What a temperature run needs from outside the model: where to draw, the view's geometry
// for the layer and profile drawing, and the design conditions the verdict reads.
struct RunContext {
    DrawingSurface* surface = nullptr;
    ViewGeometry view{};
    // Shown the simulated days instead of the surface (which then gets the checks' texts
    // only); none: the days are drawn on the surface as the window shows them.
    RunObserver* observer = nullptr;
    // What the run is for; none: the model's own stored conditions (StoredConditions), as a
    // bare model without a document runs.
    std::optional<DesignConditions> conditions;
};

// The interior grid nodes a section makes: the sum of its live layers' divisions (counted
// wide, so a damaged file cannot wrap it round). The run refuses more than kMaxColumns.
long long GridColumnTotal(const Rect& layerSet);

class TempField;

// The conditions a bare model stores: its city index, orientation and surface coefficients,
// no city name, no climate source, natural ventilation.
DesignConditions StoredConditions(const TempField& field);

// The calculation model of one document: its input (layers, the hourly boundary, the stored
// boundary conditions), the solver of the last run, and the day that run computed. Fixed
// capacity throughout.
class TempField : public TempFieldInput, public DayResult {
  public:
    TempField();

    // The solver of the last run, its state its own: the node temperatures where the run
    // ended, the matrix it stepped.
    TempFieldSolver solver;

    // Everything of `model` but fieldHistory, which keeps its own rows: the copy that each
    // case of a sweep starts from (the history is four fifths of the model). A run writes
    // every history row it reads, so when this field last took its history from a whole copy
    // of the same model, it ends a run exactly as a whole copy would.
    void AssignExceptHistory(const TempField& model);

    // --- layer set -------------------------------------------------------------------------
    // Adds a layer in the next free slot; refuses (message, 0) when 100 layers are in use.
    int AddLayer(const Layer& record, const LayerFlags& flags);
    // Removes slot i: the following slots move down by one and layerCount drops.
    void RemoveLayer(int slot);

    // --- checks and grid -------------------------------------------------------------------
    int Arrange();
    int GeometricCheck();
    int CoordinatesCheck(); // builds nodeX and columnCount; 0 when N > 200
    int BoundaryCheck();
    // Refuses (message, 0) a section that cannot be computed: no layers, no grid division,
    // a thickness, conductivity, density or specific heat that is not a positive finite
    // number, or a surface coefficient that is not positive.
    int ValidateForCalculation() const;
    // The same for the surface coefficients of `conditions`.
    int ValidateForCalculation(const DesignConditions& conditions) const;
    // The same without the grid: layers with 0 divisions pass (the steady indices).
    int ValidateForIndices() const;
    // After a run: every stored result is a finite number and no node of the day lies outside
    // the range of the boundary temperatures that drive it (a solve that lost its precision).
    // Message and 0 otherwise.
    int CheckResults() const;
    // The part of ValidateForCalculation that must pass before the checks may run at all:
    // at least one layer, and at least one layer with a grid division (message, 0 otherwise).
    int CheckSectionPresent() const;
    // At least one layer and at most 100 (message, 0 otherwise).
    int CheckLayersPresent() const;
    // The hourly inputs and the absorptance must be finite numbers (message, 0 otherwise).
    int CheckBoundaryInputs() const;

    // --- boundary series -------------------------------------------------------------------
    void CloseDay(); // hour 24 = hour 0 of the three hourly inputs
    // The hourly sol-air temperature for αe = `outerCoefficient` (hours 0..24), and the
    // extremes of it and of the indoor air (hourlyExtremes, hourlyMax, hourlyMin).
    std::array<float, kHours> FormHourlySolAir(float outerCoefficient);
    // Sample 0 of the three five-minute boundary series (start of a simulated day).
    void FormFirstSample(float outerCoefficient);
    // Sample k = 12 h + j (j = 1..12) of the three five-minute boundary series; returns the
    // indoor air and the sol-air temperature of the step that ends there.
    StepBoundary FormSample(int hour, int j, float outerCoefficient);

    // --- solver ----------------------------------------------------------------------------
    // A step of five minutes, no heat yet, and `solver` built for the section and the surface
    // coefficients αi, αe with every node at hourlyMin. 0 (message) when the grid's edges are
    // wrong.
    int PrepareSolver(const DesignSection& section, float innerCoefficient, float outerCoefficient);
    // The simulated days of the run and of the single-harmonic analysis: from the field as it
    // is, `days` days of five-minute steps driven by `boundary`, every sample of each day
    // stored in fieldHistory (rows 0..288). The observer, when given, is told of every day and
    // every hour (RunObserver); the days draw nothing. Returns the largest change of a node
    // between the same sample of the last day and the day before, in K.
    float RunDays(int days, DayBoundary& boundary, RunObserver* observer);
    // The temperature profile of the node temperatures `nodes` (t[0..n+1]) at `hour`.
    void DrawProfile(DrawingSurface& surface, const ViewGeometry& view, int hour,
                     std::span<const double> nodes) const;
    // The flows and statistics of the stored day for the surface coefficients αi and αe.
    void ComputeDayStatistics(float innerCoefficient, float outerCoefficient);
    // The temperature run: checks, ten days, statistics, D and K, the verdict. Returns what it
    // found, with the message the caller shows (RunResult::message); a refused run (its reason
    // shown) returns a result that is not accepted and leaves the previous results and flags as
    // they were once the checks have passed.
    RunResult Calculate(const DesignSection& section, const RunContext& context);
    // The same as 1 (accepted) or 0.
    int RunTemperatureCalculation(const DesignSection& section, const RunContext& context);
    // Calculate in three parts, for runs that step together (CaseLanes): the checks and the
    // set-up up to the first step (false when refused, message shown; `before`, when given,
    // gets the model as it was once the checks passed), the ten design days, and the
    // statistics, D and K, the result checks and the verdict (none when refused, message
    // shown; the verdict is not shown). The surface coefficients are the conditions'.
    bool BeginCalculation(const DesignSection& section, const DesignConditions& conditions,
                          DrawingSurface& surface, std::unique_ptr<const TempField>* before);
    void RunDesignDays();
    std::optional<RunResult> EndCalculation(const DesignSection& section, const DesignConditions& conditions);

    // --- steady indices --------------------------------------------------------------------
    int ListKAndD(const DesignSection& section, DrawingSurface& surface);
    // D and K as the temperature run stores them (inertiaD, coefficientK), for the surface
    // coefficients of the conditions.
    void ComputeInertiaAndK(const DesignSection& section, const DesignConditions& conditions);

  private:
    int ValidateSection(bool grid, float innerCoefficient, float outerCoefficient) const;
};

} // namespace zelvin
