#pragma once
// The one conversion between the document file's layer record (GBK texts in fixed-size
// fields) and the program's layer (UTF-8 texts).
#include "document/io/ZldLayerRecord.h"
#include "engine/Layer.h"

namespace zelvin {

// The layer a record holds: its texts decoded from GBK up to their first NUL, everything else
// of the record that the program does not read kept in the layer's recordCarry.
Layer LayerFromZldRecord(const ZldLayerRecord& record);

// The record of a layer. A text that is what the carried field decodes to is written as the
// carried bytes, so an unchanged layer is written exactly as it was read; any other text is
// encoded to GBK and cut to its field less one byte, never inside a double-byte character,
// the rest of the field zeroed.
ZldLayerRecord ZldRecordFromLayer(const Layer& layer);

// The material name as the layer's record holds it (GBK, up to its end of text): what the
// file and the text report show.
std::string ZldMaterialNameGbk(const Layer& layer);

} // namespace zelvin
