#pragma once
#include <string_view>

namespace zelvin {

// The names the desktop program registers with Qt; its user data folder is named after them.
inline constexpr std::string_view kOrganisationName = "Local AppWizard-Generated Applications";
inline constexpr std::string_view kApplicationName = "Zelvin";

} // namespace zelvin
