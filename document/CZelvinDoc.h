#pragma once
#include "analysis/FourierCoefficients.h"
#include "analysis/SingleHarmonic.h"
#include "document/FileStatus.h"
#include "document/ProcessState.h"
#include "engine/RunResult.h"
#include "engine/TempField.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace zelvin {

// The one document of the program: the model, the document-level flags and texts, and the
// name handling of open and save. One object is reused for every New and Open of a run.
class CZelvinDoc {
  public:
    explicit CZelvinDoc(ProcessState& state);

    ProcessState& state() { return *state_; }
    const ProcessState& state() const { return *state_; }
    TempField& field() { return *field_; }
    const TempField& field() const { return *field_; }

    // Document-level state.
    int computeEnabled = 0;
    char cityName[36] = {}; // GBK, NUL-terminated
    std::string documentStem;
    int recentListLoaded = 0;
    int fourierReady = 0;
    // Fourier results of the sol-air temperature (memory only): fourier.a, .b, .A, .Fi.
    FourierCoefficients fourier;
    // What the last accepted temperature run found (memory only); it describes the stored
    // results while field().fieldComputed is set.
    RunResult lastRun;
    // The last single-harmonic analysis that ran to its end (memory only).
    std::optional<HarmonicResponse> lastHarmonic;

    // --- framework overrides ------------------------------------------------------------------
    // New: clears the path name and the modified flag; the contents stay as they are.
    bool OnNewDocument();
    // Open: reads the file into a copy of the model and takes it over only when the whole
    // file was valid; then sets the names and clears computeEnabled, slowDraw, fieldComputed
    // and fourierReady. A failure is shown (ShowMessage) and returned; nothing changes then.
    FileStatus OnOpenDocument(const std::string& path);
    // Save: the names, then the document file (atomically; on failure shown, returned, and
    // the names and the old file stay as they were), then the text report and, when the
    // recent-material list was read in this run, RecentM.txt. A failure of those two is
    // shown but does not fail the save.
    FileStatus OnSaveDocument(const std::string& path);

    // The document stem of a path: cut before the first ".zld", else the whole path.
    static std::string StemOf(const std::string& path);

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    const std::string& pathName() const { return pathName_; }
    void setPathName(const std::string& path) { pathName_ = path; }

  private:
    void ApplyName(const std::string& path);

    ProcessState* state_;
    std::unique_ptr<TempField> field_;
    bool modified_ = false;
    std::string pathName_;
};

} // namespace zelvin
