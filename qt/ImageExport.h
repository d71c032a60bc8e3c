#pragma once
#include <QImage>

#include <functional>
#include <string>

namespace zelvin {

class DrawingSurface;

// Pictures of any drawing, at the drawing's own pixel coordinates, on a white background.
using DrawFunction = std::function<void(DrawingSurface&)>;

constexpr int kExportWidth = 1500;
constexpr int kExportHeight = 650;

struct ExportResult {
    bool ok = false;
    std::string message; // UTF-8; on failure it names the file and the reason
    explicit operator bool() const { return ok; }
};

// Draws into a new white RGB image of the given size (a null image when the size is unusable).
QImage RenderImage(const DrawFunction& draw, int width = kExportWidth, int height = kExportHeight);

// Write the drawing as a PNG or an SVG file (UTF-8 path) through the program's file writer
// (WriteFileAtomically): a failed export leaves an existing file as it was, and a pipe or a
// device gets the picture where it is.
ExportResult ExportPng(const std::string& path, const DrawFunction& draw, int width = kExportWidth,
                       int height = kExportHeight);
ExportResult ExportSvg(const std::string& path, const DrawFunction& draw, int width = kExportWidth,
                       int height = kExportHeight);

} // namespace zelvin
