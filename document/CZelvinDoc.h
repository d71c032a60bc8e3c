#pragma once
#include "analysis/FourierCoefficients.h"
#include "document/ProcessState.h"
#include "engine/TempField.h"

#include <array>
#include <memory>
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

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    const std::string& pathName() const { return pathName_; }
    void setPathName(const std::string& path) { pathName_ = path; }

private:
    ProcessState* state_;
    std::unique_ptr<TempField> field_;
    bool modified_ = false;
    std::string pathName_;
};

} // namespace zelvin
