#pragma once
#include <vector>

namespace zelvin {

class CZelvinDoc;

// While it lives, every layer whose companion entry has its correction ticked carries
// λc = a·λ and the storage coefficient of λc, so that the calculation, the K and D listing
// and the checks use them; the layers get back exactly what they held when it ends. The
// document's file keeps λ as entered.
class ScopedCorrectedConductivities {
  public:
    explicit ScopedCorrectedConductivities(CZelvinDoc& doc);
    ~ScopedCorrectedConductivities();
    ScopedCorrectedConductivities(const ScopedCorrectedConductivities&) = delete;
    ScopedCorrectedConductivities& operator=(const ScopedCorrectedConductivities&) = delete;

    // How many layers carry λc.
    int corrected() const { return static_cast<int>(saved_.size()); }

  private:
    struct Saved {
        int slot;
        float conductivity;
        float storageCoefficient;
    };
    CZelvinDoc& doc_;
    std::vector<Saved> saved_;
};

} // namespace zelvin
