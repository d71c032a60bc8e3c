#pragma once
// The bodies of the fuzz harnesses: each feeds one input to a reader (or a text filter) and
// checks what must hold for any input. They return an empty text when everything held, else
// what went wrong; the libFuzzer mains abort on a non-empty result, the replay test reports it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zelvin::fuzz {

using FuzzFunction = std::string (*)(const std::uint8_t* data, std::size_t size);

// The .zld reader, on the raw input and on an image of the right size made from it, which
// is written and read back.
std::string FuzzZldReader(const std::uint8_t* data, std::size_t size);
// The same, then the opened document used as the user would (report, drawing, the checks,
// the temperature run and the analysis commands).
std::string FuzzZldSession(const std::uint8_t* data, std::size_t size);
// The Solar.bin reader.
std::string FuzzClimateDatabase(const std::uint8_t* data, std::size_t size);
// The same, then a city chosen in the boundary dialog and a section calculated with it.
std::string FuzzClimateSession(const std::uint8_t* data, std::size_t size);
// The companion JSON file's reader, and its writer's bytes read back.
std::string FuzzCompanion(const std::uint8_t* data, std::size_t size);
// The project file's reader, and its writer's bytes read back.
std::string FuzzProjectFile(const std::uint8_t* data, std::size_t size);
// The city climate table's reader and the zone of every city it read; the sheets' vapour
// resistance table read from the same bytes.
std::string FuzzCityClimate(const std::uint8_t* data, std::size_t size);
// The energy limit table's reader, and a lookup in what it read.
std::string FuzzEnergyLimits(const std::uint8_t* data, std::size_t size);
// The calculation sheet of a document made from the input (a companion text, then a document
// image): every text UTF-8, every figure it states finite.
std::string FuzzCalculationSheet(const std::uint8_t* data, std::size_t size);
// The bridge file reader (`*.zelvin-bridge.json`), its writer's text read back, and an
// accepted model calculated on a small grid: its figures finite.
std::string FuzzBridgeFile(const std::uint8_t* data, std::size_t size);
// The Material.txt reader.
std::string FuzzMaterialLibrary(const std::uint8_t* data, std::size_t size);
// The RecentM.txt reader, and its writer's text read back.
std::string FuzzRecentMaterials(const std::uint8_t* data, std::size_t size);
// FilterNumericEntry: the first byte chooses the diagnostic and where the input splits into
// the previous and the new text.
std::string FuzzNumericEntry(const std::uint8_t* data, std::size_t size);
// GBK to UTF-8 and back, field texts and the character-safe prefix.
std::string FuzzGbk(const std::uint8_t* data, std::size_t size);

struct FuzzTarget {
    const char* name;   // the harness (fuzz_<name>)
    const char* folder; // its seeds and saved failures under corpus/ and regressions/
    FuzzFunction run;
};
// Every harness, by its folder name.
const std::vector<FuzzTarget>& AllFuzzTargets();

// Runs `run` and aborts with the failure on stderr when a check did not hold (libFuzzer mains).
void RunOrAbort(FuzzFunction run, const std::uint8_t* data, std::size_t size);

} // namespace zelvin::fuzz
