#pragma once
// Where the user's report settings are kept and how they are read and written:
// documents.conf in $XDG_CONFIG_HOME/gorbesil (an absolute XDG_CONFIG_HOME only), else in
// ~/.config/gorbesil. A missing file is empty settings; the file is written whole, as block
// files are saved, and only when the user saves the settings.

#include <string>
#include <vector>

#include "model/ReportSettings.h"

namespace gb {

// The user's home folder: HOME when absolute, else the account's, never the current folder.
std::string UserHomeFolder();

std::string ReportSettingsFile();  // in the file system's bytes

// Reads the settings file; a missing one gives empty settings and no fault. Each fault (the
// file unreadable, not a plain file, too large, a line it cannot take) is said once in Russian
// (UTF-8), naming the file.
ReportSettings LoadReportSettings(const std::string& path, std::vector<std::string>& faults);

// Writes the settings file whole, making its folder when missing; "" or the reason (UTF-8),
// naming the file.
std::string SaveReportSettings(const std::string& path, const ReportSettings& settings);

}  // namespace gb
