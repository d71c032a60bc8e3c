#include "document/CZelvinDoc.h"

#include "document/AtomicFile.h"
#include "document/MaterialFiles.h"
#include "document/TextReport.h"
#include "document/ZldFormat.h"
#include "platform/Format.h"
#include "platform/Messages.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace zelvin {

CZelvinDoc::CZelvinDoc(ProcessState& state) : state_(&state), field_(std::make_unique<TempField>()) {
    TempField& f = *field_;
    f.cityIndex = -1;
    f.outdoorMean = 40;
    f.outdoorAmplitude = 5;
    f.indoorMean = 26;
    f.indoorAmplitude = 0;
    // Design-day defaults: minimum at 02:00, maximum at 14:00.
    const float piOver12 = 0.26179937f;
    for (int h = 0; h < kHours; ++h) {
        const float c = std::cos(static_cast<float>(h - 2) * piOver12);
        f.outdoorAirHourly[h] = f.outdoorMean - f.outdoorAmplitude * c;
        f.indoorAirHourly[h] = f.indoorMean - f.indoorAmplitude * c;
        f.solarHourly[h] = 0;
    }
    f.absorptance = 0.7f;
    f.innerCoefficient = 8.7f;
    f.outerCoefficient = 19.0f;
    f.fieldComputed = 0;
    f.slowDraw = 0;
}

bool CZelvinDoc::OnNewDocument() {
    pathName_.clear();
    modified_ = false;
    return true;
}

std::string CZelvinDoc::StemOf(const std::string& path) {
    const auto cut = path.find(".zld");
    return cut == std::string::npos ? path : path.substr(0, cut);
}

void CZelvinDoc::ApplyName(const std::string& path) {
    documentStem = StemOf(path);
    state_->reportPath = documentStem + ".txt";
}

FileStatus CZelvinDoc::OnOpenDocument(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::error_code ignored;
    if (!in || std::filesystem::is_directory(path, ignored)) {
        const int error = in ? EISDIR : errno;
        FileStatus failed =
            FileStatus::Failure(Format("无法打开文件“%s”：%s", path.c_str(), std::strerror(error)));
        ShowMessage(failed.message, MessageKind::warning);
        return failed;
    }
    // Read into a copy so that a refused file leaves the document exactly as it was, and
    // the fields the file does not hold keep their values.
    auto fresh = std::make_unique<TempField>(*field_);
    FileStatus status = ReadZld(in, path, *fresh);
    if (!status) {
        ShowMessage(status.message, MessageKind::warning);
        return status;
    }
    *field_ = *fresh;
    ApplyName(path);
    computeEnabled = 0;
    field_->slowDraw = 0;
    field_->fieldComputed = 0;
    fourierReady = 0;
    lastRun = RunResult{};
    lastHarmonic.reset();
    pathName_ = path;
    modified_ = false;
    return status;
}

FileStatus CZelvinDoc::OnSaveDocument(const std::string& path) {
    const std::string oldStem = documentStem;
    const std::string oldReportPath = state_->reportPath;
    ApplyName(path);

    FileStatus status = WriteFileAtomically(path, SerializeZld(*field_));
    if (!status) {
        documentStem = oldStem;
        state_->reportPath = oldReportPath;
        ShowMessage(status.message, MessageKind::warning);
        return status;
    }
    pathName_ = path;
    modified_ = false;

    (void)WriteTextReport(*this);
    if (recentListLoaded == 1) {
        const DataFileStatus recent = WriteRecentMaterials(state_->recentListPath, state_->recentMaterials);
        if (!recent.ok())
            ShowMessage(recent.message.empty() ? "无法打开<" + state_->recentListPath + ">" : recent.message,
                        MessageKind::warning);
    }
    return status;
}

} // namespace zelvin
