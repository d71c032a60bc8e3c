#include "engine/LayerEdges.h"

#include "platform/Gbk.h"

#include <charconv>
#include <cstring>
#include <string>

namespace zelvin {

int EdgeKindFromName(std::string_view utf8) {
    static constexpr const char* kMarks[4] = {"内", "一", "二", "三"};
    for (int kind = 0; kind < 4; ++kind) {
        if (utf8.find(kMarks[kind]) != std::string::npos)
            return kind;
    }
    return kEdgeUnknown;
}

float LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                               text[i] == '\f' || text[i] == '\v'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    float value = 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc())
        return 0.0f;
    return negative ? -value : value;
}

void NormaliseLayerEdges(Layer& layer, bool isFirst, bool isLast) {
    for (int k = 0; k < 4; ++k) {
        const int kind = EdgeKindFromName(layer.edgeName[k]);
        layer.edgeType[k] = kind;
        switch (kind) {
        case kEdgeThirdKind:
            layer.edgeValue[k] = LeadingNumber(layer.edgeValueText[k]);
            break;
        case kEdgeSecondKind:
            layer.edgeValue[k] = -1.0f;
            layer.edgeParamA[k] = 0.0f;
            break;
        case kEdgeFirstKind:
            layer.edgeValue[k] = -1.0f;
            layer.edgeParamB[k] = 0.0f;
            break;
        case kEdgeInternal:
            layer.edgeValue[k] = -1.0f;
            layer.edgeParamA[k] = 0.0f;
            layer.edgeParamB[k] = 0.0f;
            layer.edgeValueText[k] = "   ";
            break;
        default:
            layer.edgeValue[k] = -1.0f;
            layer.edgeParamA[k] = -1.0f;
            layer.edgeParamB[k] = -1.0f;
            break;
        }
    }
    if (isFirst)
        layer.edgeType[0] = kEdgeThirdKind;
    if (isLast)
        layer.edgeType[2] = kEdgeThirdKind;
}

} // namespace zelvin
