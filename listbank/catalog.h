#pragma once
// The price catalog: a settings screen of eleven options, printing with F9.
#include "listbank/report_context.h"

namespace listbank {

void CatalogReport(ReportContext& rc);

}  // namespace listbank
