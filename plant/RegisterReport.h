#pragma once
// The register as a report: the document of the PDF and ODT forms, and the CSV form.

#include <chrono>
#include <string>

#include "model/ReportSettings.h"
#include "plant/Register.h"
#include "reports/ReportModel.h"

namespace gb {

ReportModel RegisterReport(
    const BlockRegister& reg, const ReportSettings& settings = {},
    std::chrono::system_clock::time_point made = std::chrono::system_clock::now());
std::string RegisterCsv(const BlockRegister& reg);

}  // namespace gb
