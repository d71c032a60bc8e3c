#pragma once
// The .zld document file: one flat little-endian image without header. The layer block
// (a uint16 count, then per stored layer its three flag bytes and its 244-byte record) is
// followed by a fixed model block of 237820 bytes.
#include "document/io/FileStatus.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace zelvin {

class TempField;

constexpr std::size_t kZldLayerBytes = 3 + 244;
constexpr std::size_t kZldModelBytes = 237820;
constexpr std::size_t kZldEmptyBytes = 2 + kZldModelBytes; // 237822
// Size of a file holding n layers.
constexpr std::size_t ZldFileSize(int layers) {
    return kZldEmptyBytes + kZldLayerBytes * static_cast<std::size_t>(layers);
}

// The file image of the model. Layers flagged deleted (IsDeletedLayer) are skipped; memory is
// not changed.
std::string SerializeZld(const TempField& field);

// Reads a file image into `field`. Only the fields the file holds are written; everything
// else keeps its value, and element 288 of the five sample series is set to element 0.
// A count above 100 or a size other than ZldFileSize(count) is refused before anything is
// changed; the message names `fileName` and what is wrong. Slots flagged deleted are not read
// into the model: it holds the live layers, in the file's order.
FileStatus ReadZld(std::string_view bytes, std::string_view fileName, TempField& field);
// The same from a stream (read to its end, but never more than the largest valid file and
// one byte); `read`, when given, receives the bytes that were read.
FileStatus ReadZld(std::istream& in, std::string_view fileName, TempField& field,
                   std::string* read = nullptr);

} // namespace zelvin
