#pragma once
#include "engine/DesignConditions.h"
#include "engine/DesignSection.h"
#include "engine/Rect.h"
#include "engine/ViewGeometry.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zelvin {

class DayBoundary;
class RunObserver;
class DrawingSurface;
struct RunResult;

constexpr int kMaxColumns = 200;            // interior grid nodes
constexpr int kNodeCount = kMaxColumns + 2; // with the two surface nodes
constexpr int kSamplesPerDay = 289;         // every 5 minutes, 00:00 .. 24:00
constexpr int kHours = 25;                  // 0 .. 24 h
constexpr int kSeriesCount = 7;

// Indices of the seven day series in seriesStats.
enum SeriesIndex : int {
    kInnerSurface = 0,
    kOuterSurface = 1,
    kIndoorAir = 2,
    kOutdoorAir = 3,
    kSolAir = 4,
    kInnerFlow = 5,
    kOuterFlow = 6
};
// Columns of seriesStats.
enum StatIndex : int { kMax = 0, kMin = 1, kMidRange = 2, kMean = 3 };
// Entries of extremeTimes.
enum ExtremeIndex : int {
    kInnerSurfaceMaxTime = 0,
    kOuterSurfaceMaxTime = 1,
    kSolAirMaxTime = 2,
    kInnerSurfaceMinTime = 3,
    kOuterSurfaceMinTime = 4,
    kSolAirMinTime = 5,
    kIndoorAirMaxTime = 6,
    kOutdoorAirMaxTime = 7,
    kIndoorAirMinTime = 8,
    kOutdoorAirMinTime = 9,
    kInnerFlowMaxTime = 10,
    kOuterFlowMaxTime = 11,
    kInnerFlowMinTime = 12,
    kOuterFlowMinTime = 13
};

// Solver steps per simulated hour for a time step in hours: trunc(1 / timeStep + 0.5), 12 for
// the five-minute step; a step that gives no count of 1..12 (a day must fit the 289 samples)
// falls back to 12.
int StepsPerHour(float timeStep);
// Whether simulated day `day` of `days` stores its samples in the history: only the last day
// is kept, compared with the day before it; earlier rows would be overwritten unread.
constexpr bool DayKeepsHistoryRows(int day, int days) {
    return day >= days - 1;
}

// The day's statistics (seriesStats) and the times of its extrema (extremeTimes), in minutes.
using SeriesStats = std::array<std::array<float, 4>, kSeriesCount>;
using ExtremeTimes = std::array<float, 14>;

// What a temperature run needs from outside the model: where to draw, the view's geometry
// for the layer and profile drawing, and the design conditions the verdict reads.
struct RunContext {
    DrawingSurface* surface = nullptr;
    ViewGeometry view{};
    // Shown the simulated days instead of the surface (which then gets the checks' texts
    // only); none: the days are drawn on the surface as the window shows them.
    RunObserver* observer = nullptr;
    DesignConditions conditions;
};

// The whole calculation model of one document: layers, boundary conditions, grid, solver
// arrays and every computed series. Fixed capacity throughout.
// The interior grid nodes a section makes: the sum of its live layers' divisions (counted
// wide, so a damaged file cannot wrap it round). The run refuses more than kMaxColumns.
long long GridColumnTotal(const Rect& layerSet);

class TempField {
  public:
    TempField();

    // --- members, in the model's order ---------------------------------------------------
    Rect layerSet;
    float timeStep;
    int columnCount = 0;
    std::array<float, kNodeCount> nodeX{};
    // The grid, the matrix and the field of the solver are held in double precision: thin layers
    // that conduct far more than they store in one step lose the whole of their storage term
    // in 32-bit floats. What the file and the charts keep (fieldHistory, the series) is float.
    std::array<double, kNodeCount> conductance{};
    std::array<double, kNodeCount> capacity{};
    std::array<std::array<double, 4>, kNodeCount> baseMatrix{};
    std::array<std::array<double, 4>, kNodeCount> workMatrix{};
    std::array<double, kNodeCount> previousTemperature{};
    std::array<double, kNodeCount> temperature{};
    std::array<float, 2> surfaceCoefficient{};
    std::array<float, 2> fluidTemperature{};
    std::array<float, 2> dailyHeat{};
    std::array<float, kHours> indoorAirWork{};
    std::array<float, kHours> solAirWork{};
    std::array<std::array<float, kNodeCount>, kSamplesPerDay> fieldHistory{};
    std::array<float, kSamplesPerDay> indoorAirSeries{};
    std::array<float, kSamplesPerDay> outdoorAirSeries{};
    std::array<float, kSamplesPerDay> innerFlowSeries{};
    std::array<float, kSamplesPerDay> outerFlowSeries{};
    std::array<float, kSamplesPerDay> solAirSeries{};
    SeriesStats seriesStats{};
    ExtremeTimes extremeTimes{};
    float inertiaD = 0;
    float coefficientK = 0;
    std::array<float, kHours> indoorAirHourly{};
    std::array<float, kHours> outdoorAirHourly{};
    float outdoorMean = 0, outdoorAmplitude = 0;
    float indoorMean = 0, indoorAmplitude = 0;
    std::array<float, kHours> solarHourly{};
    int SunDirection = 0;
    int cityIndex = 0;
    float absorptance = 0;
    float innerCoefficient = 0;
    float outerCoefficient = 0;
    std::array<float, 6> hourlyExtremes{};
    float hourlyMax = 0;
    float hourlyMin = 0;
    int fieldComputed = 0;
    int showGrid = 0;
    int slowDraw = 0;
    // Largest change of any node between the same sample of day 9 and day 10 of the last
    // run, in K: how well the run has settled. Not stored in the document file.
    float periodicResidual = 0;

    // Everything of `model` but fieldHistory, which keeps its own rows: the copy that each
    // case of a sweep starts from (the history is four fifths of the model). A run writes
    // every history row it reads, so when this field last took its history from a whole copy
    // of the same model, it ends a run exactly as a whole copy would.
    void AssignExceptHistory(const TempField& model);

    // --- layer set -------------------------------------------------------------------------
    // Adds a layer in the next free slot; refuses (message, 0) when 100 layers are in use.
    int AddLayer(const LayerRecord& record, const LayerFlags& flags);
    // Removes slot i: the following slots move down by one and layerCount drops.
    void RemoveLayer(int slot);

    // --- checks and grid -------------------------------------------------------------------
    int Arrange();
    int GeometricCheck();
    int CoordinatesCheck(); // builds nodeX and columnCount; 0 when N > 200
    int BoundaryCheck();
    // The conductances from the section's λc, the capacities from its ρ and c.
    int BuildConductancesAndCapacities(const DesignSection& section);
    // Refuses (message, 0) a section that cannot be computed: no layers, no grid division,
    // a thickness, conductivity, density or specific heat that is not a positive finite
    // number, or a surface coefficient that is not positive.
    int ValidateForCalculation() const;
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
    void FormHourlySolAir();
    // Sample 0 of the three five-minute boundary series (start of a simulated day).
    void FormFirstSample();
    // Sample k = 12 h + j (j = 1..12) of the three five-minute boundary series; also stores
    // the indoor air and sol-air temperature in fluidTemperature.
    void FormSample(int hour, int j);

    // --- solver ----------------------------------------------------------------------------
    void SetUpSolver();
    void BuildBaseMatrix();
    // One implicit step with the fluid temperature and surface coefficient of the inner (L) and
    // outer (R) side: updates temperature and previousTemperature. No allocation, no test.
    void Step(double tL, double hL, double tR, double hR);
    // The simulated days of the run and of the single-harmonic analysis: from the field as it
    // is, `days` days of five-minute steps driven by `boundary`, every sample of each day
    // stored in fieldHistory (rows 0..288). The observer, when given, is told of every day and
    // every hour (RunObserver); the days draw nothing. Returns the largest change of a node
    // between the same sample of the last day and the day before, in K.
    float RunDays(int days, DayBoundary& boundary, RunObserver* observer);
    void DrawProfile(DrawingSurface& surface, const ViewGeometry& view, int hour);
    void ComputeDayStatistics();
    // The temperature run: checks, ten days, statistics, D and K, the verdict message. Returns
    // what it found; a refused run (message shown) returns a result that is not accepted and
    // leaves the previous results and flags as they were once the checks have passed.
    RunResult Calculate(const DesignSection& section, const RunContext& context);
    // The same as 1 (accepted) or 0.
    int RunTemperatureCalculation(const DesignSection& section, const RunContext& context);
    // Calculate in three parts, for runs that step together (CaseLanes): the checks and the
    // set-up up to the first step (false when refused, message shown; `before`, when given,
    // gets the model as it was once the checks passed), the ten design days, and the
    // statistics, D and K, the result checks and the verdict (none when refused, message
    // shown; the verdict is not shown).
    bool BeginCalculation(const DesignSection& section, DrawingSurface& surface,
                          std::unique_ptr<const TempField>* before);
    void RunDesignDays();
    std::optional<RunResult> EndCalculation(const DesignSection& section, int airConditionedRoom,
                                            std::string_view verdictCityName);

    // --- steady indices --------------------------------------------------------------------
    int ListKAndD(const DesignSection& section, DrawingSurface& surface);
    // D and K as the temperature run stores them (inertiaD, coefficientK).
    void ComputeInertiaAndK(const DesignSection& section);

  private:
    int ValidateSection(bool grid) const;
};

} // namespace zelvin
