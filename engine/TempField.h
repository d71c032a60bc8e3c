#pragma once
#include "engine/CheckStatus.h"
#include "engine/DayBoundary.h"
#include "engine/DayResult.h"
#include "engine/DesignConditions.h"
#include "engine/DesignSection.h"
#include "engine/FieldSize.h"
#include "engine/KAndDListing.h"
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

// What a temperature run needs from outside the model: who is told of its checks, days and
// hours, and the design conditions it computes for.
struct RunContext {
    // Told of each check, day and hour (RunObserver); none: the run goes unseen.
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
    // Adds a layer in the next free slot; refused (with its message) when 100 layers are in use.
    CheckStatus AddLayer(const Layer& record, const LayerFlags& flags);
    // Removes slot i: the following slots move down by one and layerCount drops.
    void RemoveLayer(int slot);

    // --- checks and grid -------------------------------------------------------------------
    // The checks refuse with the message the user is shown (CheckStatus); they show nothing.
    int Arrange();
    CheckStatus GeometricCheck();
    int CoordinatesCheck(); // builds nodeX and columnCount; 0 when N > 200
    int BoundaryCheck();
    // Refuses a section that cannot be computed for the surface coefficients of `conditions`:
    // no layers, no grid division, a thickness, conductivity, density or specific heat that is
    // not a positive finite number, a figure outside its bound, or a surface coefficient that is
    // not positive.
    CheckStatus ValidateForCalculation(const DesignConditions& conditions) const;
    // The same without the grid: layers with 0 divisions pass (the steady indices).
    CheckStatus ValidateForIndices(const DesignConditions& conditions) const;
    // After a run: every stored result is a finite number and no node of the day lies outside
    // the range of the boundary temperatures that drive it (a solve that lost its precision).
    CheckStatus CheckResults() const;
    // The part of ValidateForCalculation that must pass before the checks may run at all:
    // at least one layer, and at least one layer with a grid division.
    CheckStatus CheckSectionPresent() const;
    // At least one layer and at most 100.
    CheckStatus CheckLayersPresent() const;
    // The hourly inputs and the absorptance must be finite numbers.
    CheckStatus CheckBoundaryInputs() const;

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
    // wrong (refused, with its message).
    CheckStatus PrepareSolver(const DesignSection& section, float innerCoefficient, float outerCoefficient);
    // The simulated days of the run and of the single-harmonic analysis: from the field as it
    // is, `days` days of five-minute steps driven by `boundary`, every sample of each day
    // stored in fieldHistory (rows 0..288). The observer, when given, is told of every day and
    // every hour (RunObserver); the days draw nothing. Returns the largest change of a node
    // between the same sample of the last day and the day before, in K.
    float RunDays(int days, DayBoundary& boundary, RunObserver* observer);
    // The flows and statistics of the stored day for the surface coefficients αi and αe.
    void ComputeDayStatistics(float innerCoefficient, float outerCoefficient);
    // The temperature run: checks, ten days, statistics, D and K, the verdict. Returns what it
    // found, with the message the caller shows (RunResult::message); a refused run returns a
    // result that is not accepted, with the messages the caller shows (RunResult::refusal), and
    // leaves the previous results and flags as they were once the checks have passed.
    RunResult Calculate(const DesignSection& section, const RunContext& context);
    // The same as 1 (accepted) or 0, the refusal's messages left untold.
    int RunTemperatureCalculation(const DesignSection& section, const RunContext& context);
    // Calculate in three parts, for runs that step together (CaseLanes): the checks and the
    // set-up up to the first step (`before`, when given, gets the model as it was once the
    // checks passed), the ten design days, and the statistics, D and K, the result checks and
    // the verdict (not accepted when refused). The surface coefficients are the conditions'.
    CheckStatus BeginCalculation(const DesignSection& section, const DesignConditions& conditions,
                                 RunObserver* observer, std::unique_ptr<const TempField>* before);
    void RunDesignDays();
    RunResult EndCalculation(const DesignSection& section, const DesignConditions& conditions);

    // --- steady indices --------------------------------------------------------------------
    // The K and D listing's figures for the conditions' surface coefficients after the checks
    // (the observer told of them as in a run), or its refusal. The caller draws them.
    KAndDListing ListKAndD(const DesignSection& section, const DesignConditions& conditions,
                           RunObserver* observer);
    // D and K as the temperature run stores them (inertiaD, coefficientK), for the surface
    // coefficients of the conditions.
    void ComputeInertiaAndK(const DesignSection& section, const DesignConditions& conditions);

  private:
    CheckStatus ValidateSection(bool grid, float innerCoefficient, float outerCoefficient) const;
};

} // namespace zelvin
