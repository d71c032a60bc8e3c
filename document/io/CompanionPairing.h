#pragma once
// Keeps a companion file with the document it was written for. On disk the companion records
// the digest of the `.zld` bytes it was saved with ("document": {"sha256": …}) and, in each
// "layers" entry that holds anything, the identity of its layer ("layer": name, thickness,
// λ as entered, position from 1). In memory neither is kept: entry i is the i-th live layer's.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace zelvin {

struct Rect;

class CompanionPairing {
  public:
    // The companion as it goes to disk with a document whose bytes have `digest`.
    static nlohmann::json Stamp(const nlohmann::json& companion, const Rect& layerSet,
                                const std::string& digest);

    struct Outcome {
        bool digestMatched = false; // written with exactly these document bytes
        // Entries that belong to no layer of the document (each described for the user); they
        // are kept under "unmatchedLayers" and applied to no layer.
        std::vector<std::string> unmatched;
    };
    // Brings a companion read from disk to the document read with `digest`: when the digest is
    // the recorded one (or the file records none, as companions of earlier versions), the
    // entries stay by position; otherwise each entry goes to the layer of its identity (the
    // same position first, else the only layer of that name, thickness and λ), and what finds
    // none is set aside.
    static Outcome Match(nlohmann::json& companion, const Rect& layerSet, const std::string& digest);

    // What Match found, for the user; empty when every entry found its layer.
    static std::string Report(const Outcome& outcome, const std::string& companionPath);
};

} // namespace zelvin
