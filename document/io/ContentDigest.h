#pragma once
#include <string>
#include <string_view>

namespace zelvin {

// The SHA-256 digest of `bytes` as 64 lower-case hexadecimal digits: what the companion file
// records of the document file it was written with.
std::string ContentDigest(std::string_view bytes);

} // namespace zelvin
