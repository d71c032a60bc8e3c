#pragma once
// The plain-text report written beside the document file on every save: the layers with
// their thermal properties, the steady indices, the attenuation and lag, the climate choice
// and the day series of the last temperature calculation. GBK text, "\n" line breaks.

#include <string>
#include <string_view>

namespace zelvin {

class CZelvinDoc;
class TempField;
struct DesignSection;

// The report's bytes (GBK). Formatted in GBK, so printf widths count GBK bytes.
std::string RenderTextReport(const TempField& field, const DesignSection& section,
                             std::string_view cityNameGbk);
std::string RenderTextReport(const CZelvinDoc& doc);

} // namespace zelvin
