#pragma once
// The SVG writer: the margins report as one SVG file: its A4 pages one under the other.

#include <string>

#include "reports/MarginsReport.h"

namespace gb {

std::string MarginsReportSvg(const MarginsReport& d);

}  // namespace gb
