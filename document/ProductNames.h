#pragma once
#include <string_view>

namespace zelvin {

// The names the desktop program registers with Qt (its settings, the recent-file list, keep
// them). The user's data folder was once named after them too: <data home>/<organisation>/
// <application>; it now has the program's own name, <data home>/zelvin.
inline constexpr std::string_view kOrganisationName = "Local AppWizard-Generated Applications";
inline constexpr std::string_view kApplicationName = "Zelvin";
inline constexpr std::string_view kUserDataFolderName = "zelvin";

} // namespace zelvin
