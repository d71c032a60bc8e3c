#pragma once
class QPagedPaintDevice;

namespace zelvin {

class CalculationSheet;

// Draws the calculation sheet on A4 portrait pages of a paged device (a PDF writer or a
// printer set to full-page mode): the running header and footer with "第 n 页 共 m 页",
// and the sheet's body paginated by Qt's text layout, figures as vector drawings.
// Returns the number of pages drawn, 0 when the device could not be painted on.
int PaintSheetPages(const CalculationSheet& sheet, QPagedPaintDevice& device);

} // namespace zelvin
