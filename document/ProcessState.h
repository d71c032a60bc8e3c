#pragma once
#include "engine/ViewGeometry.h"
#include "platform/Colour.h"

#include <array>
#include <memory>
#include <string>

namespace zelvin {

struct ClimateDatabase;

// The most GBK bytes of a name RecentM.txt's readers keep.
inline constexpr std::size_t kRecentFieldBytes = 40;

// One of the seven recently used materials (entries 1..7, one per layer colour).
struct RecentMaterial {
    std::string name; // UTF-8, of at most kRecentFieldBytes in GBK
    float conductivity = 0;
    float density = 0;
    float specificHeat = 0;
    float storageCoefficient = 0;
    // The correction factor a of the conductivity (0: none) and whether a new layer of this
    // material is calculated with a·λ. Not kept in RecentM.txt: restored from the library.
    float correctionFactor = 0;
    bool useCorrection = false;
    // The whole name (UTF-8) when it is longer than the 30 bytes `name` keeps in RecentM.txt and
    // in a layer made of it; empty when the name fits. Kept for this run only; a layer made of
    // the material keeps it in the companion file.
    std::string fullName;
};

// The bytes of a recent material's name that the recent list and a layer made of it keep.
inline constexpr std::size_t kRecentNameBytes = 30;

// The values that live for the whole run and are shared by the document, the view and the
// dialogs. The desktop program has exactly one; a test or a parallel command-line case makes
// its own, so two calculations never share mutable state.
struct ProcessState {
    // Editing modes of the view (they exclude each other).
    bool createMode = false;
    bool modifyMode = false;
    int selectedRecentMaterial = 1; // 1..7

    std::array<Colour, 10> colourTable{0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x64FFFF,
                                       0x0064C0, 0x808080, 0x080864, 0x00FF80, 0x808080};

    std::string reportPath;               // path of the text report; empty until a name is known
    bool condensationByThickness = false; // the condensation chart's axis: thickness, else R

    std::array<RecentMaterial, 8> recentMaterials{}; // entries 1..7 used
    // When rows of the recent list were left out on reading (a figure outside its bound): the
    // bytes the list as read would be written as. A save that would write just these writes
    // nothing, so the file stays as the user has it until the list is changed. Empty otherwise.
    std::string recentListAsRead;

    // Data files. The shipped ones are in the folder of the program file, which is only
    // read; the user's own (the recent list, the user library) are in the user's data folder,
    // which is the same folder until SetUserDataDirectory is called (the command line and the
    // tests keep everything in one folder). Both folders end with '/'.
    std::string dataDirectory;
    std::string materialLibraryPath;
    std::string materialFactorsPath;
    std::string userDataDirectory;
    std::string recentListPath;
    std::string userLibraryPath;

    void SetDataDirectory(const std::string& folderWithSlash) {
        dataDirectory = folderWithSlash;
        materialLibraryPath = dataDirectory + "Material.txt";
        materialFactorsPath = dataDirectory + "MaterialFactors.txt";
        SetUserDataDirectory(folderWithSlash);
    }
    void SetUserDataDirectory(const std::string& folderWithSlash) {
        userDataDirectory = folderWithSlash;
        recentListPath = userDataDirectory + "RecentM.txt";
        userLibraryPath = userDataDirectory + "UserMaterial.txt";
    }
    // The copy of the recent list that ships with the program.
    std::string shippedRecentListPath() const { return dataDirectory + "RecentM.txt"; }
    std::string climateDatabasePath() const { return dataDirectory + "Solar.bin"; }
    // A climate database read once by whoever made this state (a sweep shares one between
    // its cases, read-only); null: the boundary command reads Solar.bin at every use.
    std::shared_ptr<const ClimateDatabase> climateDatabase;

    // How the layers are drawn with the view's window `visibleLeft` columns from the left end
    // of the drawing area (0 where nothing scrolls: the sheet, the chart export).
    ViewGeometry viewGeometry(int visibleLeft) const {
        ViewGeometry v;
        v.visibleLeft = visibleLeft;
        v.colourTable = colourTable;
        return v;
    }
};

} // namespace zelvin
